// Runs N writers that append blocks to one result file and kills them with
// SIGKILL at random moments, round after round; then appends once more as
// the next run would and prints what was written and what the file holds.
//   bench_resultfile_faults N [Rounds] [OldMegabytes]
// A block counts as written once AppendResultFileBlock returned in its
// writer; it is lost if the file does not hold it whole.  Bytes lost are
// the old bytes the file no longer begins with plus the lost blocks' bytes.
#include "ResultFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int ReportLines = 72;

QStringList BlockOf(int Round, int Writer, int Sequence)
{
    const QString Tag = QStringLiteral("%1.%2.%3").arg(Round).arg(Writer).arg(Sequence);
    QStringList Lines{QStringLiteral("[%1] header").arg(Tag), QStringLiteral("machine %1").arg(Tag)};
    for (int Line = 0; Line < ReportLines; ++Line)
        Lines << QStringLiteral("Tarvesk_%1\t%2\t%3").arg(Tag).arg(Line % 16, 0, 16).arg(Line);
    Lines << QString();
    return Lines;
}

QByteArray BytesOf(const QStringList &Lines)
{
    QByteArray Bytes;
    for (const QString &Line : Lines)
        Bytes += Line.toUtf8() + "\r\n";
    return Bytes;
}

// Appends until killed; reports each finished block's sequence on Pipe.
[[noreturn]] void Writer(const QString &FileName, int Round, int Index, int Pipe)
{
    // 32 writers queue for seconds; the notices would bury the figures
    LockWaitNotice = [](const QString &) {};
    for (int Sequence = 0;; ++Sequence) {
        try {
            AppendResultFileBlock(FileName, BlockOf(Round, Index, Sequence));
        } catch (const std::exception &Error) {
            std::fprintf(stderr, "writer %d: %s\n", Index, Error.what());
            _exit(1);
        }
        const int Value = Sequence;
        if (::write(Pipe, &Value, sizeof Value) != sizeof Value)
            _exit(1);
    }
}

QStringList Hidden(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s N [Rounds] [OldMegabytes]\n", argv[0]);
        return 2;
    }
    const int Writers = std::stoi(argv[1]);
    const int Rounds = argc > 2 ? std::stoi(argv[2]) : 20;
    const int OldMegabytes = argc > 3 ? std::stoi(argv[3]) : 4;
    QTemporaryDir Folder;
    const QString FileName = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Dothan.txt"));

    // the old bytes are one megabyte repeated, so that a file beyond the
    // address space of this 32-bit program can be written and compared
    QByteArray Megabyte;
    while (Megabyte.size() < (1 << 20))
        Megabyte += "old line \xff\xfe kept byte for byte\n";
    Megabyte.truncate(1 << 20);
    const qint64 OldSize = qint64(OldMegabytes) << 20;
    {
        QFile File(FileName);
        if (!File.open(QIODevice::WriteOnly))
            return 1;
        for (int Piece = 0; Piece < OldMegabytes; ++Piece)
            if (File.write(Megabyte) != Megabyte.size())
                return 1;
    }

    std::set<QByteArray> Written;   // block tags acknowledged
    qint64 Kills = 0;
    int LeftBeforeNext = 0;
    auto *Random = QRandomGenerator::global();
    for (int Round = 0; Round < Rounds; ++Round) {
        std::vector<pid_t> Children;
        std::vector<int> Pipes;
        for (int Index = 0; Index < Writers; ++Index) {
            int Ends[2];
            if (::pipe(Ends) != 0)
                return 1;
            const pid_t Child = ::fork();
            if (Child == 0) {
                ::close(Ends[0]);
                Writer(FileName, Round, Index, Ends[1]);
            }
            ::close(Ends[1]);
            Children.push_back(Child);
            Pipes.push_back(Ends[0]);
        }
        // staggered kills, so that some land in the copy, some in the flush
        for (pid_t Child : Children) {
            std::this_thread::sleep_for(std::chrono::milliseconds(Random->bounded(20, 120)));
            ::kill(Child, SIGKILL);
            ++Kills;
        }
        for (int Index = 0; Index < Writers; ++Index) {
            ::waitpid(Children[size_t(Index)], nullptr, 0);
            int Value;
            while (::read(Pipes[size_t(Index)], &Value, sizeof Value) == sizeof Value)
                Written.insert(QStringLiteral("%1.%2.%3").arg(Round).arg(Index).arg(Value).toUtf8());
            ::close(Pipes[size_t(Index)]);
        }
    }
    LeftBeforeNext = int(Hidden(Folder.path()).size());

    // the next run's append
    const QStringList Last = BlockOf(Rounds, 0, 0);
    try {
        AppendResultFileBlock(FileName, Last);
    } catch (const std::exception &Error) {
        std::fprintf(stderr, "next append: %s\n", Error.what());
        return 1;
    }
    Written.insert(QStringLiteral("%1.0.0").arg(Rounds).toUtf8());

    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return 1;
    qint64 BytesLost = 0;
    qint64 Position = 0;
    while (Position < OldSize && File.read(Megabyte.size()) == Megabyte)
        Position += Megabyte.size();
    BytesLost += OldSize - Position;
    File.seek(OldSize);
    QByteArray Rest = File.readAll();
    if (Rest.startsWith("\r\n"))   // the line end the first append gave the old last line
        Rest.remove(0, 2);
    std::set<QByteArray> Found;
    int Broken = 0;
    qsizetype At = 0;
    while (At < Rest.size()) {
        const qsizetype Open = Rest.indexOf('[', At), Close = Rest.indexOf(']', At);
        const QByteArray Tag = Open == At && Close > Open ? Rest.mid(Open + 1, Close - Open - 1) : QByteArray();
        const QStringList Parts = QString::fromLatin1(Tag).split(QLatin1Char('.'));
        const QByteArray Expected = Parts.size() == 3
            ? BytesOf(BlockOf(Parts[0].toInt(), Parts[1].toInt(), Parts[2].toInt())) : QByteArray();
        if (Expected.isEmpty() || Rest.mid(At, Expected.size()) != Expected) {
            ++Broken;
            break;
        }
        if (!Found.insert(Tag).second)
            ++Broken;   // a block twice
        At += Expected.size();
    }
    qint64 Lost = 0;
    for (const QByteArray &Tag : Written)
        if (!Found.count(Tag)) {
            ++Lost;
            const QStringList Parts = QString::fromLatin1(Tag).split(QLatin1Char('.'));
            BytesLost += BytesOf(BlockOf(Parts[0].toInt(), Parts[1].toInt(), Parts[2].toInt())).size();
        }
    const int Leftovers = int(Hidden(Folder.path()).size());

    std::printf("writers %d, rounds %d, kills %lld, old file %d MB\n", Writers, Rounds,
                static_cast<long long>(Kills), OldMegabytes);
    std::printf("blocks written %zu\nblocks found %zu\nblocks lost %lld\nbroken or doubled blocks %d\n"
                "bytes lost %lld\nleftovers before the next append %d\nleftovers %d\n",
                Written.size(), Found.size(), static_cast<long long>(Lost), Broken,
                static_cast<long long>(BytesLost), LeftBeforeNext, Leftovers);
    return 0;
}
