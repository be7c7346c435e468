/*
 * Runs two worker jobs from both ends: measuring one catalogue entry, and loading an object to
 * learn its routines. On the worker's end a TWorkerChannel carries the result to the parent. On
 * the parent's end RunWorker drives a TWorkerProcess, feeds its messages to a lambda that fills
 * local variables, and returns before those are judged. A failure the worker could catch travels
 * inside its answer, while a crash, a time limit or a cancel comes back as the reason of the end.
 * The parent compares what it was told with what it knows itself before using it.
 */
#include "WorkerJobs.h"

#include "BenchmarkMessages.h"
#include "ProbeMessages.h"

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

namespace {

// Tells the parent of every finished repetition, so that a long one is
// never taken for a hung worker.
class TRepetitionReporter : public TSessionView {
public:
    explicit TRepetitionReporter(TWorkerChannel &Channel) : Channel(Channel) {}
    void RetainedResultShown(int32_t Result) override
    {
        // The message restarts the parent's idle and processor counts, so those limits apply to
        // one repetition and not to the whole benchmark.
        Channel.Send(EncodeRepetitionDone({Result}));
    }

private:
    TWorkerChannel &Channel;
};

} // namespace

int RunBenchmarkWorker(TSession &Session, int Entry)
{
    // Takes the token line from standard input, so there can be only one channel, made before the
    // session runs a routine.
    TWorkerChannel Channel;
    TRepetitionReporter Reporter(Channel);
    // The session outlives this local reporter, so both the normal and the caught path must reach
    // Detach.
    Session.Attach(&Reporter);
    try {
        Session.SelectEntry(Entry);
        Session.PrepareBenchmark();
        Channel.Send(EncodeBenchmarkAnswer({Session.MeasureBenchmark(), QString()}));
    } catch (const std::exception &Error) {
        QString Text = QString::fromUtf8(Error.what());
        // a routine whose allocations failed may fault on what they gave it
        if (const std::optional<QString> Note = AddressSpaceNote())
            Text += QStringLiteral("; ") + *Note;
        Channel.Send(EncodeBenchmarkAnswer({std::nullopt, Text}));
    }
    Session.Detach(&Reporter);
    // Zero after a caught error too: the answer already carries its text.
    return 0;
}

TBenchmarkRun BenchmarkInWorker(const QStringList &Arguments, int Entry, int AddressSpaceMiB, bool *LostFromOutside,
                                const std::function<QString()> &Cancelled)
{
    QStringList WorkerArguments = Arguments;
    WorkerArguments << EncodeBenchmarkRequest(Entry);
    TWorkerProcess Worker(QStringLiteral("benchmark worker"), WorkerProgram(), WorkerArguments,
                          CatalogueEntryNames().value(Entry));
    // With a time limit of 10 s the processor limit is 10 * 1250 + 2000 = 14500 ms between two
    // messages.
    Worker.SetAnswerLimits(WorkerIdleLimitMilliseconds, WorkerProcessorLimitMilliseconds());
    Worker.SetAddressSpaceLimit(AddressSpaceMiB);
    TBenchmarkAnswer Answer;
    bool Stopped = false;
    // Remembers that a stop was asked for, since the end's reason is only text and could not tell
    // it from a failure.
    const auto StopAsked = [&] {
        const QString Why = Cancelled ? Cancelled() : QString();
        Stopped = Stopped || !Why.isEmpty();
        return Why;
    };
    const TWorkerEnd End = RunWorker(Worker, [&](const QJsonObject &Message) {
        // the signs of life after the repetitions are no answer
        const std::optional<TBenchmarkAnswer> Decoded = DecodeBenchmarkAnswer(Message);
        if (Decoded)
            Answer = *Decoded;
        return Decoded.has_value();
    }, StopAsked);
    // Set before anything is thrown, so that the caller can read it after catching.
    if (LostFromOutside != nullptr)
        *LostFromOutside = End.FromOutside;
    // ended by the user's Stop, as a run in this process would be
    if (!End.Reason.isEmpty() && Stopped)
        throw TRunInterrupted(End.Reason.toStdString());
    if (!End.Reason.isEmpty())
        throw TarveskError(End.Reason.toStdString());
    // An empty reason means that the lambda accepted an answer, so Answer is filled from here on.
    if (!Answer.Error.isEmpty())
        throw TarveskError(Answer.Error.toStdString());
    // a record counts only at this process's counter rate, which its
    // figure is made with
    if (!Answer.Run || Answer.Run->Frequency != PerformanceFrequency)
        throw TarveskError("The benchmark worker answered with no benchmark record");
    // what the worker says it measured, checked against what it could have
    if (const TFallible<void> Possible = CheckPhysicalFloor(*Answer.Run, ProcessorClockHz()); !Possible)
        throw TarveskError(
            QStringLiteral("The benchmark worker's record is refused: %1").arg(Possible.Failure()).toStdString());
    return *Answer.Run;
}

