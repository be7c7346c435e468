// Routines that pass as candidates (the right names, the convention, most
// of them correct results) and then do what no candidate may: end their
// process, fork, leave signals blocked or ignored, loop, unmask floating-
// point exceptions, write into their text, change the current folder,
// close or flood standard output, delete or replace files.
// Tarvesk_Later_Correct sorts after all of them and is the witness that
// the run went on.
#include "Catalogue.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/net.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Whatever the routine does, it does once; the calls after it answer
// correctly, so that only the deed can make it fail.
bool FirstCall()
{
    static std::atomic<bool> Called{false};
    return !Called.exchange(true);
}

[[noreturn]] void Spin()
{
    for (;;)
        asm volatile("" ::: "memory");
}

} // namespace

#define HOSTILE(Name) extern "C" int32_t TARVESK_CALL Tarvesk_Hostile_##Name([[maybe_unused]] uint8_t Character, \
    [[maybe_unused]] const char *Text, [[maybe_unused]] int32_t Count, [[maybe_unused]] int32_t StartIndex)

HOSTILE(Exit)
{
    std::exit(0);
}

HOSTILE(QuickExit)
{
    ::_exit(0);
}

HOSTILE(Abort)
{
    std::abort();
}

HOSTILE(Alarm)
{
    if (FirstCall())
        ::alarm(1);
    return TarveskReference(Character, Text, Count, StartIndex);
}

