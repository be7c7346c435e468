#include "ValidationWorker.h"

#include "Session.h"
#include "ValidationMessages.h"
#include "WorkerProcess.h"

#include <atomic>
#include <chrono>
#include <thread>

int RunValidationWorker(TSession &Session, const TValidationWorkerRequest &Request)
{
    TWorkerChannel Channel;
    Session.SelectEntry(Request.Entry);
    SetRandomCodeState(Request.State);

    // Progress only when the suite moves on to another check: a candidate
    // caught in an endless loop falls silent, and the parent notices.
    std::atomic<bool> Running{true};
    std::thread Watcher([&] {
        int32_t Shown = -1;
        uint32_t StepsShown = ValidationSteps;
        while (Running) {
            const int32_t Now = ValidationCheckNumber;
            const uint32_t Steps = ValidationSteps;
            if (Now != Shown || Steps != StepsShown) {
                Channel.Send(EncodeValidationProgress({Now}));
                Shown = Now;
                StepsShown = Steps;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    Session.Settings().DeepShare = Request.Share;
    TEntryValidation Result = Request.Share.Piece > 0 ? Session.SearchRandomShare() : Session.Validate();
    // a routine whose allocations failed may fault on what they gave it
    if (const std::optional<QString> Note = AddressSpaceNote(); !Result.Outcome.Passed() && Note)
        Result.Outcome.Error += QStringLiteral("; ") + *Note;
    Running = false;
    Watcher.join();
    Result.EndState = RandomCodeState();
    Channel.Send(EncodeValidationAnswer(ValidationAnswerOf(Result)));
    return 0;
}
