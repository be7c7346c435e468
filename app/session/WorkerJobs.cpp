/*
 * Runs benchmarks and object loads in a child process, with the two ends of each job side by side.
 * The child ends (RunBenchmarkWorker, RunObjectProbe) do the work and send JSON messages through a
 * TWorkerChannel; the parent ends (BenchmarkInWorker, BringInCandidates) start the child with an
 * option naming the job, wait in RunWorker and check the answer before using it. The message keys
 * are the contract between the two ends, so a key changed in one must be changed in the other. A
 * failure reaches the parent as an "error" message from the benchmark worker, and as an exit code
 * with a line on standard error from the probe.
 */
#include "WorkerJobs.h"

#include "BenchmarkKernel.h"
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "Session.h"
#include "SystemInfoUnit.h"

#include <QCoreApplication>
#include <QJsonArray>

#include <algorithm>
#include <cstdio>

// The equals sign belongs to the option: OptionValue takes whatever follows this text as the
// value.
const char BenchmarkWorkerOption[] = "--benchmark-worker=";
const char ProbeObjectOption[] = "--probe-object=";

namespace {

// The last occurrence wins, since the loop does not stop at a match: with "--benchmark-worker=3
// --benchmark-worker=5" the value is "5". An absent option and one with nothing behind the equals
// sign both give an empty string.
QString OptionValue(const QStringList &Arguments, const char *Option)
{
    QString Value;
    for (const QString &Argument : Arguments) {
        if (Argument.startsWith(QLatin1String(Option)))
            Value = Argument.mid(qsizetype(std::strlen(Option)));
    }
    return Value;
}

// Counts travel as decimal strings because a JSON number is commonly read as a double, which holds
// integers exactly only up to 2^53. BenchmarkInWorker turns them back with toLongLong.
QJsonArray TicksArray(const std::vector<int64_t> &Ticks)
{
    QJsonArray Array;
    for (int64_t Count : Ticks)
        Array.append(QString::number(Count));
    return Array;
}

// What a benchmark worker sends is a record only with a time for every
// repetition, each of them more than nothing and less than a day, at a
// counter rate: a routine that found the worker's token could send
// anything, and the figure and the statistics are made of these.
bool IsBenchmarkRecord(const TBenchmarkRun &Record)
{
    // The two modes run different numbers of repetitions, so the mode has to be read from the
    // message before the count can be judged.
    const int Repetitions = Record.Mode == TKernelMode::Floor ? FloorRepetitions : BenchmarkRepetitions;
    // The frequency is compared first: the products below then use this process's own counter rate
    // and not an arbitrary number from the message.
    return Record.Frequency == PerformanceFrequency && Record.RepetitionTicks.size() == size_t(Repetitions)
        && Record.FloorTicks >= 0 && Record.FloorTicks <= Record.Frequency * 86400
        && std::all_of(Record.RepetitionTicks.begin(), Record.RepetitionTicks.end(), [&](int64_t Ticks) {
               // A count that was no number became 0 in toLongLong and is turned down here. At a
               // rate of 1000000000 per second the upper limit is 86400000000000 ticks.
               // FloorTicks, unlike a repetition, may be 0.
               return Ticks > 0 && Ticks <= Record.Frequency * 86400;
           });
}

// Tells the parent of every finished repetition, so that a long one is
// never taken for a hung worker.
class TRepetitionReporter : public TSessionView {
public:
    explicit TRepetitionReporter(TWorkerChannel &Channel) : Channel(Channel) {}
    void RetainedResultShown(int32_t Result) override
    {
        // BenchmarkInWorker does not take this message for the answer, as it has no "ticks"; its
        // arrival alone restarts the silence clock of TWorkerProcess.
        Channel.Send({{QStringLiteral("repetition_result"), Result}});
    }

private:
    TWorkerChannel &Channel;
};

} // namespace

// Gives -1 when the option is absent, is no number or is negative, so 0 remains a valid entry:
// "--benchmark-worker=7" gives 7, "--benchmark-worker=x" gives -1.
int ParseBenchmarkWorkerOption(const QStringList &Arguments)
{
    bool Number = false;
    const int Entry = OptionValue(Arguments, BenchmarkWorkerOption).toInt(&Number);
    return Number && Entry >= 0 ? Entry : -1;
}

