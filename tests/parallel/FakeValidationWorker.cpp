// Stands in for the program as a validation worker: answers as a real
// worker does, with what each entry does scripted by its number, so that
// the parent's ordering, restarts and guards can be watched.
//   entry 2: stops check 25 after 1000 codes (draws less than assumed)
//   entry 4: fails before check 25 (draws nothing), with ScriptedFailure()
//   entry 5: dies
//   entry 6: falls silent
//   others:  pass, drawing one whole check 25
// The error names the state it started from; the line is the entry's.
// When the random comparison is split, every part reports 100 calls and
// 10 cases, and parts 1 and 2 of entry 1 fail, meeting cases 7 and 5.
// With FAKE_WORKER_LOG set, each worker appends "ENTRY:PIECE" to that
// file as it starts.
#include "ParallelValidation.h"
#include "ScriptedFailure.h"
#include "ValidationChecks.h"
#include "WorkerProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    TWorkerChannel Channel;
    const auto Send = [&Channel](const QJsonObject &Message) { Channel.Send(Message); };
    const TValidationWorkerRequest Request = ParseValidationWorkerOption(Application.arguments().mid(1));
    if (Request.Entry < 0)
        return 2;
    if (const QByteArray Log = qgetenv("FAKE_WORKER_LOG"); !Log.isEmpty()) {
        QFile File(QString::fromLocal8Bit(Log));
        if (File.open(QIODevice::Append))
            File.write(QStringLiteral("%1:%2\n").arg(Request.Entry).arg(Request.Share.Piece).toLatin1());
    }
    Send(EncodeValidationProgress({1}));
    if (Request.Share.Piece > 0) {
        // a part of the random comparison alone: no check, no draw
        const bool Fails = Request.Entry == 1 && Request.Share.Piece <= 2;
        TEntryValidation Result;
        Result.Line = QStringLiteral("E%1\t?\t%2").arg(Request.Entry).arg(Fails ? QStringLiteral("Failed")
                                                                               : QStringLiteral("Passed"));
        Result.Outcome.Error = Fails ? QStringLiteral("Deep validation: part %1").arg(Request.Share.Piece)
                                     : QStringLiteral("from %1").arg(Request.State);
        Result.Outcome.Validation.Passed = !Fails;
        Result.Outcome.Validation.Deep = {{"passed", !Fails}, {"calls", 100}, {"random_cases", 10},
                                          {"signals_landed", 4}, {"seconds", 0.5}};
        if (Fails)
            Result.Outcome.Validation.Deep.insert("failure",
                                                  QJsonObject{{"random_case", Request.Share.Piece == 1 ? 7 : 5}});
        Result.EndState = Request.State;
        Send(EncodeValidationAnswer(ValidationAnswerOf(Result)));
        return 0;
    }
    if (Request.Entry == 5)
        std::abort();
    if (Request.Entry == 6) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    SetRandomCodeState(Request.State);
    const uint32_t Codes = Request.Entry == 2 ? 1000 : Request.Entry == 4 ? 0 : ReferenceCheckCodes;
    for (uint32_t Code = 0; Code < Codes; ++Code)
        NextRandomCode();
    TEntryValidation Result;
    const bool Passed = Request.Entry != 2 && Request.Entry != 4;
    Result.Line = QStringLiteral("E%1\t?\t%2").arg(Request.Entry).arg(Passed ? QStringLiteral("Passed")
                                                                               : QStringLiteral("Failed"));
    Result.Outcome.Error = QStringLiteral("from %1").arg(Request.State);
    Result.Outcome.Validation.Passed = Passed;
    Result.Outcome.Validation.FailedCheck = Passed ? 0 : Request.Entry == 2 ? ReferenceCheck : AbsentCheck;
    if (Request.Entry == 4)
        Result.Outcome.Validation.Failure = ScriptedFailure();
    // the first part searches the address classes too
    if (Request.Share.Pieces > 1)
        Result.Outcome.Validation.Deep = {{"passed", Passed}, {"calls", 100}, {"random_cases", 10},
                                          {"signals_landed", 4}, {"seconds", 0.5},
                                          {"address_classes", QJsonArray{QJsonObject{{"class", "low"}}}}};
    Result.EndState = RandomCodeState();
    // a little work, so that workers overlap and finish out of order
    std::this_thread::sleep_for(std::chrono::milliseconds(50 * (8 - Request.Entry % 8)));
    Send(EncodeValidationAnswer(ValidationAnswerOf(Result)));
    return 0;
}
