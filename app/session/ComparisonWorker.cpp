/*
 * Carries a comparison across a process boundary and back. The parent packs the request into one
 * command-line argument, starts the worker and rebuilds the rounds from its JSON messages; the
 * worker parses that argument, measures, and sends what it took. Rounds travel as increments, so
 * the messages have to be read in order into one TComparisonRounds, and the total in the end
 * message then shows whether any are missing. Counts are checked for shape and range before they
 * are added to the parent's rounds.
 */
#include "ComparisonWorker.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "ComparisonCopies.h"
#include "Error.h"
#include "ReportLines.h"
#include "StateWatch.h"
#include "WorkerProcess.h"

#include <QJsonArray>

#include <cmath>

const char ComparisonWorkerOption[] = "--comparison-worker=";

namespace {

// The keys of the messages.
const QLatin1String RoundsKey("comparison_rounds");
const QLatin1String PassesKey("passes");
const QLatin1String SecondsKey("seconds");
const QLatin1String EndKey("comparison_end");
const QLatin1String ErrorKey("error");

// A count the time-stamp counter can reach within a day at 10 GHz.
constexpr double LargestCount = 864e12;

// The limit is 86,400 seconds times 1e10 counts. It lies below 2^53, so a whole count under it is
// exact in a double and fits int64_t. A JSON field that is missing or no number reads as 0 and is
// refused here.
bool IsCount(double Value)
{
    return std::isfinite(Value) && Value > 0 && Value < LargestCount;
}

} // namespace

QString ComparisonWorkerArgument(const TComparisonWorkerRequest &Request)
{
    QStringList Entries;
    for (int Entry : Request.Entries)
        Entries.append(QString::number(Entry));
    const TComparisonSettings &Settings = Request.Settings;
    // Seventeen significant digits bring a double back unchanged from text, so both processes work
    // with equal settings. Seed 7, precision 0.5, 2 seconds, baseline 1 and entries 3 and 9 give
    // "7:0.5:2:1:3,9" after the option.
    return QLatin1String(ComparisonWorkerOption)
        + QStringLiteral("%1:%2:%3:%4:%5")
              .arg(Settings.Seed)
              .arg(Settings.Precision, 0, 'g', 17)
              .arg(Settings.Seconds, 0, 'g', 17)
              .arg(Settings.Baseline)
              .arg(Entries.join(u','));
}

TComparisonWorkerRequest ParseComparisonWorkerOption(const QStringList &Arguments)
{
    TComparisonWorkerRequest Request;
    for (const QString &Argument : Arguments) {
        if (!Argument.startsWith(QLatin1String(ComparisonWorkerOption)))
            continue;
        const QStringList Fields = Argument.mid(qsizetype(std::strlen(ComparisonWorkerOption))).split(u':');
        if (Fields.size() != 5)
            return {};
        bool Seed = false, Precision = false, Seconds = false, Baseline = false;
        Request.Settings.Seed = Fields[0].toULongLong(&Seed);
        Request.Settings.Precision = Fields[1].toDouble(&Precision);
        Request.Settings.Seconds = Fields[2].toDouble(&Seconds);
        Request.Settings.Baseline = Fields[3].toInt(&Baseline);
        // An empty list still splits into one empty string, which is no number, so a request
        // without entries is refused here.
        for (const QString &Entry : Fields[4].split(u',')) {
            bool Number = false;
            Request.Entries.push_back(Entry.toInt(&Number));
            if (!Number)
                return {};
        }
        // The baseline is a position in Entries, not a catalogue index: with entries 3,9 only 0
        // and 1 pass, and 1 means entry 9.
        if (!Seed || !Precision || !Seconds || !Baseline || Request.Settings.Baseline < 0
            || size_t(Request.Settings.Baseline) >= Request.Entries.size())
            return {};
    }
    return Request;
}

