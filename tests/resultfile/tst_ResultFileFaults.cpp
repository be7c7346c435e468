// The result file writer under faults around it: writers killed part way,
// links in place of the file, a deletion or another run holding the lock,
// a full file system under a saved file, and the check before a long run.
#include "ResultFile.h"

#include "Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <optional>

namespace {

// The name is relative. init makes a fresh temporary folder the current one, so every use of it
// lands in the folder of the running test.
const QString ResultName = QStringLiteral("Tarvesk_1.3.1_Validation_Northwood.txt");
// Each entry is one line ended by CR LF. The empty last entry gives the blank line that closes a
// block, so BlockBytes ends in two line ends.
const QStringList Block{QStringLiteral("header 1"), QStringLiteral("header 2"),
    QStringLiteral("Tarvesk_QRN_IA32_16_a\t0\tPassed"), QString()};
const QByteArray BlockBytes = "header 1\r\nheader 2\r\nTarvesk_QRN_IA32_16_a\t0\tPassed\r\n\r\n";

// A file that cannot be opened gives a marker text instead of no bytes, so a missing file cannot
// pass for an empty one in a comparison.
QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

// Hidden is needed to see the writer's temporary files, whose names start with a dot, and System
// to see links that point nowhere. The list is sorted by name so that it can be compared as a
// whole.
QStringList EntriesOf(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
        | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the message of a raised TarveskError, or an empty string when Action returns normally.
// Exceptions of other types pass through to the test.
QString Raised(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const TarveskError &Error) {
        return QString::fromStdString(Error.what());
    }
    return QString();
}

// Runs Restore on every way out of a scope. That includes the early return hidden in a failed
// QVERIFY or QCOMPARE, which would skip restoring code written at the end of a test.
template <typename TRestore> struct TScopeExit {
    TRestore Restore;
    ~TScopeExit() { Restore(); }
};
// Lets the type follow from the lambda in the braces. Before C++20 an aggregate such as this one
// has no constructor to deduce it from.
template <typename TRestore> TScopeExit(TRestore) -> TScopeExit<TRestore>;

// A program that holds the lock of FileName until it is told to finish,
// then writes old bytes plus a block back as an append would.
struct THolder {
    QProcess Program;
    // Returns true only after the child has printed "locked", so a test that goes on from here
    // knows that the lock is already held and need not sleep.
    bool Start(const QString &FileName)
    {
        // The child's error output goes straight to the test's own, which leaves standard output
        // to carry the "locked" line alone.
        Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program.start(QStringLiteral(APPENDER_PATH), {QStringLiteral("--hold"), FileName,
                                                         QStringLiteral("H")});
        return Program.waitForStarted() && Program.waitForReadyRead(10000)
            && Program.readLine() == "locked\n";
    }
    // True only if the child ends by itself with code 0 within 10 s. A crash or a failed write in
    // the holder therefore fails the test that called this.
    bool Finish()
    {
        Program.write("go\n");
        return Program.waitForFinished(10000) && Program.exitStatus() == QProcess::NormalExit
            && Program.exitCode() == 0;
    }
    // A check that fails between Start and Finish leaves the test early with the child still
    // waiting. It is killed and waited for here, before cleanup removes the folder it works in.
    ~THolder()
    {
        if (Program.state() != QProcess::NotRunning) {
            Program.kill();
            Program.waitForFinished();
        }
    }
};

// DanglingLink uses the same link text as LinkToOtherFolder but has no file at its end. LinkToLink
// reaches the file in two steps, through store/middle.
enum TLink { LinkBeside, LinkToOtherFolder, DanglingLink, LinkToLink };

} // namespace

// Lets the data table store a TLink in a column. The macro must stand at global scope, hence
// outside the unnamed namespace.
Q_DECLARE_METATYPE(TLink)

class TResultFileFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftoversOfKilledWritersGo_data();
    void leftoversOfKilledWritersGo();
    void linkKeptAndTargetReplaced_data();
    void linkKeptAndTargetReplaced();
    void hardLinksNotSplit();
    void deletionWaitsForAnAppend();
    void lockHeldByAnotherRun_data();
    void lockHeldByAnotherRun();
    void checkRaisesWhatTheAppendWould_data();
    void checkRaisesWhatTheAppendWould();
    void failedSaveKeepsTheOldFile();

private:
    // Optional so that each test and each data row gets a folder of its own: init creates it, and
    // cleanup destroys it together with its files.
    std::optional<QTemporaryDir> Folder;
    QString PreviousFolder;
};

