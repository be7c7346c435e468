#pragma once
// How a failure of the 25 checks is made again: one call (--call) with the
// failing call's inputs, the text in a file beside the command when it is
// too long for a command line, or, where the call cannot be written down
// (check 16's text, whose stored length hides its bytes) or is not known,
// the candidate's validation once more.  Formatting only; whoever shows the
// failure writes the file.
#include "CheckFailure.h"
#include "DeepReport.h"

#include <QByteArray>
#include <QString>

struct TCheckReplay {
    QString Command;
    QString TextFile;       // the file the command reads the text from; empty: none
    QByteArray TextBytes;   // what the file is to hold
};

// Who: the program, object and name of the candidate.  TextFile: where the
// text goes when it needs a file.  Nothing for a failure without a check.
TCheckReplay MakeCheckReplay(const TDeepReplay &Who, const TCheckFailure &Failure, const QString &TextFile);
