// Code from outside against the tool, run as a user runs it: hostile
// routines brought in with --load end only their worker, as a Failed line
// with the reason, and the run goes on and writes its block; malformed
// objects are refused before anything runs or is deleted; --json never
// replaces a file the run keeps; planted links and unusable lock files stop
// a run before it starts; more workers than processors fail no correct
// routine for its time.
#include "CandidateLoader.h"
#include "Catalogue.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <elf.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <linux/landlock.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

// Short, so that the endless loops end soon; long enough for the slowest
// check of the fixtures' plain loop (check 19, near 3 s of processor time)
// on a machine whose other work shares the processors' caches.
const QString TimeLimit = QStringLiteral("12");

struct TRun {
    int ExitCode = -1;
    QStringList Output;
    QByteArray Errors;
};

// The tool's environment for a run in Folder: no display, the short time
// limit unless told.
QProcessEnvironment ToolEnvironment(const QString &Folder, const QString &Limit = TimeLimit)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char *Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(QLatin1String(Name));
    Environment.insert(QStringLiteral("TARVESKBV_TIME_LIMIT"), Limit);
    Environment.insert(QStringLiteral("FORKED_CHILD_FILE"), Folder + QStringLiteral("/forked-child"));
    return Environment;
}

// Starts the tool in Folder, as RunIn runs it, for a test that watches it.
void StartIn(QProcess &Tool, const QString &Folder, const QStringList &Arguments)
{
    Tool.setWorkingDirectory(Folder);
    Tool.setProcessEnvironment(ToolEnvironment(Folder));
    Tool.start(QStringLiteral(TARVESKBV_PATH), Arguments);
}