// Each round becomes one flat array, two numbers per candidate in candidate order, so three
// candidates give six numbers. With From equal to the number of rounds the array is empty, and the
// message still carries the passes and seconds.
QJsonObject ComparisonRoundsMessage(const TComparisonRounds &Run, size_t From)
{
    QJsonArray Rounds;
    for (size_t Round = From; Round < Run.Rounds.size(); ++Round) {
        QJsonArray Counts;
        for (const TComparisonBatch &Batch : Run.Rounds[Round])
            Counts << double(Batch.LeastPassCounts) << Batch.ChainCounts;
        Rounds.append(Counts);
    }
    return {{RoundsKey, Rounds}, {PassesKey, Run.PassesPerBatch}, {SecondsKey, Run.Seconds}};
}

QJsonObject ComparisonEndMessage(const TComparisonRounds &Run)
{
    return {{EndKey, int(Run.Rounds.size())}, {SecondsKey, Run.Seconds}};
}

bool ReadComparisonRoundsMessage(const QJsonObject &Message, size_t Candidates, TComparisonRounds *Run)
{
    if (!Message.value(RoundsKey).isArray())
        return false;
    // Rounds gather here first and reach Run only after the whole message has passed, so a refused
    // message leaves Run as it was.
    std::vector<TComparisonRound> Taken;
    for (const QJsonValue Value : Message.value(RoundsKey).toArray()) {
        const QJsonArray Counts = Value.toArray();
        // A value that is no array reads as an empty one and fails this size test too.
        if (size_t(Counts.size()) != 2 * Candidates)
            return false;
        TComparisonRound Round;
        for (qsizetype Field = 0; Field < Counts.size(); Field += 2) {
            const double Least = Counts[Field].toDouble(), Chain = Counts[Field + 1].toDouble();
            // The least count is stored as an integer, so 120.5 is refused there, while a chain
            // count may have a fraction.
            if (!IsCount(Least) || !IsCount(Chain) || Least != std::floor(Least))
                return false;
            TComparisonBatch Batch;
            Batch.LeastPassCounts = int64_t(Least);
            Batch.ChainCounts = Chain;
            Round.push_back(Batch);
        }
        Taken.push_back(Round);
    }
    const int Passes = Message.value(PassesKey).toInt();
    const double Seconds = Message.value(SecondsKey).toDouble();
    if (Passes < LeastBatchPasses || Passes > BatchPasses || !std::isfinite(Seconds) || Seconds < 0)
        return false;
    // The rounds are added to those of earlier messages; passes and seconds are running values, so
    // the latest replace the old.
    Run->Rounds.insert(Run->Rounds.end(), Taken.begin(), Taken.end());
    Run->PassesPerBatch = Passes;
    Run->Seconds = Seconds;
    return true;
}

// Seconds stays untouched when the end key holds no number. A number that is not whole, such as
// 2.5, also gives -1, though Seconds has been written by then.
int ReadComparisonEndMessage(const QJsonObject &Message, double *Seconds)
{
    if (!Message.value(EndKey).isDouble())
        return -1;
    *Seconds = Message.value(SecondsKey).toDouble();
    return Message.value(EndKey).toInt(-1);
}

TComparedCandidate ComparedCandidate(int Index)
{
    TComparedCandidate Candidate;
    const QStringList Names = CatalogueEntryNames();
    Candidate.Name = Names[Index];
    Candidate.Entry = CandidateForIndex(Index);
    if (Index < CatalogueSize) {
        Candidate.Bytes = MovableBuiltInBytes(Index);
        return Candidate;
    }
    // a loaded routine by its own name, or a placement copy by its routine's
    const QString File = EntryOrigin(Index);
    Candidate.Bytes = MovableLoadedBytes(File, Candidate.Name.toLatin1());
    // The full name is tried first, so a routine whose own name merely looks like a copy's still
    // gets its own bytes; the stem is looked up only when it differs.
    if (Candidate.Bytes.isEmpty() && NameStem(Candidate.Name) != Candidate.Name)
        Candidate.Bytes = MovableLoadedBytes(File, NameStem(Candidate.Name).toLatin1());
    return Candidate;
}

