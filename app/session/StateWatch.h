#pragma once
// What a candidate must leave of this process as it found it, watched
// around the calls of a command: the validation checks, a benchmark's
// repetitions, a comparison's rounds.
#include "BenchmarkKernel.h"
#include "FaultGuard.h"
#include "ProtectedCall.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstring>
#include <optional>

#include <xmmintrin.h>

// What a candidate must leave of this process as it found it, and the
// tool puts back only in part: the signals of the fault guard and the time
// limit (put back at every arming, FaultGuard.h), the floating-point
// control bits (put back after every protected call, ProtectedCall.h), the
// current folder.  A change is the candidate's failure, even when its
// results were right: it took a protection away from the calls after it,
// or would have sent the result files elsewhere.  Made before the
// candidate's first call.
class TProcessStateWatch {
public:
    TProcessStateWatch() : Folder(QDir::currentPath())
    {
        (void)TakeGuardSignalsChanged();
        ProtectedCallControlChanged = 0;
    }

    // The first change found, named as a failure, and put back; nothing
    // when there is none.  Inside the candidate's fault guard, so that its
    // handlers are looked at too.
    std::optional<QString> Changes()
    {
        std::optional<QString> Found;
        if (TakeGuardSignalsChanged())
            Found = QStringLiteral("The candidate blocked, ignored or replaced the signals of the fault guard");
        else if (ProtectedCallControlChanged != 0)
            Found = QStringLiteral("The candidate left the x87 control word or MXCSR changed");
        ProtectedCallControlChanged = 0;
        if (QDir::currentPath() != Folder) {
            QDir::setCurrent(Folder);
            if (!Found)
                Found = QStringLiteral("The candidate changed the current folder");
        }
        return Found;
    }

private:
    QString Folder;
};

// The benchmark text as it was before the first timed pass, length word
// and the bytes after the last included, for the check after every
// repetition: a candidate that writes into it makes its own figure, and in
// this process every later one, a figure of another text.  MXCSR, which
// the timed loop does not put back, likewise.
class TBenchmarkStateWatch {
public:
    TBenchmarkStateWatch()
        : Text(BenchmarkText.Data() - TextHead, qsizetype(BenchmarkText.Length()) + TextHead + TextTail),
          Mxcsr(_mm_getcsr())
    {
    }

    std::optional<QString> Changes()
    {
        if (std::memcmp(BenchmarkText.Data() - TextHead, Text.constData(), size_t(Text.size())) != 0) {
            std::memcpy(BenchmarkText.Bytes() - TextHead, Text.constData(), size_t(Text.size()));
            return QStringLiteral("The candidate wrote into the benchmark text");
        }
        // the six exception flags are no setting of the caller's
        if (((_mm_getcsr() ^ Mxcsr) & ~0x3Fu) != 0) {
            _mm_setcsr(Mxcsr);
            return QStringLiteral("The candidate left the x87 control word or MXCSR changed");
        }
        return Process.Changes();
    }

private:
    static constexpr qsizetype TextHead = 4, TextTail = 3;
    QByteArray Text;
    unsigned Mxcsr;
    TProcessStateWatch Process;
};
