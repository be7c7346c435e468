#include "ValidationWorker.h"

#include "Session.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

int RunValidationWorker(TSession &Session, const TValidationWorkerRequest &Request)
{
    Session.SelectEntry(Request.Entry);
    SetRandomCodeState(Request.State);

    std::mutex Output;
    auto Send = [&Output](const QByteArray &Bytes) {
        const std::lock_guard<std::mutex> Lock(Output);
        std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout);
        std::fflush(stdout);
    };
    // Progress only when the suite moves on to another check: a candidate
    // caught in an endless loop falls silent, and the parent notices.
    std::atomic<bool> Running{true};
    std::thread Watcher([&] {
        int32_t Shown = -1;
        while (Running) {
            if (const int32_t Now = ValidationCheckNumber; Now != Shown) {
                Send(WorkerProgressMessage(Now));
                Shown = Now;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    TEntryValidation Result = Session.Validate();
    Running = false;
    Watcher.join();
    Result.EndState = RandomCodeState();
    Send(WorkerResultMessage(Result));
    return 0;
}
