#include "ParallelValidation.h"

#include "ReportLine.h"

#include "ValidationChecks.h"
#include "WorkerProcess.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QMap>
#include <QTimer>

#include <algorithm>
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
    uint32_t StartState = 0;
    std::unique_ptr<TWorkerProcess> Process;
    bool HasResult = false;
    TEntryValidation Result;
    bool Discarded = false;       // started from a place that proved wrong
};

class TScheduler {
public:
    TScheduler(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
               uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept)
        : Settings(Settings), Entries(Entries), Accept(Accept), Confirmed(StartState)
    {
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
            if (Worker->Position == Position && !Worker->Discarded && Worker->StartState == Starts[size_t(Position)])
                return true;
        }
        return Done.contains(Position) && Done[Position].first == Starts[size_t(Position)];
    }

    int Running() const
    {
        int Count = 0;
        for (const auto &Worker : Workers)
            Count += Worker->Discarded ? 0 : 1;
        return Count;
    }

    void Launch()
    {
        for (int Position = Next; Position < Entries.size() && Running() < Settings.Jobs; ++Position) {
            if (!Covered(Position))
                Start(Position);
        }
    }

    void Start(int Position)
    {
        auto Worker = std::make_unique<TWorker>();
        TWorker *Raw = Worker.get();
        Raw->Position = Position;
        Raw->StartState = Starts[size_t(Position)];
        QStringList Arguments = Settings.Arguments;
        Arguments.append(EncodeValidationRequest({Entries[Position].Entry, Raw->StartState}));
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

    void Finished(TWorker *Worker, const TWorkerEnd &End)
    {
        const auto Found = std::find_if(Workers.begin(), Workers.end(),
                                        [Worker](const auto &Item) { return Item.get() == Worker; });
        if (Found == Workers.end())
            return;
        std::unique_ptr<TWorker> Owned = std::move(*Found);
        Workers.erase(Found);
        if (!Owned->Discarded && Owned->StartState == Starts[size_t(Owned->Position)]) {
            TEntryValidation Result = Owned->Result;
            if (!Owned->HasResult) {
                const TParallelEntry &Entry = Entries[Owned->Position];
                const QString Why = End.Reason.isEmpty()
                    ? QStringLiteral("The validation worker ended without a result (exit code 0)")
                    : End.Reason;
                Result.Outcome = {Entry.Name, Entry.Alignment, Entry.Placement};
                Result.Outcome.Validation.Failure = FaultFailure(0, Why);
                Result.Outcome.Error = Why;
                Result.Line = ReportLineOf(Result.Outcome, TRunKind::Validation);
                Result.LostFromOutside = End.FromOutside;
                // Nobody knows how far it got: the later entries keep the
                // places they were started from.
                Result.EndState = Advanced(Owned->StartState, ReferenceCheckCodes);
            }
            Done[Owned->Position] = {Owned->StartState, Result};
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

    void AcceptInOrder()
    {
        while (Next < Entries.size() && Done.contains(Next) && Done[Next].first == Starts[size_t(Next)]) {
            const TEntryValidation Result = Done.take(Next).second;
            Accept(Result);
            ++Next;
            const bool AsAssumed = Next >= Entries.size() || Result.EndState == Starts[size_t(Next)];
            Confirmed = Result.EndState;
            if (!AsAssumed) {
                Speculate();
                for (const auto &Worker : Workers) {
                    if (Worker->StartState != Starts[size_t(Worker->Position)] && !Worker->Discarded) {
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
    int Next = 0;                              // entries accepted so far
    std::vector<uint32_t> Starts;
    std::vector<std::unique_ptr<TWorker>> Workers;
    QMap<int, std::pair<uint32_t, TEntryValidation>> Done;
    QEventLoop Loop;
};

} // namespace

void RunParallelValidation(const TParallelValidationSettings &Settings, const QList<TParallelEntry> &Entries,
                           uint32_t StartState, const std::function<void(const TEntryValidation &)> &Accept)
{
    TScheduler(Settings, Entries, StartState, Accept).Run();
}