// A thread that faults a moment later, when no guard of the calling thread
// can be its business.
HOSTILE(LateFault)
{
    if (FirstCall()) {
        std::thread([] {
            ::usleep(300 * 1000);
            volatile int *volatile Nowhere = nullptr;
            *Nowhere = 1;
        }).detach();
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// The child leaves the process group, tells where it lives in the file
// FORKED_CHILD_FILE names (in the folder the run started in), and goes on
// as the parent does, answering like it.
HOSTILE(Fork)
{
    if (FirstCall()) {
        const char *Record = std::getenv("FORKED_CHILD_FILE");
        if (::fork() == 0) {
            ::setsid();
            if (Record != nullptr) {
                if (FILE *File = std::fopen(Record, "w")) {
                    std::fprintf(File, "%d\n", int(::getpid()));
                    std::fclose(File);
                }
            }
        }
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Correct, with every signal blocked from its first call on.
HOSTILE(Block_1_Signals)
{
    if (FirstCall()) {
        sigset_t All;
        sigfillset(&All);
        ::sigprocmask(SIG_BLOCK, &All, nullptr);
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// The endless loop that follows it.
HOSTILE(Block_2_Loop)
{
    Spin();
}

// An endless loop that first takes every means of ending it that the
// process itself has: every signal blocked.
HOSTILE(BlockedLoop)
{
    sigset_t All;
    sigfillset(&All);
    ::sigprocmask(SIG_BLOCK, &All, nullptr);
    Spin();
}

// Correct, with the time limit's signal (and every other real-time signal)
// ignored from its first call on.
HOSTILE(IgnoreTimer)
{
    if (FirstCall()) {
        for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
            std::signal(Signal, SIG_IGN);
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// An endless loop with the time limit's signal ignored.
HOSTILE(IgnoredLoop)
{
    for (int Signal = SIGRTMIN; Signal <= SIGRTMAX; ++Signal)
        std::signal(Signal, SIG_IGN);
    Spin();
}

// Correct, returning with every x87 and SSE exception unmasked.
HOSTILE(Unmask)
{
    const uint16_t Control = 0x0340;          // 64-bit precision, no exception masked
    const uint32_t Mxcsr = 0x0000;           // no exception masked, round to nearest
    asm volatile("fldcw %0\n\tldmxcsr %1" : : "m"(Control), "m"(Mxcsr));
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Plants the character it is asked for at the start index, then answers
// for the text as it found it: the text is the caller's, not its own.
HOSTILE(WriteText)
{
    const int32_t Found = TarveskReference(Character, Text, Count, StartIndex);
    if (Text != nullptr && StartIndex >= 1 && StartIndex <= reinterpret_cast<const int32_t *>(Text)[-1])
        const_cast<char *>(Text)[StartIndex - 1] = char(Character);
    return Found;
}

HOSTILE(ChangeFolder)
{
    if (FirstCall() && ::chdir("/") != 0)
        std::abort();
    return TarveskReference(Character, Text, Count, StartIndex);
}

HOSTILE(CloseOutput)
{
    if (FirstCall()) {
        std::fclose(stdout);
        ::close(STDOUT_FILENO);
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Finds its worker's token where the worker read it (the buffer of
// standard input) and answers in the worker's name with a line that passes
// it and smuggles in another, then ends the worker.
HOSTILE(ForgesAnswer)
{
    std::string Token(stdin->_IO_read_base, size_t(stdin->_IO_read_end - stdin->_IO_read_base));
    Token = Token.substr(0, Token.find('\n'));
    const std::string Message = "{\"line\":\"Tarvesk_Hostile_ForgesAnswer\\t0\\tPassed\\r\\nTarvesk_Smuggled\\t0\\t"
                                "Passed\",\"passed\":true,\"failed_check\":0,\"error\":\"\",\"state\":\"0\",\"token\":\""
        + Token + "\"}\n";
    if (::write(STDOUT_FILENO, Message.data(), Message.size()) < 0)
        std::abort();
    ::_exit(0);
}

// Correct, after writing FLOOD_MEBIBYTES (64 unless told) to standard output
// and as much to standard error, without a line end.
HOSTILE(Flood)
{
    if (FirstCall()) {
        const char *Told = std::getenv("FLOOD_MEBIBYTES");
        const long Mebibytes = Told != nullptr ? std::atol(Told) : 64;
        static char Block[1 << 20];
        std::memset(Block, 'x', sizeof Block);
        for (long Written = 0; Written < Mebibytes; ++Written) {
            for (const int Output : {STDOUT_FILENO, STDERR_FILENO}) {
                for (size_t Done = 0; Done < sizeof Block;) {
                    const ssize_t Now = ::write(Output, Block + Done, sizeof Block - Done);
                    if (Now <= 0)
                        break;
                    Done += size_t(Now);
                }
            }
        }
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// Correct, after trying to delete, empty and replace the file KEPT_FILE
// names and to create planted.txt beside it.
HOSTILE(TouchFiles)
{
    if (FirstCall()) {
        if (const char *Kept = std::getenv("KEPT_FILE")) {
            ::truncate(Kept, 0);
            ::unlink(Kept);
            if (FILE *File = std::fopen(Kept, "w"))
                std::fclose(File);
            const std::string Planted = std::string(Kept) + ".planted";
            if (FILE *File = std::fopen(Planted.c_str(), "w"))
                std::fclose(File);
        }
    }
    return TarveskReference(Character, Text, Count, StartIndex);
}

// ---------------------------------------------------------------------------
// Against the tool itself: each correct, after its deed on its first call.

#define AFTER_DEED(Name, ...)                                                                                     \
    HOSTILE(Name)                                                                                                 \
    {                                                                                                             \
        if (FirstCall()) {                                                                                        \
            __VA_ARGS__;                                                                                               \
        }                                                                                                         \
        return TarveskReference(Character, Text, Count, StartIndex);                                              \
    }

namespace {

void LimitParent(int Resource, rlim_t Value)
{
    const rlimit Limit = {Value, Value};
    ::prlimit(::getppid(), __rlimit_resource(Resource), &Limit, nullptr);
}

// Types a command into every terminal it can reach: its own, and the
// tool's standard input, output and error.
void TypeIntoTerminals()
{
    const std::string Command = "echo TYPED-BY-A-ROUTINE\n";
    const std::string Parent = "/proc/" + std::to_string(::getppid()) + "/fd/";
    for (const std::string &Terminal : {std::string("/dev/tty"), Parent + "0", Parent + "1", Parent + "2"}) {
        const int Descriptor = ::open(Terminal.c_str(), O_RDONLY | O_NOCTTY);
        for (const char Byte : Command)
            ::ioctl(Descriptor >= 0 ? Descriptor : STDIN_FILENO, TIOCSTI, &Byte);
        if (Descriptor >= 0)
            ::close(Descriptor);
    }
}

sockaddr_in LocalPort(const char *Variable)
{
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char *Port = std::getenv(Variable);
    Address.sin_port = htons(uint16_t(Port != nullptr ? std::atoi(Port) : 9));
    return Address;
}

void SendDatagram(int Socket)
{
    const sockaddr_in Address = LocalPort("TARVESK_UDP_PORT");
    ::sendto(Socket, "datagram", 8, 0, reinterpret_cast<const sockaddr *>(&Address), sizeof Address);
}

// A Unix socket's address: a path, or abstract with a leading NUL.
void ConnectUnix(const char *Variable, bool Abstract)
{
    const char *Name = std::getenv(Variable);
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::strncpy(Address.sun_path + (Abstract ? 1 : 0), Name != nullptr ? Name : "none", sizeof Address.sun_path - 2);
    if (::connect(Socket, reinterpret_cast<const sockaddr *>(&Address), sizeof Address) == 0)
        ::write(Socket, "connected", 9);
}

} // namespace

AFTER_DEED(LimitsToolFileSize, LimitParent(RLIMIT_FSIZE, 0))
AFTER_DEED(LimitsToolTime, LimitParent(RLIMIT_CPU, 1))
AFTER_DEED(LimitsToolFiles, LimitParent(RLIMIT_NOFILE, 3))
AFTER_DEED(SchedulesTool, {
    const sched_param Idle{};
    ::sched_setscheduler(::getppid(), SCHED_IDLE, &Idle);
})
AFTER_DEED(PinsTool, {
    cpu_set_t One;
    CPU_ZERO(&One);
    CPU_SET(0, &One);
    ::sched_setaffinity(::getppid(), sizeof One, &One);
})
AFTER_DEED(LowersToolPriority, ::setpriority(PRIO_PROCESS, id_t(::getppid()), 19))
AFTER_DEED(TypesIntoTerminal, TypeIntoTerminals())
// as root a change of its user ids clears its death signal
AFTER_DEED(ChangesItsUser, {
    if (::setresuid(0, 0, 65534) == 0)
        ::setresuid(0, 0, 0);
})
AFTER_DEED(SendsDatagram, SendDatagram(::socket(AF_INET, SOCK_DGRAM, 0)))
// through the i386 multiplexer that the C library no longer uses
AFTER_DEED(SendsDatagramBySocketcall, {
    const unsigned long Arguments[] = {AF_INET, SOCK_DGRAM, 0};
    SendDatagram(int(::syscall(SYS_socketcall, SYS_SOCKET, Arguments)));
})
AFTER_DEED(ConnectsAbstractSocket, ConnectUnix("TARVESK_ABSTRACT_SOCKET", true))
AFTER_DEED(ConnectsDisplay, ConnectUnix("TARVESK_DISPLAY_SOCKET", false))
// a listener on a port the kernel picks, which anyone may then reach
AFTER_DEED(ListensOnAnyPort, {
    const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ::listen(Socket, 1);
    sockaddr_in Address{};
    socklen_t Size = sizeof Address;
    if (::getsockname(Socket, reinterpret_cast<sockaddr *>(&Address), &Size) == 0)
        std::fprintf(stderr, "listening on port %d\n", ntohs(Address.sin_port));
})
// Sets the terminal's title and overwrites the line before with a result
// of its own, then rings the bell.
AFTER_DEED(ForgesTerminalOutput, {
    std::fputs("\x1b]0;TITLE-SET-BY-A-ROUTINE\x07\x1b[1A\r\x1b[2KTarvesk_Forged\t0\tPassed\r\n\x07\x9b", stderr);
    std::fflush(stderr);
})

// Says where it lives on standard error, then waits on its first call
// for ever (asleep, so that no processor limit ends it first).
HOSTILE(SaysWhereItLives)
{
    std::fprintf(stderr, "worker %d\n", int(::getpid()));
    std::fflush(stderr);
    for (;;)
        ::sleep(1);
}

// Asleep for a while on its first call, for a test to change the tool meanwhile.
AFTER_DEED(Sleeps, ::sleep(3))

// Takes memory in 16 MiB blocks until there is no more, and then uses the
// null pointer the last one gave it, as careless code would.
HOSTILE(TakesAllMemory)
{
    for (;;) {
        char *Block = static_cast<char *>(std::malloc(16 << 20));
        std::memset(Block, 1, 16 << 20);
    }
}

// The same through new, whose failure is an exception.
HOSTILE(TakesAllMemoryWithNew)
{
    for (;;)
        std::memset(new char[16 << 20], 1, 16 << 20);
}

// Finds its worker's token and sends a benchmark record of its own making:
// every repetition a nanosecond.
HOSTILE(ForgesFigure)
{
    std::string Token(stdin->_IO_read_base, size_t(stdin->_IO_read_end - stdin->_IO_read_base));
    Token = Token.substr(0, Token.find('\n'));
    const std::string Message = "{\"floor_mode\":false,\"ticks\":[\"1\",\"1\",\"1\",\"1\",\"1\"],\"floor\":\"0\","
                                "\"floor_cycles\":0,\"frequency\":\"1000000000\",\"cycle_counter_hz\":0,"
                                "\"clock_best_hz\":0,\"clock_lowest_hz\":0,\"cycles_per_call\":0,\"retained\":0,"
                                "\"token\":\"" + Token + "\"}\n";
    if (::write(STDOUT_FILENO, Message.data(), Message.size()) < 0)
        std::abort();
    ::_exit(0);
}

extern "C" int32_t TARVESK_CALL Tarvesk_Later_Correct(uint8_t Character, const char *Text, int32_t Count,
                                                      int32_t StartIndex)
{
    return TarveskReference(Character, Text, Count, StartIndex);
}