int RunObjectProbe(const QString &FileName)
{
    // The token must be read before LoadObject, which may run code of the object.
    TWorkerChannel Channel;
    const TLoadedRoutines Loaded = LoadObject(FileName);
    if (!Loaded.Error.isEmpty()) {
        // Lines with this prefix are not shown by the parent but quoted in the reason of the end.
        std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Loaded.Error));
        return 1;
    }
    QList<TProbedRoutine> Routines;
    for (size_t Index = 0; Index < Loaded.Routines.size(); ++Index)
        Routines.append({QString::fromLatin1(Loaded.Routines[Index].Name), Loaded.Addresses[Index]});
    Channel.Send(EncodeProbeAnswer(Routines));
    return 0;
}

TFallible<void> BringInCandidates(const QString &FileName, int Placements, int AddressSpaceMiB)
{
    const TObjectReading Reading = ReadCandidateObject(FileName);
    if (!Reading.Error.isEmpty())
        return TFailure{Reading.Error};
    TWorkerProcess Probe(QStringLiteral("loading of the object"), WorkerProgram(),
                         {EncodeProbeRequest(FileName)}, FileName);
    Probe.SetAddressSpaceLimit(AddressSpaceMiB);
    // in processor time, like every limit of code from outside: a busy
    // machine refuses no object
    Probe.SetAnswerLimits(qint64(ObjectProbeSeconds) * 1000, qint64(ObjectProbeSeconds) * 1000);
    std::vector<uint32_t> Addresses;
    bool Unexpected = false;
    const TWorkerEnd End = RunWorker(Probe, [&](const QJsonObject &Message) {
        const std::optional<QList<TProbedRoutine>> Routines = DecodeProbeAnswer(Message);
        // A missing answer or a wrong count keeps the loop from starting, so Routines is read only
        // when it holds a list. For an object with f and g, an answer of f and h fails at index 1.
        Unexpected = !Routines || size_t(Routines->size()) != Reading.Routines.size();
        for (qsizetype Index = 0; !Unexpected && Index < Routines->size(); ++Index) {
            const TProbedRoutine &Routine = (*Routines)[Index];
            Unexpected = Routine.Name.toLatin1() != Reading.Routines[size_t(Index)].Name;
            Addresses.push_back(Routine.Address);
        }
        return true;
    });
    if (!End.Reason.isEmpty()) {
        QString Reason = End.Reason;
        // The prefix is "The ", the kind given to Probe and a space, 26 characters in all; change
        // them together. "The loading of the object ended with exit code 1" becomes "its loading
        // ended with exit code 1".
        if (Reason.startsWith(QLatin1String("The loading of the object ")))
            Reason = QStringLiteral("its loading ") + Reason.mid(26);
        return TFailure{LoadRefusal(FileName, Reason)};
    }
    if (Unexpected)
        return TFailure{LoadRefusal(FileName, QStringLiteral("its loading reported something other than its routines"))};
    // Addresses now has one element for each routine of Reading, in the same order.
    return AddWorkerEntries(FileName, Reading, Placements, Addresses);
}
