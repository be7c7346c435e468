// Appends Count blocks tagged Tag to FileName once a line arrives on
// standard input, so that the test can start two of these together.
//   resultfile_appender FileName Tag Count ReportLines
#include "ResultFile.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FileName Tag Count ReportLines\n", argv[0]);
        return 2;
    }
    const QString FileName = QString::fromLocal8Bit(argv[1]);
    const QString Tag = QString::fromLocal8Bit(argv[2]);
    const int Count = std::stoi(argv[3]);
    const int ReportLines = std::stoi(argv[4]);

    char Go[16];
    if (!std::fgets(Go, sizeof Go, stdin))
        return 3;
    try {
        for (int Block = 0; Block < Count; ++Block) {
            QStringList Lines{QStringLiteral("[%1 %2] header").arg(Tag).arg(Block),
                QStringLiteral("machine %1 %2").arg(Tag).arg(Block)};
            for (int Line = 0; Line < ReportLines; ++Line)
                Lines << QStringLiteral("%1_%2\t%3\t%4").arg(Tag).arg(Block).arg(Line % 16, 0, 16).arg(Line);
            Lines << QString();
            AppendResultFileBlock(FileName, Lines);
        }
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
    return 0;
}