// Exit code 0 is returned after a caught error too: the error message is itself the answer, and
// the parent raises it again from the text.
int RunBenchmarkWorker(TSession &Session, int Entry)
{
    // The channel reads the token from standard input, so it is made before the entry is selected
    // and measured. It is also declared before the reporter, which keeps a reference to it.
    TWorkerChannel Channel;
    TRepetitionReporter Reporter(Channel);
    Session.Attach(&Reporter);
    try {
        Session.SelectEntry(Entry);
        Session.PrepareBenchmark();
        const TBenchmarkRun Run = Session.MeasureBenchmark();
        // what the parent needs of the record; the pass counts stay here
        Channel.Send({{QStringLiteral("floor_mode"), Run.Mode == TKernelMode::Floor},
                      {QStringLiteral("ticks"), TicksArray(Run.RepetitionTicks)},
                      {QStringLiteral("floor"), QString::number(Run.FloorTicks)},
                      {QStringLiteral("floor_cycles"), Run.FloorCycles},
                      {QStringLiteral("frequency"), QString::number(Run.Frequency)},
                      {QStringLiteral("cycle_counter_hz"), Run.CycleCounterHz},
                      {QStringLiteral("clock_best_hz"), Run.ClockBestHz},
                      {QStringLiteral("clock_lowest_hz"), Run.ClockLowestHz},
                      {QStringLiteral("cycles_per_call"), Run.CyclesPerCall},
                      {QStringLiteral("retained"), Run.RetainedResult}});
    } catch (const std::exception &Error) {
        QString Text = QString::fromUtf8(Error.what());
        // The note is added only when there is one, behind a semicolon, so that the parent shows
        // both in a single message.
        if (const QString Note = AddressSpaceNote(); !Note.isEmpty())
            Text += QStringLiteral("; ") + Note;
        Channel.Send({{QStringLiteral("error"), Text}});
    }
    // Reached on both paths, after the measurement and after a caught error; the session must not
    // keep a pointer to the local reporter.
    Session.Detach(&Reporter);
    return 0;
}

// Returns only a record that passed both checks at the end; every other outcome is an exception,
// TRunInterrupted for the user's Stop and TarveskError for the rest. LostFromOutside may be null.
TBenchmarkRun BenchmarkInWorker(const QStringList &Arguments, int Entry, bool Floor, bool *LostFromOutside,
                                const std::function<QString()> &Cancelled)
{
    QStringList WorkerArguments = Arguments;
    if (Floor)
        WorkerArguments << QStringLiteral("--floor");
    // The worker gets the caller's arguments with its own option behind them. As OptionValue takes
    // the last match, this entry number wins over an earlier one.
    WorkerArguments << QLatin1String(BenchmarkWorkerOption) + QString::number(Entry);
    TWorkerProcess Worker(QStringLiteral("benchmark worker"), WorkerProgram(), WorkerArguments,
                          CatalogueEntryNames().value(Entry));
    Worker.SetAnswerLimits(WorkerIdleLimitMilliseconds, WorkerProcessorLimitMilliseconds());
    TBenchmarkRun Record;
    QString Error;
    bool Stopped = false;
    // Stopped stays set once a reason was given, even if Cancelled later returns nothing, because
    // it is needed after the worker's end to tell a Stop from a failure.
    const auto StopAsked = [&] {
        const QString Why = Cancelled ? Cancelled() : QString();
        Stopped = Stopped || !Why.isEmpty();
        return Why;
    };
    const TWorkerEnd End = RunWorker(Worker, [&](const QJsonObject &Message) {
        if (Message.contains(QStringLiteral("error"))) {
            Error = Message.value(QStringLiteral("error")).toString();
            return true;
        }
        // Returning false leaves the wait open; the repetition messages end here.
        if (!Message.contains(QStringLiteral("ticks")))
            return false;
        for (const QJsonValue Count : Message.value(QStringLiteral("ticks")).toArray())
            Record.RepetitionTicks.push_back(Count.toString().toLongLong());
        Record.Mode = Message.value(QStringLiteral("floor_mode")).toBool() ? TKernelMode::Floor : TKernelMode::Runtime;
        Record.FloorTicks = Message.value(QStringLiteral("floor")).toString().toLongLong();
        Record.FloorCycles = Message.value(QStringLiteral("floor_cycles")).toDouble();
        Record.Frequency = Message.value(QStringLiteral("frequency")).toString().toLongLong();
        Record.CycleCounterHz = Message.value(QStringLiteral("cycle_counter_hz")).toDouble();
        Record.ClockBestHz = Message.value(QStringLiteral("clock_best_hz")).toDouble();
        Record.ClockLowestHz = Message.value(QStringLiteral("clock_lowest_hz")).toDouble();
        Record.CyclesPerCall = Message.value(QStringLiteral("cycles_per_call")).toDouble();
        Record.RetainedResult = Message.value(QStringLiteral("retained")).toInt();
        return true;
    }, StopAsked);
    // Written before the throws below, so that the caller can read it even when this function ends
    // with an exception.
    if (LostFromOutside != nullptr)
        *LostFromOutside = End.FromOutside;
    // ended by the user's Stop, as a run in this process would be
    if (!End.Reason.isEmpty() && Stopped)
        throw TRunInterrupted(End.Reason.toStdString());
    if (!End.Reason.isEmpty())
        throw TarveskError(End.Reason.toStdString());
    // The worker ended properly but reported an error of its own, so End.Reason is empty and the
    // text comes from its message.
    if (!Error.isEmpty())
        throw TarveskError(Error.toStdString());
    if (!IsBenchmarkRecord(Record))
        throw TarveskError("The benchmark worker answered with no benchmark record");
    // what the worker says it measured, checked against what it could have
    if (const QString Why = PhysicalFloorRefusal(Record, ProcessorClockHz()); !Why.isEmpty())
        throw TarveskError(QStringLiteral("The benchmark worker's record is refused: %1").arg(Why).toStdString());
    return Record;
}