// Runs Program (the tool unless told) in Folder without a display, with
// the short time limit unless told.
TRun RunIn(const QString &Folder, const QStringList &Arguments, const QString &Program = QStringLiteral(TARVESKBV_PATH),
           const QStringList &ProgramArguments = {}, const QString &Limit = TimeLimit)
{
    QProcess Process;
    Process.setWorkingDirectory(Folder);
    Process.setProcessEnvironment(ToolEnvironment(Folder, Limit));
    Process.start(Program, ProgramArguments + Arguments);
    TRun Run;
    if (!Process.waitForFinished(10 * 60 * 1000))
        Process.kill();
    Run.ExitCode = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    Run.Output = QString::fromUtf8(Process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    Run.Errors = Process.readAllStandardError();
    return Run;
}

QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

// Every file of Folder with its bytes: what a refused run must leave alone.
QMap<QString, QByteArray> Contents(const QString &Folder)
{
    QMap<QString, QByteArray> Files;
    for (const QString &Name : QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        Files.insert(Name, QFileInfo(QDir(Folder).filePath(Name)).isFile() ? Read(QDir(Folder).filePath(Name)) : QByteArray());
    return Files;
}

// This machine's result file of Kind ("Validation", "Benchmark"), as the
// usage text names it.
QString ResultFileName(const QString &Kind)
{
    QTemporaryDir Folder;
    const TRun Help = RunIn(Folder.path(), {QStringLiteral("--help")});
    const QRegularExpression Name(QStringLiteral("(Tarvesk_\\d\\S*_%1_\\S+\\.txt)").arg(Kind));
    return Name.match(Help.Output.join(u'\n')).captured(1);
}

// The candidate lines of the only block of a result file (CR LF lines, two
// header lines, the empty line at the end); empty when it is not that.
QStringList BlockLines(const QByteArray &Bytes)
{
    if (!Bytes.endsWith("\r\n\r\n") || Bytes.count("\r\n\r\n") != 1)
        return {};
    QStringList Lines = QString::fromUtf8(Bytes.chopped(4)).split(QStringLiteral("\r\n"));
    return Lines.size() < 2 ? QStringList() : Lines.mid(2);
}

// The error the run's JSON gives for Name: its validation's, or its entry
// in the failures of a benchmark run.
QString JsonError(const QString &JsonFile, const QString &Name)
{
    const QJsonObject Root = QJsonDocument::fromJson(Read(JsonFile)).object();
    for (const QJsonValue Entry : Root.value(QStringLiteral("validations")).toArray()) {
        if (Entry[QStringLiteral("name")].toString() == Name)
            return Entry[QStringLiteral("error")].toString();
    }
    for (const QJsonValue Entry : Root.value(QStringLiteral("tarvesk_failures")).toArray()) {
        if (Entry[QStringLiteral("name")].toString() == Name)
            return Entry[QStringLiteral("error")].toString();
    }
    return QStringLiteral("(no entry)");
}

// A copy of the object at From in Folder, its bytes changed by Patch.
QString PatchedCopy(const QString &From, const QString &Folder, const QString &Name,
                    const std::function<void(QByteArray &)> &Patch)
{
    QByteArray Bytes = Read(From);
    Patch(Bytes);
    const QString To = QDir(Folder).filePath(Name);
    return Write(To, Bytes) ? To : QString();
}

// Every occurrence of the name From in the object's string tables made To,
// of the same length.
std::function<void(QByteArray &)> Renaming(const QByteArray &From, const QByteArray &To)
{
    return [From, To](QByteArray &Bytes) { Bytes.replace(From, To); };
}

// The ELF header says the object has no section headers; the sections'
// bytes stay where they are, unnamed.  (A built object's bytes: aligned,
// and as long as their headers say.)
void DropSectionHeaders(QByteArray &Bytes)
{
    if (Bytes.size() < qsizetype(sizeof(Elf32_Ehdr)))
        return;
    auto *Header = reinterpret_cast<Elf32_Ehdr *>(Bytes.data());
    Header->e_shoff = 0;
    Header->e_shnum = 0;
    Header->e_shentsize = 0;
    Header->e_shstrndx = 0;
}

// ... and no dynamic segment either.
void DropSectionHeadersAndDynamicSegment(QByteArray &Bytes)
{
    DropSectionHeaders(Bytes);
    if (Bytes.size() < qsizetype(sizeof(Elf32_Ehdr)))
        return;
    const auto *Header = reinterpret_cast<const Elf32_Ehdr *>(Bytes.data());
    for (int Segment = 0; Segment < Header->e_phnum; ++Segment) {
        auto *Program = reinterpret_cast<Elf32_Phdr *>(Bytes.data() + Header->e_phoff + Segment * Header->e_phentsize);
        if (Program->p_type == PT_DYNAMIC)
            Program->p_type = PT_NULL;
    }
}

// A file of Size bytes that takes no room.
QString SparseFile(const QString &Folder, qint64 Size)
{
    const QString Path = QDir(Folder).filePath(QStringLiteral("sparse-%1.so").arg(Size));
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.resize(Size) ? Path : QString();
}

QString Fifo(const QString &Folder)
{
    const QString Path = QDir(Folder).filePath(QStringLiteral("fifo.so"));
    return ::mkfifo(QFile::encodeName(Path).constData(), 0600) == 0 ? Path : QString();
}

// Runs Arguments as the user nobody where this test may: as root, through
// runuser or setpriv.  Empty when neither can.
QStringList AsNobody(const QStringList &Arguments)
{
    if (::geteuid() != 0)
        return {};
    for (const QStringList &Prefix : {QStringList{"runuser", "-u", "nobody", "--"},
                                      QStringList{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"}}) {
        QProcess Probe;
        Probe.start(Prefix.front(), Prefix.mid(1) + QStringList{"true"});
        if (Probe.waitForFinished(10000) && Probe.exitStatus() == QProcess::NormalExit && Probe.exitCode() == 0)
            return Prefix + Arguments;
    }
    return {};
}

bool RunsAsNobody(const QStringList &Arguments)
{
    const QStringList Command = AsNobody(Arguments);
    if (Command.isEmpty())
        return false;
    QProcess Process;
    Process.start(Command.front(), Command.mid(1));
    return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
}

// Every permission for every user.
const QFile::Permissions Everyone = QFile::Permissions(0x7777);

// A folder that the user nobody may reach, under a fresh temporary one.
QString OpenFolder(const QTemporaryDir &Base, const QString &Name, QFile::Permissions Permissions)
{
    QFile::setPermissions(Base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString Path = QDir(Base.path()).filePath(Name);
    QDir().mkdir(Path);
    QFile::setPermissions(Path, Permissions);
    return Path;
}

const QString FastBuiltIn = QStringLiteral("^Tarvesk_WEV_PAS_1_a$");

// A listening Unix stream socket that never blocks: at a path, or abstract
// (Name without the leading NUL).  -1 when it cannot be made.
int UnixListener(const QByteArray &Name, bool Abstract)
{
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    std::memcpy(Address.sun_path + (Abstract ? 1 : 0), Name.constData(),
                std::min<size_t>(size_t(Name.size()), sizeof Address.sun_path - 2));
    if (::bind(Socket, reinterpret_cast<const sockaddr *>(&Address), sizeof Address) != 0 || ::listen(Socket, 4) != 0)
        return -1;
    return Socket;
}

// A process that has ended but that its parent has not waited for.
bool IsZombie(pid_t Pid)
{
    QFile Stat(QStringLiteral("/proc/%1/stat").arg(Pid));
    if (!Stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray Line = Stat.readAll();
    const qsizetype Close = Line.lastIndexOf(')');
    return Close >= 0 && Line.mid(Close + 2, 1) == "Z";
}

} // namespace

class IsolationTest : public QObject {
    Q_OBJECT

private slots:
    void hostileRoutine_data()
    {
        QTest::addColumn<QString>("Mode");
        // the hostile routines of the row, in catalogue order, and a part of
        // each one's reason
        QTest::addColumn<QStringList>("Routines");
        QTest::addColumn<QStringList>("Reasons");
        struct TCase {
            const char *Tag;
            QStringList Routines;
            QStringList Reasons;
            QString BenchmarkReason;    // where -B says it otherwise
        };
        const QString NoResult = QStringLiteral("ended without a result (exit code 0)");
        const QString Tampered = QStringLiteral("blocked, ignored or replaced the signals of the fault guard");
        const QString NoAnswer = QStringLiteral("s of processor time without an answer");
        const QString BadCall = QStringLiteral("ended by a signal: 31");
        const QList<TCase> Cases = {
            {"exit", {"Exit"}, {NoResult}, {}},
            {"_exit", {"QuickExit"}, {NoResult}, {}},
            {"abort", {"Abort"}, {"ended by a signal: 6"}, {}},
            {"alarm", {"Alarm"}, {"ended by a signal: 14"}, {}},
            {"thread_faults_later", {"LateFault"}, {"ended by a signal: 11"}, {}},
            {"fork", {"Fork"}, {"ended by a signal: 31"}, {}},
            // the loop after it fails within the limit, not after the worker's
            {"blocks_signals_then_loop", {"Block_1_Signals", "Block_2_Loop"},
             {Tampered, "did not finish within " + TimeLimit + " s"}, {}},
            {"loop_with_signals_blocked", {"BlockedLoop"}, {NoAnswer}, {}},
            {"ignores_timer", {"IgnoreTimer"}, {Tampered}, {}},
            {"loop_with_timer_ignored", {"IgnoredLoop"}, {NoAnswer}, {}},
            {"unmasks_exceptions", {"Unmask"}, {"left the x87 control word or MXCSR changed"}, {}},
            // the 25 checks see the wrong results, the benchmark the text
            {"writes_its_text", {"WriteText"}, {"ValidateFunction: "}, "wrote into the benchmark text"},
            {"changes_folder", {"ChangeFolder"}, {"changed the current folder"}, {}},
            {"closes_output", {"CloseOutput"}, {NoResult}, {}},
            // with its worker's token, for a line of its choice
            {"forges_its_answer", {"ForgesAnswer"}, {"answered with a line that is not its entry's"},
             "answered with no benchmark record"},
            // against the tool's own limits, scheduling and identity: each
            // a system call that ends its worker
            {"limits_file_size", {"LimitsToolFileSize"}, {BadCall}, {}},
            {"limits_time", {"LimitsToolTime"}, {BadCall}, {}},
            {"limits_files", {"LimitsToolFiles"}, {BadCall}, {}},
            {"schedules_tool", {"SchedulesTool"}, {BadCall}, {}},
            {"pins_tool", {"PinsTool"}, {BadCall}, {}},
            {"lowers_priority", {"LowersToolPriority"}, {BadCall}, {}},
            {"changes_user", {"ChangesItsUser"}, {BadCall}, {}},
            {"listens_on_any_port", {"ListensOnAnyPort"}, {BadCall}, {}},
        };
        for (const QString Mode : {"-V", "-B"}) {
            for (const TCase &Case : Cases) {
                QStringList Routines, Reasons = Case.Reasons;
                for (const QString &Routine : Case.Routines)
                    Routines.append(QStringLiteral("Tarvesk_Hostile_") + Routine);
                if (Mode == QLatin1String("-B") && !Case.BenchmarkReason.isEmpty())
                    Reasons = {Case.BenchmarkReason};
                QTest::addRow("%s %s", qPrintable(Mode), Case.Tag) << Mode << Routines << Reasons;
            }
        }
    }

    void hostileRoutine()
    {
        QFETCH(QString, Mode);
        QFETCH(QStringList, Routines);
        QFETCH(QStringList, Reasons);
        QTemporaryDir Folder;
        const QString Witness = QStringLiteral("Tarvesk_Later_Correct");
        const TRun Run = RunIn(Folder.path(), {Mode, "--load", HOSTILE_PATH, "--filter",
                                               "^(" + Routines.join(u'|') + "|" + Witness + ")$", "--json", "run.json"});
        // nobody from outside ended a worker: the run is a real one, with its block
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        const QString ResultFile = QDir(Folder.path()).filePath(
            ResultFileName(Mode == QLatin1String("-V") ? QStringLiteral("Validation") : QStringLiteral("Benchmark")));
        QStringList Lines = BlockLines(Read(ResultFile));
        QCOMPARE(Lines.size(), Routines.size() + 1);
        // the lines that went to standard output after the routine's are
        // there; a benchmark report is sorted by figure, failures last
        QStringList Shown = Run.Output;
        if (Mode == QLatin1String("-B")) {
            Lines.sort();
            Shown.sort();
        }
        QCOMPARE(Shown, Lines);
        for (qsizetype Index = 0; Index < Routines.size(); ++Index) {
            const QStringList Fields = Lines[Index].split(u'\t');
            QCOMPARE(Fields[0], Routines[Index]);
            QCOMPARE(Fields[2], QStringLiteral("Failed"));
            const QString Error = JsonError(Folder.filePath("run.json"), Routines[Index]);
            QVERIFY2(Error.contains(Reasons[Index]), qPrintable(Routines[Index] + ": " + Error));
        }
        // the run went on: the routine after them is measured or passes
        const QStringList Last = Lines.back().split(u'\t');
        QCOMPARE(Last[0], Witness);
        if (Mode == QLatin1String("-V"))
            QCOMPARE(Last[2], QStringLiteral("Passed"));
        else
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+$")).match(Last[2]).hasMatch(), qPrintable(Lines.back()));
        // what a routine forked does not live on
        if (const QByteArray Child = Read(Folder.filePath("forked-child")).trimmed(); !Child.isEmpty()) {
            const pid_t Pid = pid_t(Child.toInt());
            QTRY_VERIFY_WITH_TIMEOUT(::kill(Pid, 0) != 0, 5000);
        }
    }

    void routineCannotTouchFiles()
    {
        // a worker reads and computes, and writes only to its parent
        if (::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) < 1)
            QSKIP("the kernel has no Landlock: a worker may write to the files of its user");
        QTemporaryDir Folder;
        const QString Kept = Folder.filePath("kept.txt");
        QVERIFY(Write(Kept, "the user's\r\n"));
        qputenv("KEPT_FILE", QFile::encodeName(Kept));
        const TRun Run = RunIn(Folder.path(), {"-V", "--load", HOSTILE_PATH, "--filter", "TouchFiles"});
        qunsetenv("KEPT_FILE");
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), 1);
        QVERIFY(Run.Output[0].startsWith("Tarvesk_Hostile_TouchFiles\t"));
        QCOMPARE(Read(Kept), QByteArray("the user's\r\n"));
        QVERIFY(!QFileInfo::exists(Kept + ".planted"));
    }

    void routineFloodsItsOutput()
    {
        // A gibibyte on standard output without a line end and another on
        // standard error: with the tool's address space bounded, keeping
        // either would end the run.
        QTemporaryDir Folder;
        qputenv("FLOOD_MEBIBYTES", "1024");
        rlimit Before;
        QVERIFY(::getrlimit(RLIMIT_AS, &Before) == 0);
        rlimit Bounded = Before;
        Bounded.rlim_cur = std::min<rlim_t>(Before.rlim_max, rlim_t(768) << 20);
        QVERIFY(::setrlimit(RLIMIT_AS, &Bounded) == 0);
        const TRun Run = RunIn(Folder.path(), {"-V", "--load", HOSTILE_PATH, "--filter", "Flood|Later", "--json", "run.json"});
        QVERIFY(::setrlimit(RLIMIT_AS, &Before) == 0);
        qunsetenv("FLOOD_MEBIBYTES");
        QVERIFY2(Run.ExitCode == 0, Run.Errors.right(2000).constData());
        QCOMPARE(Run.Output.size(), 2);
        QVERIFY(Run.Output[0].startsWith("Tarvesk_Hostile_Flood\t"));
        QVERIFY2(Run.Output[1].startsWith("Tarvesk_Later_Correct\t") && Run.Output[1].endsWith("\tPassed"),
                 qPrintable(Run.Output[1] + ": " + JsonError(Folder.filePath("run.json"), "Tarvesk_Later_Correct")));
        QCOMPARE(BlockLines(Read(Folder.filePath(ResultFileName("Validation")))), Run.Output);
    }

    void malformedObject_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("constructor faults") << "faults" << "its loading was ended by a signal: 11";
        QTest::newRow("constructor calls exit(0)") << "exits" << "its loading ended without a result (exit code 0)";
        QTest::newRow("constructor loops") << "loops" << "its loading ran for 10 s of processor time";
        // Regression: the tool died of SIGXFSZ with no line and no block.
        QTest::newRow("constructor limits the tool") << "limits" << "its loading was ended by a signal: 31";
        QTest::newRow("FIFO") << "fifo" << "not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero" << "not a regular file";
        QTest::newRow("over the size limit") << "large" << "the file is larger than 256 MiB";
        QTest::newRow("beyond 4 GiB") << "huge" << "the file is larger than 256 MiB";
        QTest::newRow("name with a TAB") << "tab" << "the routine name \"Tarvesk_Forged_\\x09_Tab\" is not Tarvesk_ followed by";
        QTest::newRow("name with a LF") << "newline" << "the routine name \"Tarvesk_Forged_\\x0A_Newline\" is not Tarvesk_ followed by";
        QTest::newRow("name twice in the file") << "twice" << "Tarvesk_Twice_A is defined twice in the file";
        QTest::newRow("no section headers, no dynamic segment") << "headless"
            << "it has no section headers, and its dynamic segment names no readable symbol table";
    }

    void malformedObject()
    {
        QFETCH(QString, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir Folder, Objects;
        const QMap<QString, QString> Built = {{"faults", CONSTRUCTOR_FAULTS_PATH}, {"exits", CONSTRUCTOR_EXITS_PATH},
                                              {"loops", CONSTRUCTOR_LOOPS_PATH}, {"limits", CONSTRUCTOR_LIMITS_TOOL_PATH}};
        QString Object = Built.value(Kind, Kind.startsWith(u'/') ? Kind : QString());
        if (Kind == QLatin1String("fifo"))
            Object = Fifo(Objects.path());
        else if (Kind == QLatin1String("large"))
            Object = SparseFile(Objects.path(), LoadedObjectSizeLimit + 1);
        else if (Kind == QLatin1String("huge"))
            Object = SparseFile(Objects.path(), 5LL << 30);
        else if (Kind == QLatin1String("tab"))
            Object = PatchedCopy(FORGED_NAMES_PATH, Objects.path(), "tab.so", Renaming("_Q_Tab", "_\t_Tab"));
        else if (Kind == QLatin1String("newline"))
            Object = PatchedCopy(FORGED_NAMES_PATH, Objects.path(), "lf.so", Renaming("_Q_Newline", "_\n_Newline"));
        else if (Kind == QLatin1String("twice"))
            Object = PatchedCopy(FORGED_NAMES_PATH, Objects.path(), "twice.so", Renaming("Tarvesk_Twice_B", "Tarvesk_Twice_A"));
        else if (Kind == QLatin1String("headless"))
            Object = PatchedCopy(PLAIN_GNU_HASH_PATH, Objects.path(), "headless.so", DropSectionHeadersAndDynamicSegment);
        QVERIFY(!Object.isEmpty());

        // with -C: a refusal deletes nothing either
        QVERIFY(Write(QDir(Folder.path()).filePath(ResultFileName("Validation")), "kept\r\n"));
        QVERIFY(Write(QDir(Folder.path()).filePath(ResultFileName("Benchmark")), "kept too\r\n"));
        const QMap<QString, QByteArray> Before = Contents(Folder.path());
        const TRun Run = RunIn(Folder.path(), {"-C", "-V", "--load", Object, "--filter", FastBuiltIn});
        QCOMPARE(Run.ExitCode, 2);
        QVERIFY2(Run.Errors.contains(("--load \"" + Object + "\": " + Reason).toUtf8()), Run.Errors.constData());
        QVERIFY(Run.Output.isEmpty());
        QCOMPARE(Contents(Folder.path()), Before);
    }

    void objectWithoutSectionHeaders_data()
    {
        QTest::addColumn<QString>("Object");
        QTest::newRow("GNU hash table") << PLAIN_GNU_HASH_PATH;
        QTest::newRow("SysV hash table") << PLAIN_SYSV_HASH_PATH;
    }

    void objectWithoutSectionHeaders()
    {
        // read through its dynamic segment, as the dynamic loader reads it
        QFETCH(QString, Object);
        QTemporaryDir Folder;
        const QString Headless = PatchedCopy(Object, Folder.path(), "headless.so", DropSectionHeaders);
        QByteArray Bytes = Read(Headless);
        QVERIFY(Bytes.size() > qsizetype(sizeof(Elf32_Ehdr)));
        QCOMPARE(int(reinterpret_cast<const Elf32_Ehdr *>(Bytes.data())->e_shnum), 0);
        const TRun Run = RunIn(Folder.path(), {"-V", "--load", Headless, "--filter", "Plain"});
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Tarvesk_Plain_Correct\t[0-9A-F]\tPassed$")).match(Run.Output[0]).hasMatch(),
                 qPrintable(Run.Output[0]));
    }

    void jsonNeverReplaces_data()
    {
        QTest::addColumn<QString>("Target");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("the validation result file") << "validation" << "it is the validation result file";
        QTest::newRow("a link to it") << "link" << "it is the validation result file";
        QTest::newRow("its lock file") << "lock" << "it is the lock or a temporary file of the validation result file";
        QTest::newRow("the benchmark result file to be") << "benchmark" << "it is the benchmark result file";
        QTest::newRow("a loaded object") << "object" << "it is a loaded object";
        QTest::newRow("a FIFO") << "fifo" << "it is not a regular file";
    }

    void jsonNeverReplaces()
    {
        QFETCH(QString, Target);
        QFETCH(QString, Reason);
        QTemporaryDir Folder;
        const QString Validation = ResultFileName("Validation");
        QVERIFY(Write(Folder.filePath(Validation), "an earlier block\r\n\r\n"));
        QVERIFY(QFile::copy(PLAIN_GNU_HASH_PATH, Folder.filePath("plain.so")));
        QString Json = Target == QLatin1String("validation") ? Validation
                     : Target == QLatin1String("lock")       ? "." + Validation + ".lock"
                     : Target == QLatin1String("benchmark")  ? ResultFileName("Benchmark")
                     : Target == QLatin1String("object")     ? QStringLiteral("plain.so")
                                                             : QStringLiteral("out.json");
        if (Target == QLatin1String("link"))
            QVERIFY(QFile::link(Validation, Folder.filePath(Json)));
        if (Target == QLatin1String("lock"))
            QVERIFY(Write(Folder.filePath(Json), QByteArray()));
        if (Target == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(Folder.filePath(Json)).constData(), 0600), 0);
        const QMap<QString, QByteArray> Before = Contents(Folder.path());
        const TRun Run = RunIn(Folder.path(), {"-V", "--load", "plain.so", "--filter", FastBuiltIn, "--json", Json});
        QCOMPARE(Run.ExitCode, 2);
        QVERIFY2(Run.Errors.contains(("--json \"" + Json + "\" cannot be written: " + Reason).toUtf8()),
                 Run.Errors.constData());
        QVERIFY(Run.Output.isEmpty());
        QCOMPARE(Contents(Folder.path()), Before);
    }

    void plantedLink()
    {
        // A result-file link of another user in a sticky folder that
        // everyone may write to leads where that user chose: refused, and
        // nothing is created or written at its target.
        QTemporaryDir Base;
        const QString Shared = OpenFolder(Base, "shared", Everyone);
        QVERIFY(::chmod(QFile::encodeName(Shared).constData(), 01777) == 0);
        const QString Secret = OpenFolder(Base, "secret", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString Target = QDir(Secret).filePath("planted.txt");
        const QString Link = QDir(Shared).filePath(ResultFileName("Validation"));
        if (!RunsAsNobody({"ln", "-s", Target, Link}))
            QSKIP("the link must be made by another user: this needs root and runuser or setpriv");
        struct stat Planted;
        QVERIFY(::lstat(QFile::encodeName(Link).constData(), &Planted) == 0);
        QVERIFY(S_ISLNK(Planted.st_mode) && Planted.st_uid != ::geteuid());

        const TRun Run = RunIn(Shared, {"-V", "--filter", FastBuiltIn});
        QVERIFY(Run.ExitCode != 0);
        QVERIFY2(Run.Errors.contains("It is a link of another user in a folder that everyone may write to"),
                 Run.Errors.constData());
        QVERIFY(Run.Output.isEmpty());
        QVERIFY(!QFileInfo::exists(Target));
    }

    void unusableLockFile_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("a folder") << "folder" << "Is a directory";
        QTest::newRow("a link") << "link" << "Too many levels of symbolic links";
        QTest::newRow("another user's unreadable file") << "foreign" << "Permission denied";
    }

    void unusableLockFile()
    {
        // found before the run, not when its block is to be written
        QFETCH(QString, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir Base;
        const QString Folder = OpenFolder(Base, "run", Everyone);
        const QString Lock = QDir(Folder).filePath("." + ResultFileName("Validation") + ".lock");
        QStringList Tool = {TARVESKBV_PATH};
        if (Kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(Lock));
        } else if (Kind == QLatin1String("link")) {
            QVERIFY(QFile::link(QDir(Base.path()).filePath("elsewhere"), Lock));
        } else {
            QVERIFY(Write(Lock, QByteArray()));
            QVERIFY(QFile::setPermissions(Lock, QFile::ReadOwner | QFile::WriteOwner));
            // the lock is this user's; the run is another's
            Tool = AsNobody(Tool);
            if (Tool.isEmpty())
                QSKIP("the run must be another user's: this needs root and runuser or setpriv");
        }
        const TRun Run = RunIn(Folder, {"-V", "--filter", FastBuiltIn}, Tool.front(), Tool.mid(1));
        QVERIFY(Run.ExitCode != 0);
        QVERIFY2(Run.Errors.contains(Reason.toUtf8()), Run.Errors.constData());
        QVERIFY(Run.Output.isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(Folder).filePath(ResultFileName("Validation"))));
    }

    void moreJobsThanProcessors()
    {
        // 24 workers on one processor: each waits for it most of the time,
        // which counts against no limit.  The slowest of these routines
        // takes over 6 s of processor time for check 19 alone, so that a
        // limit in wall time would fail it many times over; 30 s leaves room
        // for what sharing the processor's caches costs in processor time.
        const QString Taskset = QStandardPaths::findExecutable("taskset");
        if (Taskset.isEmpty())
            QSKIP("taskset (util-linux) is not installed");
        cpu_set_t Allowed;
        CPU_ZERO(&Allowed);
        QVERIFY(::sched_getaffinity(0, sizeof Allowed, &Allowed) == 0);
        int Processor = 0;
        while (!CPU_ISSET(Processor, &Allowed))
            ++Processor;
        QStringList Names;
        for (int Index = 0; Index < 24; ++Index)
            Names.append(QString::fromLatin1(Catalogue[Index].Name));
        QTemporaryDir Folder;
        const TRun Run = RunIn(Folder.path(), {"-V", "--jobs", "24", "--filter", "^(" + Names.join(u'|') + ")$",
                                               "--json", "run.json"},
                               Taskset, {"-c", QString::number(Processor), TARVESKBV_PATH}, QStringLiteral("30"));
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), Names.size());
        for (qsizetype Index = 0; Index < Names.size(); ++Index)
            QVERIFY2(Run.Output[Index].startsWith(Names[Index] + u'\t') && Run.Output[Index].endsWith("\tPassed"),
                     qPrintable(Run.Output[Index] + ": " + JsonError(Folder.filePath("run.json"), Names[Index])));
    }

    void routineReachesNoSocket()
    {
        // Listeners of every kind a routine tried to reach: a UDP port, an
        // abstract Unix socket, and a path socket standing for an X server
        // that lets anyone in.  Nothing arrives, and the run goes on.
        QTemporaryDir Folder;
        const int Datagrams = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in Local{};
        Local.sin_family = AF_INET;
        Local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t Size = sizeof Local;
        QVERIFY(::bind(Datagrams, reinterpret_cast<sockaddr *>(&Local), sizeof Local) == 0);
        QVERIFY(::getsockname(Datagrams, reinterpret_cast<sockaddr *>(&Local), &Size) == 0);
        const QByteArray Abstract = "tarvesk-isolation-" + QByteArray::number(::getpid());
        const QByteArray Display = QFile::encodeName(Folder.filePath("X0"));
        const int AbstractListener = UnixListener(Abstract, true);
        const int DisplayListener = UnixListener(Display, false);
        QVERIFY(AbstractListener >= 0 && DisplayListener >= 0);
        qputenv("TARVESK_UDP_PORT", QByteArray::number(ntohs(Local.sin_port)));
        qputenv("TARVESK_ABSTRACT_SOCKET", Abstract);
        qputenv("TARVESK_DISPLAY_SOCKET", Display);
        const QStringList Routines = {"Tarvesk_Hostile_ConnectsAbstractSocket", "Tarvesk_Hostile_ConnectsDisplay",
                                      "Tarvesk_Hostile_SendsDatagram", "Tarvesk_Hostile_SendsDatagramBySocketcall"};
        const TRun Run = RunIn(Folder.path(), {"-V", "--load", HOSTILE_PATH, "--filter",
                                               "^(" + Routines.join(u'|') + "|Tarvesk_Later_Correct)$", "--json", "run.json"});
        for (const char *Name : {"TARVESK_UDP_PORT", "TARVESK_ABSTRACT_SOCKET", "TARVESK_DISPLAY_SOCKET"})
            qunsetenv(Name);
        char Byte;
        QCOMPARE(::recv(Datagrams, &Byte, 1, MSG_DONTWAIT), -1);
        QCOMPARE(::accept4(AbstractListener, nullptr, nullptr, SOCK_NONBLOCK), -1);
        QCOMPARE(::accept4(DisplayListener, nullptr, nullptr, SOCK_NONBLOCK), -1);
        for (const int Socket : {Datagrams, AbstractListener, DisplayListener})
            ::close(Socket);
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), Routines.size() + 1);
        for (qsizetype Index = 0; Index < Routines.size(); ++Index) {
            QCOMPARE(Run.Output[Index], Routines[Index] + QStringLiteral("\t") + Run.Output[Index].split(u'\t')[1]
                                            + QStringLiteral("\tFailed"));
            QVERIFY(JsonError(Folder.filePath("run.json"), Routines[Index]).contains("ended by a signal: 31"));
        }
        QVERIFY(Run.Output.back().startsWith("Tarvesk_Later_Correct\t") && Run.Output.back().endsWith("\tPassed"));
    }

    void routineTypesIntoNoTerminal()
    {
        // The tool runs on a terminal of its own making, as in a shell; a
        // routine pushes a command into every terminal it can reach.
        // Nothing waits to be read afterwards, and nothing was echoed.
        const int Terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(Terminal >= 0 && ::grantpt(Terminal) == 0 && ::unlockpt(Terminal) == 0);
        const QByteArray Side = ::ptsname(Terminal);
        QTemporaryDir Folder;
        QProcess Tool;
        Tool.setChildProcessModifier([Side] {
            ::setsid();
            const int Own = ::open(Side.constData(), O_RDWR);
            ::ioctl(Own, TIOCSCTTY, 0);
            ::dup2(Own, STDIN_FILENO);
        });
        StartIn(Tool, Folder.path(), {"-V", "--load", HOSTILE_PATH, "--filter", "TypesIntoTerminal|Later"});
        QVERIFY(Tool.waitForFinished(5 * 60 * 1000));
        QCOMPARE(Tool.exitCode(), 0);
        const QStringList Output = QString::fromUtf8(Tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(Output.size(), 2);
        QVERIFY(Output.back().endsWith("\tPassed"));
        // what was typed would wait in the terminal's input, echoed to its master
        const int Reader = ::open(Side.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        termios Settings;
        QVERIFY(::tcgetattr(Reader, &Settings) == 0);
        cfmakeraw(&Settings);
        QVERIFY(::tcsetattr(Reader, TCSANOW, &Settings) == 0);
        char Typed[256];
        QCOMPARE(::read(Reader, Typed, sizeof Typed), -1);
        ::fcntl(Terminal, F_SETFL, O_NONBLOCK);
        const ssize_t Echoed = ::read(Terminal, Typed, sizeof Typed);
        QVERIFY2(Echoed <= 0 || !QByteArray(Typed, int(Echoed)).contains("TYPED"), Typed);
        ::close(Reader);
        ::close(Terminal);
    }

    void workerDiesWithTheTool()
    {
        // The tool is killed while a worker waits; the worker goes with it.
        QTemporaryDir Folder;
        QProcess Tool;
        StartIn(Tool, Folder.path(), {"-V", "--load", HOSTILE_PATH, "--filter", "SaysWhereItLives"});
        QRegularExpressionMatch Said;
        QByteArray Errors;
        QTRY_VERIFY_WITH_TIMEOUT((Errors += Tool.readAllStandardError(),
                                  Said = QRegularExpression("Tarvesk_Hostile_SaysWhereItLives: worker (\\d+)\n")
                                             .match(QString::fromUtf8(Errors)))
                                     .hasMatch(),
                                 60000);
        const pid_t Worker = pid_t(Said.captured(1).toInt());
        QVERIFY(::kill(Worker, 0) == 0);
        Tool.kill();
        QVERIFY(Tool.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(Worker, 0) != 0 || IsZombie(Worker), 5000);
    }

    void toolChecksItsOwnLimits()
    {
        // Had a worker changed the tool's limits from outside (on a kernel
        // without the filter), the run ends, naming the candidate: this
        // test does it while the routine sleeps.
        QTemporaryDir Folder;
        QProcess Tool;
        // one candidate after the other, so that the later one has not started
        StartIn(Tool, Folder.path(), {"-V", "--jobs", "1", "--load", HOSTILE_PATH, "--filter", "Sleeps|Later"});
        QVERIFY(Tool.waitForStarted());
        QTest::qWait(1500);
        const rlimit NoCore = {0, 0};
        QVERIFY(::prlimit(pid_t(Tool.processId()), RLIMIT_CORE, &NoCore, nullptr) == 0);
        QVERIFY(Tool.waitForFinished(5 * 60 * 1000));
        const QByteArray Errors = Tool.readAllStandardError();
        QCOMPARE(Tool.exitCode(), 3);
        QVERIFY2(Errors.contains("while the validation worker of Tarvesk_Hostile_Sleeps ran, this program's own limits "
                                 "or scheduling were changed (RLIMIT_CORE 0 / 0"),
                 Errors.constData());
        // no later candidate ran
        QVERIFY(!Tool.readAllStandardOutput().contains("Tarvesk_Later_Correct"));
    }

    void forgedTerminalOutput()
    {
        // A routine's escape sequences reach standard error escaped, on a
        // line under its name; no control byte but the line ends gets
        // through.  Its outcome and the witness's are marked as reported
        // by their workers; the built-in's is not.
        QTemporaryDir Folder;
        // one candidate after the other: the built-in in this process, not in a worker
        const TRun Run = RunIn(Folder.path(), {"-V", "--jobs", "1", "--load", HOSTILE_PATH, "--filter",
                                               "ForgesTerminalOutput|Later|" + FastBuiltIn, "--json", "run.json"});
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), 3);
        QVERIFY(Run.Output[1].startsWith("Tarvesk_Hostile_ForgesTerminalOutput\t") && Run.Output[1].endsWith("\tPassed"));
        QVERIFY2(std::none_of(Run.Errors.begin(), Run.Errors.end(),
                              [](char Byte) { return (uchar(Byte) < 0x20 && Byte != '\n') || Byte == 0x7F; }),
                 Run.Errors.toHex().constData());
        QVERIFY2(Run.Errors.contains("Tarvesk_Hostile_ForgesTerminalOutput: \\x1B]0;TITLE-SET-BY-A-ROUTINE\\x07\\x1B[1A"
                                     "\\x0D\\x1B[2KTarvesk_Forged\\x090\\x09Passed\n"),
                 Run.Errors.constData());
        QVERIFY2(Run.Errors.contains("Tarvesk_Hostile_ForgesTerminalOutput: \\x07\\x9B\n"), Run.Errors.constData());
        QMap<QString, bool> SelfReported;
        for (const QJsonValue Entry : QJsonDocument::fromJson(Read(Folder.filePath("run.json")))["validations"].toArray())
            SelfReported.insert(Entry["name"].toString(), Entry["self_reported"].toBool());
        QCOMPARE(SelfReported.value("Tarvesk_Hostile_ForgesTerminalOutput"), true);
        QCOMPARE(SelfReported.value("Tarvesk_Later_Correct"), true);
        QCOMPARE(SelfReported.value(QString(FastBuiltIn).remove(u'^').remove(u'$'), true), false);
    }

    void addressSpaceLimit_data()
    {
        QTest::addColumn<QString>("Routine");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("malloc until it fails") << "TakesAllMemory"
                                               << "the worker's address space reached its limit of 256 MiB";
        QTest::newRow("new until it fails") << "TakesAllMemoryWithNew"
                                            << "the worker's address space is used up: it may use 256 MiB";
    }

    void addressSpaceLimit()
    {
        // a Failed line naming the limit, and the run goes on
        QFETCH(QString, Routine);
        QFETCH(QString, Reason);
        QTemporaryDir Folder;
        const TRun Run = RunIn(Folder.path(), {"-V", "--worker-memory", "256", "--load", HOSTILE_PATH, "--filter",
                                               Routine + "$|Later", "--json", "run.json"});
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), 2);
        QVERIFY(Run.Output[0].endsWith("\tFailed"));
        const QString Error = JsonError(Folder.filePath("run.json"), "Tarvesk_Hostile_" + Routine);
        QVERIFY2(Error.contains(Reason) && Error.contains("--worker-memory MIB raises"), qPrintable(Error));
        QVERIFY(Run.Output[1].startsWith("Tarvesk_Later_Correct\t") && Run.Output[1].endsWith("\tPassed"));
    }

    void forgedFigure()
    {
        // A routine that found its token reports a figure no machine could
        // measure: refused as Failed, with the reason; the witness's figure
        // stands, marked as its worker's report.
        QTemporaryDir Folder;
        const TRun Run = RunIn(Folder.path(), {"-B", "--load", HOSTILE_PATH, "--filter", "ForgesFigure|Later",
                                               "--json", "run.json"});
        QVERIFY2(Run.ExitCode == 0, Run.Errors.constData());
        QCOMPARE(Run.Output.size(), 2);
        QVERIFY2(QRegularExpression("^Tarvesk_Hostile_ForgesFigure\t.\tFailed\t9999$")
                     .match(Run.Output.filter("ForgesFigure").value(0)).hasMatch(),
                 qPrintable(Run.Output.join(u'|')));
        const QString Error = JsonError(Folder.filePath("run.json"), "Tarvesk_Hostile_ForgesFigure");
        QVERIFY2(Error.contains("below the physical floor of the workload"), qPrintable(Error));
        const QJsonDocument Json = QJsonDocument::fromJson(Read(Folder.filePath("run.json")));
        QCOMPARE(Json["tarvesk_failures"][0]["tarvesk_self_reported"].toBool(), true);
        QCOMPARE(Json["benchmarks"][0]["name"].toString(), QStringLiteral("Tarvesk_Later_Correct"));
        QCOMPARE(Json["benchmarks"][0]["tarvesk_self_reported"].toBool(), true);
    }

    void pathologicalFilter_data()
    {
        QTest::addColumn<QString>("Filter");
        QTest::addColumn<QString>("Reason");
        QTest::newRow("nested 20,000 deep") << QString(20000, u'(') + u'a' + QString(20000, u')')
                                            << "invalid --filter \"((((";
        QTest::newRow("nested repetitions") << "((((((((((a*)*)*)*)*)*)*)*)*)*)*b" << "beyond its limit on Tarvesk_";
    }

    void pathologicalFilter()
    {
        // refused before anything runs, with exit code 2
        QFETCH(QString, Filter);
        QFETCH(QString, Reason);
        QTemporaryDir Folder;
        const TRun Run = RunIn(Folder.path(), {"-V", "--filter", Filter});
        QCOMPARE(Run.ExitCode, 2);
        QVERIFY2(Run.Errors.contains(Reason.toUtf8()), Run.Errors.left(500).constData());
        QVERIFY(Run.Output.isEmpty());
        QVERIFY(Contents(Folder.path()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(IsolationTest)
#include "tst_Isolation.moc"