void TResultFileFaultsTest::init()
{
    Folder.emplace();
    QVERIFY(Folder->isValid());
    PreviousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Folder->path()));
}

// Qt Test calls this after each row, also after a failed one. The lock limit and the notice
// function are globals that lockHeldByAnotherRun changes, and its notice lambda refers to a local
// list, so it must not stay installed.
void TResultFileFaultsTest::cleanup()
{
    ResultFileLockWaitLimit = std::chrono::seconds(30);
    LockWaitNotice = NoticeOnStandardError;
    // The process leaves the temporary folder before the next line deletes it.
    QDir::setCurrent(PreviousFolder);
    Folder.reset();
}

void TResultFileFaultsTest::leftoversOfKilledWritersGo_data()
{
    QTest::addColumn<bool>("RealKill");
    // what a kill -9 between create and rename leaves, made by hand
    QTest::newRow("temporary file of a killed writer") << false;
    QTest::newRow("writer killed during its appends") << true;
}

// The old file is large so that a kill lands inside an append.  Hidden
// files of other names, and names merely like a temporary file, stay.
void TResultFileFaultsTest::leftoversOfKilledWritersGo()
{
    QFETCH(bool, RealKill);
    // 8 << 20 is 8 388 608 bytes; with the line end the old file has 8 388 610.
    const QByteArray Old = QByteArray(8 << 20, 'x') + "\r\n";
    WriteBytes(ResultName, Old);
    // Three near misses that the clean-up must not touch: a hidden temporary file of another
    // result file, one with a hyphen after ".tmp", and one without the leading dot.
    const QStringList Kept{QStringLiteral(".Tarvesk_1.3.1_Benchmark_Northwood.txt.tmpk3x9"),
        QLatin1Char('.') + ResultName + QStringLiteral(".tmp-mine"), ResultName + QStringLiteral(".tmpa1")};
    for (const QString &Name : Kept)
        WriteBytes(Name, "keep");
    if (RealKill) {
        QProcess Writer;
        Writer.start(QStringLiteral(APPENDER_PATH), {ResultName, QStringLiteral("K"),
                                                        QStringLiteral("1000"), QStringLiteral("1")});
        QVERIFY(Writer.waitForStarted());
        Writer.write("go\n");
        QVERIFY(Writer.waitForBytesWritten());
        // until a temporary file exists, so the kill lands inside an append
        const QString Prefix = QLatin1Char('.') + ResultName + QStringLiteral(".tmp");
        // The name is escaped because its dots would match any character. The strict ending keeps
        // ".tmp-mine" out of the count, so the count is 0 until the writer's own temporary file
        // shows up.
        QTRY_VERIFY_WITH_TIMEOUT(EntriesOf(QStringLiteral(".")).filter(QRegularExpression(
                                     QStringLiteral("^") + QRegularExpression::escape(Prefix) + QStringLiteral("[0-9a-z]+$"))).size() == 1,
            20000);
        ::kill(pid_t(Writer.processId()), SIGKILL);
        // The writer must be gone before the append below, or it could still be working on the
        // same folder.
        QVERIFY(Writer.waitForFinished());
    } else {
        // The ending "1x2y3z" consists of digits and small letters, the same form that the other
        // branch waits for.
        WriteBytes(QLatin1Char('.') + ResultName + QStringLiteral(".tmp1x2y3z"), Old);
    }

    // This ordinary append has to do the cleaning: the leftover must be gone afterwards, with only
    // the kept files and the result file in the folder.
    AppendResultFileBlock(ResultName, Block);
    QStringList Expected = Kept + QStringList{ResultName};
    Expected.sort();
    QCOMPARE(EntriesOf(QStringLiteral(".")), Expected);
    const QByteArray Bytes = ReadBytes(ResultName);
    // Only the start and the end are compared, since the killed writer may have completed some
    // appends before the kill, and their blocks then lie in between.
    QVERIFY(Bytes.startsWith(Old));
    QVERIFY(Bytes.endsWith(BlockBytes));
}

void TResultFileFaultsTest::linkKeptAndTargetReplaced_data()
{
    QTest::addColumn<TLink>("Link");
    QTest::newRow("link to a file beside it") << LinkBeside;
    QTest::newRow("relative link into another folder") << LinkToOtherFolder;
    QTest::newRow("dangling link") << DanglingLink;
    QTest::newRow("link to a link") << LinkToLink;
}

