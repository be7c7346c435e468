// What the change report and the page cost: a lab of 20 machines with 50
// and with 500 runs each (1,000 and 10,000 blocks of 72 lines, as
// bench_store makes them), with a few changes in it (machines 3 and 7:
// Tarvesk_Lab05 3 % slower from the middle on; machine 11: a new kernel
// at 60 %, every figure 4 % slower).  Each lab goes into a new SQLite
// store, and into PostgreSQL when a private cluster can be made; then
// tarvesk-results changes and html run on the store and on the files,
// each under /usr/bin/time: wall-clock time and largest resident set.
// Prints figures and asserts nothing.
//
//   bench_change_report [--program PATH] [--runs N]...
//
// --program measures another build of tarvesk-results on the same data.
#include "GeneratedResults.h"
#include "PrivateCluster.h"
#include "ResultStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

constexpr int Machines = 20;

// One run of the lab with its changes.
QByteArray LabBlock(int Machine, int Run, int Runs)
{
    QByteArray Block = GeneratedBlock(Machine, Run);
    const bool Code = (Machine == 3 || Machine == 7) && Run >= Runs / 2;
    const bool Kernel = Machine == 11 && Run >= Runs * 3 / 5;
    if (!Code && !Kernel)
        return Block;
    // Splitting and joining on the same newline keeps the number of lines and the ending of the
    // block; only the lines touched below differ.
    QList<QByteArray> Lines = Block.split('\n');
    for (QByteArray &Line : Lines) {
        // The fields come from a trimmed copy, so a carriage return at the end is lost here and
        // has to be put back when the line is rebuilt.
        const QList<QByteArray> Fields = Line.trimmed().split('\t');
        if (Kernel && Line.startsWith("OS: "))
            Line.replace("(6.1.0)", "(6.12.0)");
        // Only lines of three tab-separated fields hold a figure to scale. Under the new kernel
        // each of them is scaled, otherwise just those of the one routine.
        if (Fields.size() != 3 || (!Kernel && !Fields[0].startsWith("Tarvesk_Lab05_")))
            continue;
        // A larger figure is a slower one: 1000 becomes 1040 under the new kernel and 1030 for the
        // slower code. It is rounded so that the file keeps whole numbers.
        const double Figure = std::round(Fields[2].toDouble() * (Kernel ? 1.04 : 1.03));
        Line = Fields[0] + '\t' + Fields[1] + '\t' + QByteArray::number(qint64(Figure)) + '\r';
    }
    return Lines.join('\n');
}

// Writes one file per machine, its runs in rising order, and returns the paths in machine order.
// Each file is closed at the end of its turn of the loop, so its contents are written out before
// anyone imports it.
QStringList WriteLab(const QString &Folder, int Runs)
{
    QStringList Files;
    for (int Machine = 1; Machine <= Machines; ++Machine) {
        Files.append(QStringLiteral("%1/Tarvesk_1.3.1_Benchmark_Lab%2.txt").arg(Folder).arg(Machine));
        QFile File(Files.back());
        if (!File.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(Files.back()));
        for (int Run = 0; Run < Runs; ++Run)
            File.write(LabBlock(Machine, Run, Runs));
    }
    return Files;
}

// Runs the program as a child of /usr/bin/time, whose -v report arrives on standard error, while
// the program's own output goes to out.txt. The two stay apart, and the figures are picked out of
// the report by pattern.
void Measure(const QString &Program, const char *Source, const QStringList &Arguments,
    const QProcessEnvironment &Environment, const QString &Folder)
{
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    Process.setStandardOutputFile(Folder + QStringLiteral("/out.txt"));
    Process.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-v"), Program} + Arguments);
    // This catches a failure to start or a crash of the time command itself. A program that fails
    // or is killed still gets its row, with the exit code or signal taken from the report.
    if (!Process.waitForFinished(-1) || Process.exitStatus() != QProcess::NormalExit) {
        std::printf("  %-10s %-8s did not finish\n", Source, qPrintable(Arguments.front()));
        return;
    }
    const QString Report = QString::fromUtf8(Process.readAllStandardError());
    static const QRegularExpression Resident(QStringLiteral("Maximum resident set size \\(kbytes\\): (\\d+)"));
    static const QRegularExpression Elapsed(QStringLiteral("Elapsed \\(wall clock\\) time \\(h:mm:ss or m:ss\\): ([0-9:.]+)"));
    // Group 1 holds an exit code and group 2 a signal; the row shows the signal whenever group 2
    // matched.
    static const QRegularExpression Status(QStringLiteral("Exit status: (\\d+)|terminated by (signal \\d+)"));
    const QRegularExpressionMatch Ended = Status.match(Report);
    // the report's last line says how many changes it found
    QFile Out(Folder + QStringLiteral("/out.txt"));
    // Stays empty if out.txt cannot be opened. The output is trimmed before its last line is
    // taken, since a closing newline would otherwise make that line empty.
    QString Found;
    if (Arguments.front() == QLatin1String("changes") && Out.open(QIODevice::ReadOnly))
        Found = QString::fromUtf8(Out.readAll()).trimmed().section(u'\n', -1).left(90);
    else if (Arguments.front() == QLatin1String("html"))
        Found = QStringLiteral("page of %1 KiB").arg(QFileInfo(Folder + QStringLiteral("/page.html")).size() / 1024);
    // The resident set is reported in KiB, so 204800 prints as 200.0 MiB.
    std::printf("  %-10s %-8s %s, %6s wall, max resident %7.1f MiB; %s\n", Source, qPrintable(Arguments.front()),
        qPrintable(Ended.captured(2).isEmpty() ? QStringLiteral("exit ") + Ended.captured(1) : Ended.captured(2)),
        qPrintable(Elapsed.match(Report).captured(1)), Resident.match(Report).captured(1).toDouble() / 1024,
        qPrintable(Found));
    std::fflush(stdout);
}

