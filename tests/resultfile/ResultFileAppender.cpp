// Appends Count blocks tagged Tag to FileName once a line arrives on
// standard input, so that the test can start several of these together;
// or holds the file's lock until a line arrives, then appends one block.
//   resultfile_appender [--as-nobody] FileName Tag Count ReportLines
//   resultfile_appender [--as-nobody] --hold FileName Tag
// --as-nobody: a root caller's test of permissions needs a user they bind.
#include "ResultFile.h"

#include <QFile>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

QStringList BlockOf(const QString &Tag, int Block, int ReportLines)
{
    QStringList Lines{QStringLiteral("[%1 %2] header").arg(Tag).arg(Block),
        QStringLiteral("machine %1 %2").arg(Tag).arg(Block)};
    for (int Line = 0; Line < ReportLines; ++Line)
        Lines << QStringLiteral("%1_%2\t%3\t%4").arg(Tag).arg(Block).arg(Line % 16, 0, 16).arg(Line);
    Lines << QString();
    return Lines;
}

} // namespace

int main(int argc, char **argv)
{
    int First = 1;
    if (argc > First && std::strcmp(argv[First], "--as-nobody") == 0) {
        ++First;
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::perror("setuid");
            return 2;
        }
    }
    const bool Hold = argc > First && std::strcmp(argv[First], "--hold") == 0;
    if (Hold ? argc - First != 3 : argc - First != 4) {
        std::fprintf(stderr, "usage: %s [--as-nobody] FileName Tag Count ReportLines\n"
                             "       %s [--as-nobody] --hold FileName Tag\n", argv[0], argv[0]);
        return 2;
    }
    if (Hold)
        ++First;
    const QString FileName = QString::fromLocal8Bit(argv[First]);
    const QString Tag = QString::fromLocal8Bit(argv[First + 1]);

    char Go[16];
    try {
        if (Hold) {
            const TResultFileLock Lock(FileName);
            std::puts("locked");
            std::fflush(stdout);
            if (!std::fgets(Go, sizeof Go, stdin))
                return 3;
            // what an append does under the lock, without taking it again
            // (the append's own lock would wait for this one)
            QFile File(FileName);
            QByteArray Bytes;
            if (File.open(QIODevice::ReadOnly))
                Bytes = File.readAll();
            File.close();
            for (const QString &Line : BlockOf(Tag, 0, 1))
                Bytes += Line.toUtf8() + "\r\n";
            QFile Replacement(FileName + QStringLiteral(".new"));
            if (!Replacement.open(QIODevice::WriteOnly) || Replacement.write(Bytes) != Bytes.size())
                return 1;
            Replacement.close();
            return std::rename(qPrintable(Replacement.fileName()), qPrintable(FileName)) == 0 ? 0 : 1;
        }
        const int Count = std::stoi(argv[First + 2]);
        const int ReportLines = std::stoi(argv[First + 3]);
        if (!std::fgets(Go, sizeof Go, stdin))
            return 3;
        for (int Block = 0; Block < Count; ++Block)
            AppendResultFileBlock(FileName, BlockOf(Tag, Block, ReportLines));
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}