void TResultFileFaultsTest::linkKeptAndTargetReplaced()
{
    QFETCH(TLink, Link);
    QVERIFY(QDir().mkdir(QStringLiteral("runs")));
    QVERIFY(QDir().mkdir(QStringLiteral("store")));
    const QString LinkName = QStringLiteral("runs/") + ResultName;
    QString TargetText, Target;
    switch (Link) {
    case LinkBeside:
        // TargetText is read from the link's own folder, runs, while Target is the same file seen
        // from the current folder. Thus "../store/kept.txt" in the link is store/kept.txt here.
        TargetText = QStringLiteral("kept.txt");
        Target = QStringLiteral("runs/kept.txt");
        break;
    case LinkToOtherFolder:
    case DanglingLink:
        TargetText = QStringLiteral("../store/kept.txt");
        Target = QStringLiteral("store/kept.txt");
        break;
    case LinkToLink:
        TargetText = QStringLiteral("../store/middle");
        Target = QStringLiteral("store/kept.txt");
        // The second link stands in store, so its plain "kept.txt" means store/kept.txt.
        QVERIFY(QFile::link(QStringLiteral("kept.txt"), QStringLiteral("store/middle")));
        break;
    }
    // Nothing exists behind a dangling link, so the first append has to create the target, and the
    // file then holds the two new blocks alone.
    const QByteArray Old = Link == DanglingLink ? QByteArray() : QByteArray("old\r\n");
    if (Link != DanglingLink)
        WriteBytes(Target, Old);
    QCOMPARE(::symlink(QFile::encodeName(TargetText).constData(),
                 QFile::encodeName(LinkName).constData()), 0);

    // Two appends, because the second one meets a target that the first has already replaced or
    // created.
    AppendResultFileBlock(LinkName, Block);
    AppendResultFileBlock(LinkName, Block);

    // readlink writes no closing zero. The zeroed buffer and the size less one make sure that
    // there is one.
    char Text[256] = {};
    QVERIFY(::readlink(QFile::encodeName(LinkName).constData(), Text, sizeof Text - 1) > 0);
    // Had an append renamed its new file over the link, readlink would already have failed. The
    // equal text shows that the link itself was not rewritten either.
    QCOMPARE(QFile::decodeName(Text), TargetText);
    QVERIFY(!QFileInfo(Target).isSymLink());
    QCOMPARE(ReadBytes(Target), Old + BlockBytes + BlockBytes);
    // nothing hidden stays in either folder
    for (const QString &Name : EntriesOf(QStringLiteral("runs")) + EntriesOf(QStringLiteral("store")))
        QVERIFY2(!Name.startsWith(QLatin1Char('.')), qPrintable(Name));
}

void TResultFileFaultsTest::hardLinksNotSplit()
{
    WriteBytes(ResultName, "old\r\n");
    QCOMPARE(::link(QFile::encodeName(ResultName).constData(), "second.txt"), 0);
    const QString Message = Raised([] { AppendResultFileBlock(ResultName, Block); });
    QCOMPARE(Message, QStringLiteral("Cannot open file \"%1\". It has 2 hard links, which replacing "
                                     "it would split; give it a name of its own").arg(ResultName));
    // The check before a run must refuse with the very same words as the append.
    QCOMPARE(Raised([] { CheckResultFileWritable(ResultName); }), Message);
    struct stat Status;
    QCOMPARE(::stat("second.txt", &Status), 0);
    // Still two links on one inode, so the refused append has not given one of the names a file of
    // its own.
    QCOMPARE(int(Status.st_nlink), 2);
    QCOMPARE(ReadBytes(ResultName), QByteArray("old\r\n"));
    QCOMPARE(EntriesOf(QStringLiteral(".")), (QStringList{ResultName, QStringLiteral("second.txt")}));
}

// The holder stands for an append between its read and its rename.  An
// unlocked deletion would come first and the rename would bring the whole
// old file back.
void TResultFileFaultsTest::deletionWaitsForAnAppend()
{
    WriteBytes(ResultName, "old block\r\n");
    THolder Holder;
    QVERIFY(Holder.Start(ResultName));
    // The launch policy matters: a deferred call would not start until get, and wait_for would
    // then report deferred instead of timeout.
    auto Deletion = std::async(std::launch::async, [] { return DeleteResultFiles({ResultName}); });
    // Still not done after 300 ms means that the deletion is waiting for the holder's lock.
    QVERIFY(Deletion.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout);
    QVERIFY(QFile::exists(ResultName));
    QVERIFY(Holder.Finish());
    const TResultFileDeletion Done = Deletion.get();
    QCOMPARE(Done.Failures, QStringList());
    QCOMPARE(Done.Deleted, QStringList{ResultName});
    // Neither the old file, nor the block that the holder wrote back, nor a hidden file is left.
    QCOMPARE(EntriesOf(QStringLiteral(".")), QStringList());
}

