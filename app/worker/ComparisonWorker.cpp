/*
 * Runs a comparison in a worker process and gathers its rounds in the parent. The worker resolves
 * the requested entries to candidates, sends new rounds at each check and closes with an end or an
 * error. The parent decodes these messages into one record and returns it only if the worker ended
 * properly and the round count agrees.
 */
#include "ComparisonWorker.h"

#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "ComparisonCopies.h"
#include "ComparisonMessages.h"
#include "Error.h"
#include "ReportLines.h"
#include "StateWatch.h"
#include "WorkerProcess.h"

TComparedCandidate ComparedCandidate(int Index)
{
    TComparedCandidate Candidate;
    Candidate.Name = CatalogueEntryNames()[Index];
    Candidate.Entry = CandidateForIndex(Index);
    if (Index < CatalogueSize) {
        Candidate.Bytes = MovableBuiltInBytes(Index);
        return Candidate;
    }
    // a loaded routine by its own name, or a placement copy by its routine's
    const QString File = EntryOrigin(Index);
    Candidate.Bytes = MovableLoadedBytes(File, Candidate.Name.toLatin1());
    // The stem is tried only when the full name gave no bytes and differs from it. Bytes may still
    // be empty afterwards.
    if (Candidate.Bytes.isEmpty() && NameStem(Candidate.Name) != Candidate.Name)
        Candidate.Bytes = MovableLoadedBytes(File, NameStem(Candidate.Name).toLatin1());
    return Candidate;
}

int RunComparisonWorker(const TComparisonWorkerRequest &Request)
{
    // The channel is created outside the try block so that the handler can still send the error
    // through it.
    TWorkerChannel Channel;
    try {
        BuildBenchmarkText();
        Kernel::ReadPerformanceFrequency();
        // The order of the request is kept, because Settings.Baseline is a position in this list.
        std::vector<TComparedCandidate> Candidates;
        for (int Entry : Request.Entries)
            Candidates.push_back(ComparedCandidate(Entry));
        // Number of rounds already sent. With 10 sent and 20 taken, the next message holds rounds
        // 10 to 19.
        size_t Sent = 0;
        TProcessStateWatch Watch;
        TComparisonHooks Hooks;
        // A change found after a round is thrown as an error, which ends the comparison and
        // reaches the parent as the error message.
        Hooks.AfterRound = [&] {
            if (const std::optional<QString> Changed = Watch.Changes())
                throw TarveskError(Changed->toStdString());
        };
        Hooks.Checked = [&](const TComparisonRounds &Run, const TComparisonFigures &) {
            Channel.Send(EncodeComparisonRounds(Run, Sent));
            Sent = Run.Rounds.size();
        };
        const TComparisonRounds Run = RunComparisonRounds(Candidates, Request.Settings, Hooks);
        // Sends what was taken since the last check. The list may be empty, which the decoder
        // accepts, and it must precede the end, whose count includes these rounds.
        Channel.Send(EncodeComparisonRounds(Run, Sent));
        Channel.Send(EncodeComparisonEnd({int(Run.Rounds.size()), Run.Seconds}));
    } catch (const std::exception &Error) {
        Channel.Send(EncodeComparisonError(QString::fromUtf8(Error.what())));
    }
    return 0;
}

TComparisonRounds ComparisonInWorker(const QStringList &Arguments, const TComparisonWorkerRequest &Request,
                                     int AddressSpaceMiB,
                                     const std::function<void(const TComparisonRounds &)> &Checked,
                                     bool *LostFromOutside)
{
    // its standard error shown under the loaded routines' names
    const QStringList Names = CatalogueEntryNames();
    QStringList Loaded;
    for (int Index : Request.Entries)
        if (RunsInWorker(Index))
            Loaded.append(Names.value(Index));
    TWorkerProcess Worker(QStringLiteral("comparison worker"), WorkerProgram(),
                          Arguments + QStringList{EncodeComparisonRequest(Request)}, Loaded.join(QStringLiteral(", ")));
    Worker.SetAnswerLimits(WorkerIdleLimitMilliseconds, WorkerProcessorLimitMilliseconds());
    Worker.SetAddressSpaceLimit(AddressSpaceMiB);
    TComparisonRounds Run;
    QString Error;
    std::optional<TComparisonEnd> Ended;
    bool Malformed = false;
    // The handler answers true once an end, an error or a malformed message has come, and false
    // after a rounds message.
    const TWorkerEnd End = RunWorker(Worker, [&](const QJsonObject &Message) {
        if (const std::optional<QString> Failed = DecodeComparisonError(Message)) {
            Error = *Failed;
            return true;
        }
        if ((Ended = DecodeComparisonEnd(Message))) {
            Run.Seconds = Ended->Seconds;
            return true;
        }
        if (!DecodeComparisonRounds(Message, Request.Entries.size(), &Run)) {
            Malformed = true;
            return true;
        }
        if (Checked)
            Checked(Run);
        return false;
    });
    // Set before the throws below, so the caller has it even when this function raises.
    if (LostFromOutside != nullptr)
        *LostFromOutside = End.FromOutside;
    if (!End.Reason.isEmpty())
        throw TarveskError(End.Reason.toStdString());
    if (!Error.isEmpty())
        throw TarveskError(Error.toStdString());
    // The end's count must match the rounds received: an end of 30 with only 20 rounds here is
    // refused, as is a comparison with no rounds.
    if (Malformed || !Ended || size_t(Ended->Rounds) != Run.Rounds.size() || Run.Rounds.empty())
        throw TarveskError("The comparison worker answered with no comparison");
    return Run;
}