QString ParseProbeObjectOption(const QStringList &Arguments)
{
    return OptionValue(Arguments, ProbeObjectOption);
}

// The loading itself is the test: an object that crashes or hangs while it is loaded takes only
// this process with it.
int RunObjectProbe(const QString &FileName)
{
    TWorkerChannel Channel;
    const TLoadedRoutines Loaded = LoadObject(FileName);
    // The prefix matters: TWorkerProcess::finished adds only lines that start with it to the
    // reason the parent sees.
    if (!Loaded.Error.isEmpty()) {
        std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Loaded.Error));
        return 1;
    }
    QJsonArray Routines;
    // Names and addresses are sent in the order of Loaded.Routines; the parent compares them by
    // position with its own reading of the file.
    for (size_t Index = 0; Index < Loaded.Routines.size(); ++Index)
        Routines.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(Loaded.Routines[Index].Name)},
                                    {QStringLiteral("address"), QString::number(Loaded.Addresses[Index])}});
    Channel.Send({{QStringLiteral("routines"), Routines}});
    return 0;
}

// Returns an empty string on success and otherwise the text of the refusal. The file is read here
// first, then loaded in a probe process, and entries are added only when the probe's routines
// agree with the reading.
QString BringInCandidates(const QString &FileName, int Placements)
{
    const TObjectReading Reading = ReadCandidateObject(FileName);
    if (!Reading.Error.isEmpty())
        return Reading.Error;
    TWorkerProcess Probe(QStringLiteral("loading of the object"), WorkerProgram(),
                         {QLatin1String(ProbeObjectOption) + FileName}, FileName);
    // in processor time, like every limit of code from outside: a busy
    // machine refuses no object
    Probe.SetAnswerLimits(qint64(ObjectProbeSeconds) * 1000, qint64(ObjectProbeSeconds) * 1000);
    std::vector<uint32_t> Addresses;
    bool Unexpected = false;
    const TWorkerEnd End = RunWorker(Probe, [&](const QJsonObject &Message) {
        const QJsonArray Routines = Message.value(QStringLiteral("routines")).toArray();
        // The count is compared before the loop, so the index used on Reading.Routines below stays
        // within range.
        Unexpected = !Message.contains(QStringLiteral("routines")) || size_t(Routines.size()) != Reading.Routines.size();
        for (qsizetype Index = 0; !Unexpected && Index < Routines.size(); ++Index) {
            const QJsonObject Routine = Routines[Index].toObject();
            bool Number = false;
            const uint32_t Address = Routine.value(QStringLiteral("address")).toString().toUInt(&Number);
            Unexpected = !Number
                || Routine.value(QStringLiteral("name")).toString().toLatin1() != Reading.Routines[size_t(Index)].Name;
            Addresses.push_back(Address);
        }
        // The first message with the token ends the wait, right or wrong; a wrong one is
        // remembered in Unexpected and refused below.
        return true;
    });
    if (!End.Reason.isEmpty()) {
        // Turns the worker's sentence into a clause for LoadRefusal. The prefix is 26 characters
        // long, so "The loading of the object ended with exit code 1" becomes "its loading ended
        // with exit code 1".
        QString Reason = End.Reason;
        if (Reason.startsWith(QLatin1String("The loading of the object ")))
            Reason = QStringLiteral("its loading ") + Reason.mid(26);
        return LoadRefusal(FileName, Reason);
    }
    if (Unexpected)
        return LoadRefusal(FileName, QStringLiteral("its loading reported something other than its routines"));
    // The probe's addresses go unused on this path; the entries get those of the copies placed in
    // this process. The probe must still have succeeded to get here.
    if (Placements > 0) {
        // the same copies as the workers make, never called here: only
        // their placements, and so their digits, count in this process
        std::vector<TPlacedRoutine> Copies;
        if (const QString Why = PlaceRoutines(FileName, Reading, Placements, &Copies); !Why.isEmpty())
            return Why;
        for (const TPlacedRoutine &Copy : Copies)
            AddWorkerEntry(Copy.Name, uint32_t(reinterpret_cast<uintptr_t>(Copy.Entry)), FileName);
        return QString();
    }
    for (size_t Index = 0; Index < Reading.Routines.size(); ++Index) {
        if (const QString Error = AddWorkerEntry(QString::fromLatin1(Reading.Routines[Index].Name), Addresses[Index],
                                                 FileName);
            !Error.isEmpty())
            return LoadRefusal(FileName, Error);
    }
    return QString();
}
