#include "ParallelValidation.h"

#include "ReportLine.h"

#include "ProcessorSet.h"
#include "ValidationChecks.h"
#include "WorkerProcess.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QJsonValue>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

TValidationWorkerRequest ParseValidationWorkerOption(const QStringList &Arguments)
{
    return ParseRunOptions(Arguments).ValidationWorker;
}

TValidationAnswer ValidationAnswerOf(const TEntryValidation &Result)
{
    return {Result.Line, Result.Outcome.Validation, Result.Outcome.Error, Result.EndState, Result.DeepReport};
}

namespace {

// The shortest part of a random comparison worth a worker of its own.
constexpr double ShortestShareSeconds = 1;

// Where the sequence stands after Codes more draws from State.
uint32_t Advanced(uint32_t State, uint32_t Codes)
{
    const uint32_t Saved = RandomCodeState();
    SetRandomCodeState(State);
    for (uint32_t Code = 0; Code < Codes; ++Code)
        NextRandomCode();
    const uint32_t Result = RandomCodeState();
    SetRandomCodeState(Saved);
    return Result;
}

struct TWorker {
    int Position = 0;             // index into the entries
    // 0: the checks and the deep validation with the random comparison's
    // part 0; above 0: that part of the random comparison alone
    int Piece = 0;
    uint32_t StartState = 0;
    std::unique_ptr<TWorkerProcess> Process;
    bool HasResult = false;
    TEntryValidation Result;
    bool Discarded = false;       // started from a place that proved wrong, or no longer needed
};

// What has come back for one entry.
struct TEntryParts {
    bool HasMain = false;         // the checks and the deep validation
    uint32_t MainStart = 0;       // the place in the sequence it was started from
    TEntryValidation Main;
    std::vector<bool> ShareStarted;                 // per part of the random comparison, 0 unused
    std::map<int, TEntryValidation> Shares;         // the parts above 0 that have ended
    bool SharesUnneeded = false;  // the candidate failed before its random comparison counts
};

// The random case a failed part met first; none for a part whose worker
// was lost.
int64_t FailingRandomCase(const TEntryValidation &Part)
{
    const QJsonValue Case = Part.Outcome.Validation.Deep.value(QStringLiteral("failure")).toObject().value(
        QStringLiteral("random_case"));
    return Case.isDouble() ? qint64(Case.toDouble()) : std::numeric_limits<int64_t>::max();
}

// The deep validation's record of an entry whose random comparison ran in
// parts: the failure (or the pass) that Record gives, with the calls, the
// cases, the signals and the seconds of every part, and the address
// classes that the first part searched.
QJsonObject WithTotals(QJsonObject Record, const TEntryValidation &Main,
                       const std::map<int, TEntryValidation> &Shares)
{
    const QJsonObject &First = Main.Outcome.Validation.Deep;
    const auto Total = [&](const char *Key) {
        double Sum = First.value(QLatin1String(Key)).toDouble();
        for (const auto &Share : Shares)
            Sum += Share.second.Outcome.Validation.Deep.value(QLatin1String(Key)).toDouble();
        return Sum;
    };
    Record.insert(QStringLiteral("calls"), qint64(Total("calls")));
    Record.insert(QStringLiteral("random_cases"), qint64(Total("random_cases")));
    Record.insert(QStringLiteral("signals_landed"), qint64(Total("signals_landed")));
    Record.insert(QStringLiteral("seconds"), std::round(Total("seconds") * 1000) / 1000);
    if (!Record.contains(QLatin1String("address_classes")) && First.contains(QLatin1String("address_classes")))
        Record.insert(QStringLiteral("address_classes"), First.value(QLatin1String("address_classes")));
    return Record;
}

class TScheduler {
public:
    TScheduler(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
               uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept)
        : Settings(Settings), Entries(Entries), Accept(Accept), Confirmed(StartState),
          Pieces(std::max(Settings.RandomShares, 1)), Parts(size_t(Entries.size()))
    {
        for (TEntryParts &Entry : Parts)
            Entry.ShareStarted.assign(size_t(Pieces), false);
        for (int Position = 0; Position < Entries.size(); ++Position)
            Order.push_back(Position);
        std::stable_sort(Order.begin(), Order.end(), [&Entries](int Left, int Right) {
            return Entries[Left].StartRank < Entries[Right].StartRank;
        });
        Speculate();
    }

