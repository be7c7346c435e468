// Imports 10,000 benchmark blocks (20 machines, 500 runs each, 72 lines
// per block, as Benchmark All writes them) into a new store, 100 files of
// 100 blocks, one transaction each; imports them all again (nothing new);
// then reads one candidate across every machine and run, and the whole
// table.  SQLite in a temporary folder, PostgreSQL in a cluster of its own
// with fsync on, as a server runs.  It prints figures and asserts nothing.
#include "GeneratedResults.h"
#include "PrivateCluster.h"
#include "ResultStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Machines = 20, RunsPerMachine = 500, BlocksPerFile = 100;
constexpr int Repeats = 5;

// The made-up files, read once: the parsing is the reader's cost, not the
// store's.
QList<QList<TResultBlock>> MakeFiles()
{
    QList<QList<TResultBlock>> Files;
    for (int Machine = 1; Machine <= Machines; ++Machine)
        for (int First = 0; First < RunsPerMachine; First += BlocksPerFile) {
            QByteArray Text;
            for (int Run = First; Run < First + BlocksPerFile; ++Run)
                Text += GeneratedBlock(Machine, Run);
            Files.append(ReadResultBytes(Text, QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab%1.txt").arg(Machine)).Blocks);
        }
    return Files;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

void Measure(const char *Kind, const QString &Url, const QList<QList<TResultBlock>> &Files)
{
    const TFallible<TStoreLocation> Location = ParseStoreLocation(Url);
    TResultStore Store(*Location);
    if (!Store.IsOpen()) {
        std::printf("%-10s cannot open the store: %s\n", Kind, qPrintable(Store.Error()));
        return;
    }
    qsizetype Blocks = 0, Lines = 0;
    for (const QList<TResultBlock> &File : Files)
        for (const TResultBlock &Block : File)
            ++Blocks, Lines += Block.Entries.size();

    QElapsedTimer Timer;
    Timer.start();
    for (const QList<TResultBlock> &File : Files)
        if (const TFallible<TImportCount> Count = Store.Import(File); !Count) {
            std::printf("%-10s import failed: %s\n", Kind, qPrintable(Count.Failure()));
            return;
        }
    const double Import = Timer.nsecsElapsed() / 1e9;
    Timer.restart();
    for (const QList<TResultBlock> &File : Files)
        Store.Import(File);
    const double Again = Timer.nsecsElapsed() / 1e9;

    TBlockFilter One;
    One.Candidate = QRegularExpression(QStringLiteral("^Tarvesk_Lab07_b$"));
    std::vector<double> Candidate, Everything;
    qsizetype Found = 0, All = 0;
    for (int Repeat = 0; Repeat < Repeats; ++Repeat) {
        Timer.restart();
        Found = Store.Read(One)->size();
        Candidate.push_back(Timer.nsecsElapsed() / 1e6);
        Timer.restart();
        All = Store.Read()->size();
        Everything.push_back(Timer.nsecsElapsed() / 1e6);
    }
    std::printf("%-10s import %lld blocks (%lld lines) in %.2f s: %.0f blocks/s, %.0f lines/s\n", Kind,
        qlonglong(Blocks), qlonglong(Lines), Import, Blocks / Import, Lines / Import);
    std::printf("%-10s import again, nothing new: %.2f s (%.0f blocks/s)\n", Kind, Again, Blocks / Again);
    std::printf("%-10s one candidate in %lld runs: %.1f ms (median of %d)\n", Kind, qlonglong(Found),
        Median(Candidate), Repeats);
    std::printf("%-10s every block (%lld): %.0f ms (median of %d)\n", Kind, qlonglong(All), Median(Everything),
        Repeats);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    const QList<QList<TResultBlock>> Files = MakeFiles();

    QTemporaryDir Folder;
    Measure("SQLite", Folder.filePath(QStringLiteral("bench.db")), Files);

    TPrivateCluster Cluster(TPrivateCluster::TSettings{true});
    if (!Cluster.Error().isEmpty()) {
        std::printf("PostgreSQL not measured: %s\n", qPrintable(Cluster.Error()));
        return 0;
    }
    const QString Error = Cluster.CreateDatabase(QStringLiteral("bench"));
    if (!Error.isEmpty()) {
        std::printf("PostgreSQL not measured: %s\n", qPrintable(Error));
        return 0;
    }
    Measure("PostgreSQL", Cluster.Url(QStringLiteral("bench")), Files);
    return 0;
}