// changes and html on one source.
void MeasureBoth(const QString &Program, const char *Source, const QStringList &SourceArguments,
    const QProcessEnvironment &Environment, const QString &Folder)
{
    Measure(Program, Source, QStringList{QStringLiteral("changes")} + SourceArguments, Environment, Folder);
    // The page must be named page.html in this folder, because Measure reads its size from there.
    Measure(Program, Source,
        QStringList{QStringLiteral("html"), QStringLiteral("--output"), Folder + QStringLiteral("/page.html")}
            + SourceArguments,
        Environment, Folder);
}

// Success is judged by Error being empty after the import, so callers pass it in empty. The store
// is local and is destroyed on return, before the measured program opens the same data.
bool Import(const QString &Url, const QStringList &Files, QString &Error)
{
    const TFallible<TStoreLocation> Location = ParseStoreLocation(Url);
    if (!Location) {
        Error = Location.Failure();
        return false;
    }
    TResultStore Store(*Location);
    if (!Store.IsOpen()) {
        Error = Store.Error();
        return false;
    }
    ImportResultFiles(Store, Files, Error);
    return Error.isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QStringList Arguments = Application.arguments().mid(1);
    QString Program = QStringLiteral(PROGRAM_PATH);
    QList<int> Sizes;
    // Options are read in pairs: a last option without a value is ignored, and each --runs adds a
    // size to the list.
    for (qsizetype Index = 0; Index + 1 < Arguments.size(); Index += 2) {
        if (Arguments[Index] == QLatin1String("--program"))
            Program = Arguments[Index + 1];
        else if (Arguments[Index] == QLatin1String("--runs"))
            Sizes.append(Arguments[Index + 1].toInt());
    }
    if (Sizes.isEmpty())
        Sizes = {50, 500};
    std::printf("program: %s\n", qPrintable(Program));

    // Lives until main ends, so one cluster serves every size.
    TPrivateCluster Cluster(TPrivateCluster::TSettings{true});
    const bool PostgreSQL = Cluster.Error().isEmpty();
    if (!PostgreSQL)
        std::printf("PostgreSQL not measured: %s\n", qPrintable(Cluster.Error()));
    for (const int Runs : Sizes) {
        // Removed with the lab's files, SQLite store and page at the end of each size.
        QTemporaryDir Folder;
        const QStringList Files = WriteLab(Folder.path(), Runs);
        std::printf("%d blocks of 72 lines (%d machines, %d runs each)\n", Machines * Runs, Machines, Runs);
        QString Error;
        const QString Store = Folder.filePath(QStringLiteral("lab.db"));
        if (!Import(Store, Files, Error)) {
            std::printf("  cannot import into SQLite: %s\n", qPrintable(Error));
            continue;
        }
        // All sources of a size are measured in this same environment, the cluster's when there is
        // one.
        const QProcessEnvironment Environment = PostgreSQL ? Cluster.Environment() : QProcessEnvironment::systemEnvironment();
        MeasureBoth(Program, "SQLite", {QStringLiteral("--db"), Store}, Environment, Folder.path());
        if (PostgreSQL) {
            const QString Name = QStringLiteral("lab%1").arg(Runs);
            // An empty text means the database was made; only then is the import tried, and either
            // failure is printed from the same Error.
            Error = Cluster.CreateDatabase(Name);
            if (Error.isEmpty() && Import(Cluster.Url(Name), Files, Error))
                MeasureBoth(Program, "PostgreSQL", {QStringLiteral("--db"), Cluster.Url(Name)}, Environment,
                    Folder.path());
            else
                std::printf("  cannot import into PostgreSQL: %s\n", qPrintable(Error));
        }
        MeasureBoth(Program, "files", Files, Environment, Folder.path());
    }
    return 0;
}