    void Run()
    {
        if (Entries.isEmpty())
            return;
        QTimer Watch;
        QObject::connect(&Watch, &QTimer::timeout, [this] { CatchCancel(); });
        Watch.start(500);
        Launch();
        if (Next < Entries.size())
            Loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // The start of every entry not yet accepted, from the accepted prefix
    // on, assuming each entry draws one whole check 25.
    void Speculate()
    {
        Starts.assign(size_t(Entries.size()), 0);
        uint32_t State = Confirmed;
        for (qsizetype Position = Next; Position < Entries.size(); ++Position) {
            Starts[size_t(Position)] = State;
            State = Advanced(State, ReferenceCheckCodes);
        }
    }

    bool Covered(int Position) const
    {
        for (const auto &Worker : Workers) {
            if (Worker->Position == Position && Worker->Piece == 0 && !Worker->Discarded
                && Worker->StartState == Starts[size_t(Position)])
                return true;
        }
        const TEntryParts &Entry = Parts[size_t(Position)];
        return Entry.HasMain && Entry.MainStart == Starts[size_t(Position)];
    }

    int Running() const
    {
        int Count = 0;
        for (const auto &Worker : Workers)
            Count += Worker->Discarded ? 0 : 1;
        return Count;
    }

    // Every entry's checks first, slowest first; then the parts of the
    // random comparisons, in catalogue order, so that lines come out in
    // order while the last parts run.
    void Launch()
    {
        for (const int Position : Order) {
            if (Running() >= Settings.Jobs)
                return;
            if (Position >= Next && !Covered(Position))
                Start(Position, 0);
        }
        for (int Position = Next; Position < Entries.size(); ++Position) {
            TEntryParts &Entry = Parts[size_t(Position)];
            for (int Piece = 1; Piece < Pieces && !Entry.SharesUnneeded; ++Piece) {
                if (Running() >= Settings.Jobs)
                    return;
                if (!Entry.ShareStarted[size_t(Piece)]) {
                    Entry.ShareStarted[size_t(Piece)] = true;
                    Start(Position, Piece);
                }
            }
        }
    }

    void Start(int Position, int Piece)
    {
        auto Worker = std::make_unique<TWorker>();
        TWorker *Raw = Worker.get();
        Raw->Position = Position;
        Raw->Piece = Piece;
        Raw->StartState = Starts[size_t(Position)];
        QStringList Arguments = Settings.Arguments;
        Arguments.append(EncodeValidationRequest({Entries[Position].Entry, Raw->StartState, {Piece, Pieces}}));
        Raw->Process = std::make_unique<TWorkerProcess>(QStringLiteral("validation worker"), Settings.Program,
                                                        Arguments, Entries[Position].Name);
        Raw->Process->SetAnswerLimits(Settings.StallLimit.count(), Settings.ProcessorLimit.count());
        Raw->Process->SetAddressSpaceLimit(Settings.AddressSpaceMiB);
        QObject::connect(Raw->Process.get(), &TWorkerProcess::Message,
                         [this, Raw](const QJsonObject &Message) { Read(Raw, Message); });
        QObject::connect(Raw->Process.get(), &TWorkerProcess::Finished,
                         [this, Raw](const TWorkerEnd &End) { Finished(Raw, End); });
        Workers.push_back(std::move(Worker));
        Raw->Process->Start();
    }

    void Read(TWorker *Worker, const QJsonObject &Message)
    {
        const std::optional<TValidationAnswer> Answer = DecodeValidationAnswer(Message);
        if (!Answer || Worker->HasResult)
            return;   // progress, or more than the one answer
        const TParallelEntry &Entry = Entries[Worker->Position];
        if (!IsLineOf(Answer->Line, Entry, Answer->Validation.Passed)) {
            Worker->Process->Kill(QStringLiteral("The validation worker answered with a line that is not its entry's"));
            return;
        }
        Worker->HasResult = true;
        TEntryValidation &Result = Worker->Result;
        Result.Outcome = {Entry.Name, Entry.Alignment, Entry.Placement};
        Result.Outcome.Validation = Answer->Validation;
        Result.Outcome.Error = Answer->Error;
        // the line of the entry this process knows, made as every line is
        Result.Line = ReportLineOf(Result.Outcome, TRunKind::Validation);
        Result.EndState = Answer->EndState;
        Result.DeepReport = Answer->DeepReport;
    }

    // A worker's line is its entry's name, one more field and the outcome it
    // sends beside it, and nothing but printable text and the two TABs: a
    // routine that found the token could otherwise put lines of its choice
    // into the report and the result file.
    static bool IsLineOf(const QString &Line, const TParallelEntry &Entry, bool Passed)
    {
        const QStringList Fields = Line.split(u'\t');
        return Fields.size() == 3 && Fields[0] == Entry.Name
            && Fields[2] == (Passed ? QLatin1String("Passed") : QLatin1String("Failed"))
            && std::none_of(Line.begin(), Line.end(), [](QChar Character) {
                   return Character != u'\t' && (Character.category() == QChar::Other_Control
                                                  || Character.category() == QChar::Separator_Line
                                                  || Character.category() == QChar::Separator_Paragraph);
               });
    }

    // A hung worker gives itself up (SetAnswerLimits); its Finished records
    // the Failed line.
    void CatchCancel()
    {
        if (!Settings.Cancelled)
            return;
        if (const QString Why = Settings.Cancelled(); !Why.isEmpty()) {
            for (const auto &Worker : Workers)
                Worker->Process->Kill(Why);
        }
    }

    // The Failed line of a worker that ended without its answer.
    TEntryValidation LostResult(const TWorker &Worker, const TWorkerEnd &End) const
    {
        const TParallelEntry &Entry = Entries[Worker.Position];
        const QString Why = End.Reason.isEmpty()
            ? QStringLiteral("The validation worker ended without a result (exit code 0)")
            : End.Reason;
        TEntryValidation Result;
        Result.Outcome = {Entry.Name, Entry.Alignment, Entry.Placement};
        Result.Outcome.Validation.Failure = FaultFailure(0, Why);
        Result.Outcome.Error = Why;
        Result.Line = ReportLineOf(Result.Outcome, TRunKind::Validation);
        Result.LostFromOutside = End.FromOutside;
        // Nobody knows how far it got: the later entries keep the places
        // they were started from.
        Result.EndState = Advanced(Worker.StartState, ReferenceCheckCodes);
        return Result;
    }

    void Finished(TWorker *Worker, const TWorkerEnd &End)
    {
        const auto Found = std::find_if(Workers.begin(), Workers.end(),
                                        [Worker](const auto &Item) { return Item.get() == Worker; });
        if (Found == Workers.end())
            return;
        std::unique_ptr<TWorker> Owned = std::move(*Found);
        Workers.erase(Found);
        if (!Owned->Discarded) {
            TEntryParts &Entry = Parts[size_t(Owned->Position)];
            const TEntryValidation Result = Owned->HasResult ? Owned->Result : LostResult(*Owned, End);
            if (Owned->Piece > 0) {
                Entry.Shares[Owned->Piece] = Result;
            } else if (Owned->StartState == Starts[size_t(Owned->Position)]) {
                Entry.HasMain = true;
                Entry.MainStart = Owned->StartState;
                Entry.Main = Result;
                if (!Result.Outcome.Passed())
                    DropShares(Owned->Position);
            }
        }
        // not inside its own signal
        Owned->Process->disconnect();
        Owned->Process.release()->deleteLater();
        AcceptInOrder();
        if (Next >= Entries.size()) {
            Loop.quit();
            return;
        }
        Launch();
    }

    // A candidate that failed before its random comparison counts needs no
    // more parts of it: its failure is the one the checks or the deep
    // validation's own part found.
    void DropShares(int Position)
    {
        Parts[size_t(Position)].SharesUnneeded = true;
        for (const auto &Worker : Workers) {
            if (Worker->Position == Position && Worker->Piece > 0 && !Worker->Discarded) {
                Worker->Discarded = true;
                Worker->Process->Kill(QStringLiteral("not needed"));
            }
        }
    }

    bool Complete(int Position) const
    {
        const TEntryParts &Entry = Parts[size_t(Position)];
        return Entry.HasMain && Entry.MainStart == Starts[size_t(Position)]
            && (Entry.SharesUnneeded || int(Entry.Shares.size()) == Pieces - 1);
    }

    // The entry's validation as one process would have given it: the
    // checks' and the deep validation's outcome, failed by the part of the
    // random comparison that met the earliest case when one failed.
    TEntryValidation Merged(int Position) const
    {
        const TEntryParts &Entry = Parts[size_t(Position)];
        if (Entry.SharesUnneeded || Pieces == 1)
            return Entry.Main;
        const TEntryValidation *Failed = nullptr;
        for (const auto &Share : Entry.Shares) {
            if (!Share.second.Outcome.Passed()
                && (Failed == nullptr || FailingRandomCase(Share.second) < FailingRandomCase(*Failed)))
                Failed = &Share.second;
        }
        TEntryValidation Result = Failed ? *Failed : Entry.Main;
        Result.EndState = Entry.Main.EndState;
        QJsonObject Record = Failed && !Failed->Outcome.Validation.Deep.isEmpty() ? Failed->Outcome.Validation.Deep
                                                                                   : Entry.Main.Outcome.Validation.Deep;
        if (Failed)
            Record.insert(QStringLiteral("passed"), false);
        Result.Outcome.Validation.Deep = WithTotals(Record, Entry.Main, Entry.Shares);
        return Result;
    }

    void AcceptInOrder()
    {
        while (Next < Entries.size() && Complete(Next)) {
            const TEntryValidation Result = Merged(Next);
            Accept(Result);
            ++Next;
            const bool AsAssumed = Next >= Entries.size() || Result.EndState == Starts[size_t(Next)];
            Confirmed = Result.EndState;
            if (!AsAssumed) {
                Speculate();
                for (const auto &Worker : Workers) {
                    if (Worker->Piece == 0 && Worker->StartState != Starts[size_t(Worker->Position)]
                        && !Worker->Discarded) {
                        Worker->Discarded = true;
                        Worker->Process->Kill(QStringLiteral("discarded"));
                    }
                }
            }
        }
    }

    const TParallelValidationSettings &Settings;
    const QList<TParallelEntry> &Entries;
    const std::function<void(const TEntryValidation &)> &Accept;
    uint32_t Confirmed;
    const int Pieces;
    int Next = 0;                              // entries accepted so far
    std::vector<int> Order;                    // the positions in the order their checks start
    std::vector<uint32_t> Starts;
    std::vector<std::unique_ptr<TWorker>> Workers;
    std::vector<TEntryParts> Parts;
    QEventLoop Loop;
};

} // namespace

int DefaultValidationJobs()
{
    return int(std::min<uint32_t>(AllowedProcessorCount(), 256));
}

int RandomSharesFor(int Jobs, double Seconds)
{
    return std::clamp(int(Seconds / ShortestShareSeconds), 1, std::max(Jobs, 1));
}

void RunParallelValidation(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
                           uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept)
{
    TScheduler(Settings, Entries, StartState, Accept).Run();
}