void TResultFileFaultsTest::lockHeldByAnotherRun_data()
{
    QTest::addColumn<bool>("Deletion");
    QTest::newRow("append") << false;
    QTest::newRow("deletion") << true;
}

void TResultFileFaultsTest::lockHeldByAnotherRun()
{
    QFETCH(bool, Deletion);
    WriteBytes(ResultName, "old block\r\n");
    THolder Holder;
    QVERIFY(Holder.Start(ResultName));
    // Shortened only after the holder has the lock. The 400 ms appear as "0.4 s" in both texts
    // expected below; cleanup sets the limit back.
    ResultFileLockWaitLimit = std::chrono::milliseconds(400);
    QStringList Notices;
    LockWaitNotice = [&](const QString &Notice) { Notices.append(Notice); };

    // The messages name the folder with links resolved, and the temporary path may itself contain
    // one.
    const QString FolderText = QDir(Folder->path()).canonicalPath();
    const QString Expected = QStringLiteral("Cannot lock file \"%1\". Another run in folder \"%2\" "
                                            "has held it for 0.4 s").arg(ResultName, FolderText);
    // The same text arrives in two ways: a deletion collects it in Failures, an append raises it.
    if (Deletion)
        QCOMPARE(DeleteResultFiles({ResultName}).Failures, QStringList{Expected});
    else
        QCOMPARE(Raised([] { AppendResultFileBlock(ResultName, Block); }), Expected);
    // Exactly two notices are expected: the text when the wait begins and an empty one after it.
    QCOMPARE(Notices, (QStringList{QStringLiteral("Waiting up to 0.4 s for another run that is "
                                                  "writing \"%1\" in folder \"%2\"").arg(ResultName, FolderText),
                          QString()}));
    QCOMPARE(ReadBytes(ResultName), QByteArray("old block\r\n"));
    QVERIFY(Holder.Finish());
}

// Modes are octal. A FileMode of 0 means that no file is made beforehand, and an empty Message
// that both the check and the append succeed.
void TResultFileFaultsTest::checkRaisesWhatTheAppendWould_data()
{
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<int>("FolderMode");
    QTest::addColumn<int>("FileMode");
    QTest::addColumn<QString>("Message");

    QTest::newRow("writable, new file") << ResultName << 0700 << 0 << QString();
    QTest::newRow("writable, existing file") << ResultName << 0700 << 0644 << QString();
    QTest::newRow("folder does not exist")
        << QStringLiteral("missing/") + ResultName << 0700 << 0
        << QStringLiteral("Cannot create file \"missing/%1\". No such file or directory").arg(ResultName);
    QTest::newRow("read-only folder")
        << ResultName << 0500 << 0644
        << QStringLiteral("Cannot create file \"%1\". Permission denied").arg(ResultName);
    // The folder alone would allow a rename over the file, yet a file its owner may not write has
    // to be refused.
    QTest::newRow("read-only file")
        << ResultName << 0700 << 0444
        << QStringLiteral("Cannot open file \"%1\". Permission denied").arg(ResultName);
    // Mode 0300 allows creating and renaming files but not listing them, so neither call may
    // depend on reading the folder.
    QTest::newRow("folder written but not read") << ResultName << 0300 << 0644 << QString();
}

