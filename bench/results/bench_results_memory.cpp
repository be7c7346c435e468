// Writes result files of 450 MiB into a temporary folder and runs
// tarvesk-results on them under /usr/bin/time -v: its largest resident set
// and its wall-clock time.  Two shapes: blocks as Benchmark All appends them
// (72 lines each, some 250,000 blocks), and one block whose 20 million lines
// repeat the 72 candidates.  Prints figures and asserts nothing.
//
//   bench_results_memory [--mib N] [COMMAND ...]
//
// COMMAND is table (the default), summary, chart, html, changes or import
// (into a new SQLite store); each runs on both files.
#include "GeneratedResults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Blocks of the lab's first machine, one per run, until the file has Size
// bytes.
QString WriteBlocks(const QString &FileName, qint64 Size, qint64 &Blocks)
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    Blocks = 0;
    for (int Run = 0; File.size() < Size; ++Run, ++Blocks)
        if (File.write(GeneratedBlock(1, Run)) < 0)
            return File.errorString();
    return QString();
}

// One header, then the candidates' lines of many runs, then one empty line.
QString WriteOneBlock(const QString &FileName, qint64 Size, qint64 &Lines)
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return File.errorString();
    const QByteArray First = GeneratedBlock(1, 0);
    const qsizetype Header = First.indexOf('\n', First.indexOf('\n') + 1) + 1;
    File.write(First.left(Header));
    QByteArray Chunk;
    for (int Run = 0; Run < 64; ++Run) {
        const QByteArray Block = GeneratedBlock(1, Run);
        Chunk += Block.mid(Header, Block.size() - Header - 2);
    }
    Lines = 0;
    for (; File.size() < Size; Lines += Chunk.count('\n'))
        if (File.write(Chunk) < 0)
            return File.errorString();
    return File.write("\r\n") == 2 ? QString() : File.errorString();
}

void Measure(const QString &Folder, const QString &Shape, const QString &FileName, const QString &Command)
{
    QStringList Arguments{QStringLiteral("-v"), QStringLiteral(PROGRAM_PATH), Command};
    if (Command == QLatin1String("chart"))
        Arguments << QStringLiteral("--output") << Folder + QStringLiteral("/chart.png");
    else if (Command == QLatin1String("html"))
        Arguments << QStringLiteral("--output") << Folder + QStringLiteral("/page.html");
    else if (Command == QLatin1String("import"))
        Arguments << QStringLiteral("--db") << Folder + QStringLiteral("/bench.db");
    Arguments << FileName;
    QProcess Process;
    Process.setStandardOutputFile(QProcess::nullDevice());
    Process.start(QStringLiteral("/usr/bin/time"), Arguments);
    if (!Process.waitForFinished(-1) || Process.exitStatus() != QProcess::NormalExit) {
        std::printf("%-10s %-8s did not finish\n", qPrintable(Shape), qPrintable(Command));
        return;
    }
    const QString Report = QString::fromUtf8(Process.readAllStandardError());
    const QRegularExpression Resident(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"));
    const QRegularExpression Elapsed(QStringLiteral("Elapsed \\(wall clock\\) time \\(h:mm:ss or m:ss\\): ([0-9:.]+)"));
    const QRegularExpression Status(QStringLiteral("Exit status: (\\d+)|terminated by (signal \\d+)"));
    const QString Kilobytes = Resident.match(Report).captured(1);
    const QString Wall = Elapsed.match(Report).captured(1);
    // what the program itself said, without the report of time
    QString Said = Report.section(QStringLiteral("\tCommand being timed"), 0, 0).trimmed();
    Said = Said.section(QStringLiteral("\nCommand "), 0, 0);
    const QRegularExpressionMatch Ended = Status.match(Report);
    std::printf("%-10s %-8s %s, max resident %7.1f MiB, %s wall%s%s\n", qPrintable(Shape), qPrintable(Command),
        qPrintable(Ended.captured(2).isEmpty() ? QStringLiteral("exit ") + Ended.captured(1) : Ended.captured(2)),
        Kilobytes.toDouble() / 1024,
        qPrintable(Wall), Said.isEmpty() ? "" : "; stderr: ", qPrintable(Said.left(200)));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QStringList Commands = Application.arguments().mid(1);
    qint64 Mib = 450;
    const qsizetype Option = Commands.indexOf(QStringLiteral("--mib"));
    if (Option >= 0 && Option + 1 < Commands.size()) {
        Mib = Commands[Option + 1].toLongLong();
        Commands.remove(Option, 2);
    }
    if (Commands.isEmpty())
        Commands = {QStringLiteral("table")};

    QTemporaryDir Folder;
    const QString Blocks = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab1.txt"));
    const QString One = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab2.txt"));
    qint64 BlockCount = 0, LineCount = 0;
    QElapsedTimer Timer;
    Timer.start();
    QString Error = WriteBlocks(Blocks, Mib << 20, BlockCount);
    if (Error.isEmpty())
        Error = WriteOneBlock(One, Mib << 20, LineCount);
    if (!Error.isEmpty()) {
        std::printf("cannot write the files in %s: %s\n", qPrintable(Folder.path()), qPrintable(Error));
        return 1;
    }
    std::printf("files of %lld MiB written in %.1f s: %lld blocks of 72 lines; one block of %lld lines\n",
        Mib, Timer.nsecsElapsed() / 1e9, BlockCount, LineCount);
    for (const QString &Command : Commands) {
        Measure(Folder.path(), QStringLiteral("blocks"), Blocks, Command);
        Measure(Folder.path(), QStringLiteral("one block"), One, Command);
        QFile::remove(Folder.filePath(QStringLiteral("bench.db")));
    }
    return 0;
}