// A failure travels to the parent as an error message, not as an exit code, which is 0 either way.
// The channel is made outside the try block so that the handler can still send on it.
int RunComparisonWorker(const TComparisonWorkerRequest &Request)
{
    TWorkerChannel Channel;
    try {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        std::vector<TComparedCandidate> Candidates;
        for (int Entry : Request.Entries)
            Candidates.push_back(ComparedCandidate(Entry));
        size_t Sent = 0;
        TProcessStateWatch Watch;
        TComparisonHooks Hooks;
        Hooks.AfterRound = [&] {
            if (const QString Changed = Watch.Changes(); !Changed.isEmpty())
                throw TarveskError(Changed.toStdString());
        };
        // Sent counts the rounds already delivered. A check after 5 rounds sends rounds 0 to 4,
        // and the next after 8 sends 5 to 7.
        Hooks.Checked = [&](const TComparisonRounds &Run, const TComparisonFigures &) {
            Channel.Send(ComparisonRoundsMessage(Run, Sent));
            Sent = Run.Rounds.size();
        };
        const TComparisonRounds Run = RunComparisonRounds(Candidates, Request.Settings, Hooks);
        // Delivers what was taken since the last check. It must go before the end message, at
        // which the parent stops reading.
        Channel.Send(ComparisonRoundsMessage(Run, Sent));
        Channel.Send(ComparisonEndMessage(Run));
    } catch (const std::exception &Error) {
        Channel.Send({{ErrorKey, QString::fromUtf8(Error.what())}});
    }
    return 0;
}

TComparisonRounds ComparisonInWorker(const QStringList &Arguments, const TComparisonWorkerRequest &Request,
                                     const std::function<void(const TComparisonRounds &)> &Checked,
                                     bool *LostFromOutside)
{
    TWorkerProcess Worker(QStringLiteral("comparison worker"), WorkerProgram(),
                          Arguments + QStringList{ComparisonWorkerArgument(Request)});
    Worker.SetAnswerLimits(WorkerIdleLimitMilliseconds, WorkerProcessorLimitMilliseconds());
    TComparisonRounds Run;
    QString Error;
    int Ended = -1;
    bool Malformed = false;
    // The handler returns true to stop listening: on an error, an end message or a malformed one.
    // A message that is no end leaves Ended at -1 and is then tried as rounds.
    const TWorkerEnd End = RunWorker(Worker, [&](const QJsonObject &Message) {
        if (Message.contains(ErrorKey)) {
            Error = Message.value(ErrorKey).toString();
            return true;
        }
        double Seconds = 0;
        if ((Ended = ReadComparisonEndMessage(Message, &Seconds)) >= 0) {
            Run.Seconds = Seconds;
            return true;
        }
        if (!ReadComparisonRoundsMessage(Message, Request.Entries.size(), &Run)) {
            Malformed = true;
            return true;
        }
        // The callback sees all rounds gathered so far, not just the new ones.
        if (Checked)
            Checked(Run);
        return false;
    });
    // Set before anything is thrown, so the caller can read it even when this call raises an
    // error.
    if (LostFromOutside != nullptr)
        *LostFromOutside = End.FromOutside;
    if (!End.Reason.isEmpty())
        throw TarveskError(End.Reason.toStdString());
    if (!Error.isEmpty())
        throw TarveskError(Error.toStdString());
    // The end message's total must match what arrived: 12 announced with 10 received is refused,
    // and so is a comparison of no rounds.
    if (Malformed || Ended < 0 || size_t(Ended) != Run.Rounds.size() || Run.Rounds.empty())
        throw TarveskError("The comparison worker answered with no comparison");
    return Run;
}