// Runs with the effective user nobody when the test runs as root, so that
// the modes bind; the folder belongs to nobody then.
void TResultFileFaultsTest::checkRaisesWhatTheAppendWould()
{
    QFETCH(QString, FileName);
    QFETCH(int, FolderMode);
    QFETCH(int, FileMode);
    QFETCH(QString, Message);

    const QByteArray Path = QFile::encodeName(Folder->path());
    if (FileMode != 0) {
        WriteBytes(FileName, "old\r\n");
        QCOMPARE(::chmod(QFile::encodeName(FileName).constData(), mode_t(FileMode)), 0);
    }
    const bool Root = ::geteuid() == 0;
    // Changing owners needs root, so it comes before the switch of user. Once nobody owns the
    // folder and the file, the owner digits of the modes are the ones that count.
    if (Root) {
        QCOMPARE(::chown(Path.constData(), 65534, 65534), 0);
        if (FileMode != 0)
            QCOMPARE(::chown(QFile::encodeName(FileName).constData(), 65534, 65534), 0);
    }
    // Listed before the mode changes, since a folder of mode 0300 cannot be listed by an ordinary
    // user.
    const QStringList Before = EntriesOf(Folder->path());
    QCOMPARE(::chmod(Path.constData(), mode_t(FolderMode)), 0);
    QString Checked, Appended;
    {
        // Only the effective user changes. The real one stays root, which is what allows the way
        // back.
        if (Root)
            QCOMPARE(::seteuid(65534), 0);
        // The inner block ends before the listings below, which need a readable folder, and before
        // cleanup, which needs a writable one.
        TScopeExit Back{[Root, Path] {
            if (Root)
                (void)::seteuid(0);
            ::chmod(Path.constData(), 0700);
        }};
        // The check runs first, because a successful append would leave a file where the "new
        // file" row wants none.
        Checked = Raised([&] { CheckResultFileWritable(FileName); });
        Appended = Raised([&] { AppendResultFileBlock(FileName, Block); });
    }
    QCOMPARE(Checked, Message);
    QCOMPARE(Appended, Message);
    // A refused append leaves the folder as it was; a successful one leaves the result file alone,
    // without temporary or lock files.
    if (!Message.isEmpty())
        QCOMPARE(EntriesOf(Folder->path()), Before);
    else
        QCOMPARE(EntriesOf(Folder->path()), QStringList{ResultName});
}

// A small tmpfs in a mount namespace of this process alone where the
// system allows it, else a file size limit that fails the write likewise.
void TResultFileFaultsTest::failedSaveKeepsTheOldFile()
{
    const QString Target = QStringLiteral("small");
    QVERIFY(QDir().mkdir(Target));
    // Each step needs the one before it. Making all mounts private keeps the tmpfs from spreading
    // to the rest of the system, and any refusal selects the size limit instead.
    const bool Mounted = ::unshare(CLONE_NEWNS) == 0
        && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("tmpfs", QFile::encodeName(Target).constData(), "tmpfs", 0, "size=64k") == 0;
    // Unmounts on every way out, so that cleanup can remove the folder under the mount.
    TScopeExit Unmount{[Mounted, Target] {
        if (Mounted)
            ::umount(QFile::encodeName(Target).constData());
    }};
    const QString FileName = Target + QStringLiteral("/report.txt");
    QByteArray Old;
    for (int Line = 0; Line < 400; ++Line)
        Old += "Tarvesk_QRN_IA32_16_a\t0\t" + QByteArray::number(Line) + "\r\n";
    WriteBytes(FileName, Old);
    // The 400 lines make 11 490 bytes. The new content is 81 920 bytes against a tmpfs of 65 536,
    // or 22 980 bytes against a limit of 11 590.
    const QByteArray Larger = QByteArray(Mounted ? 80 << 10 : 2 * Old.size(), 'n');

    rlimit PreviousLimit{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &PreviousLimit), 0);
    if (!Mounted) {
        rlimit Small = PreviousLimit;
        // Only the soft limit is lowered, so the process may raise it again. The old file still
        // fits below it, the new content does not.
        Small.rlim_cur = rlim_t(Old.size() + 100);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &Small), 0);
        // Writing past the limit sends SIGXFSZ, which would end the test program. Ignored, the
        // write fails with "File too large" instead.
        std::signal(SIGXFSZ, SIG_IGN);
    }
    const QString Message = Raised([&] { SaveFileReplacing(FileName, Larger); });
    ::setrlimit(RLIMIT_FSIZE, &PreviousLimit);
    // Limit and signal are restored before the first check, as a failed check returns at once and
    // later tests write files of 8 MiB and more.
    std::signal(SIGXFSZ, SIG_DFL);

    QCOMPARE(Message, QStringLiteral("Cannot create file \"%1\". %2")
                          .arg(FileName, Mounted ? QStringLiteral("No space left on device")
                                                 : QStringLiteral("File too large")));
    QCOMPARE(ReadBytes(FileName), Old);
    QCOMPARE(EntriesOf(Target), QStringList{QStringLiteral("report.txt")});
    // and a save that fits replaces it
    SaveFileReplacing(FileName, "new\r\n");
    // With the limit lifted, or with the tmpfs freed of the failed attempt, the short content
    // replaces the old.
    QCOMPARE(ReadBytes(FileName), QByteArray("new\r\n"));
    QCOMPARE(EntriesOf(Target), QStringList{QStringLiteral("report.txt")});
}

QTEST_GUILESS_MAIN(TResultFileFaultsTest)
#include "tst_ResultFileFaults.moc"
