// The result file writer: what a block adds, what it keeps of the old file,
// and what a failure leaves behind; and the two header lines.
#include "ResultFile.h"
#include "ResultFormat.h"

#include "Error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <optional>

namespace {

// A bare name, so it resolves against the current folder. The failure rows also put "missing/",
// "plain.txt/" or "locked/" in front of it and insert it into the expected messages.
const QString ResultName = QStringLiteral("Tarvesk_1.3.1_Validation_Northwood.txt");

// A block as Validate All assembles it; the µ shows the UTF-8 encoding.
const QStringList Block{
    QStringLiteral("[21.03.24 14:05:09] Running \"TarveskBV\" validation version 1.3.1 with "
                   "compiler settings: \"-O2\"."),
    QStringLiteral("OS: \"Linux (6.1.0) Debian\". CPU :\"Genuine µ, 3400 MHz / Intel MMX\"."),
    QStringLiteral("Tarvesk_QRN_IA32_16_a\t0\tPassed"),
    QStringLiteral("Tarvesk_QRN_IA32_16_b\t4\tFailed"),
    QString(),
};
// The same lines as they must stand on disk: each entry gains CR LF, µ becomes the two bytes C2
// B5, and the empty last entry becomes a blank line that closes the block.
const QByteArray BlockBytes = "[21.03.24 14:05:09] Running \"TarveskBV\" validation version 1.3.1 "
                              "with compiler settings: \"-O2\".\r\n"
                              "OS: \"Linux (6.1.0) Debian\". CPU :\"Genuine \xC2\xB5, 3400 MHz / "
                              "Intel MMX\".\r\n"
                              "Tarvesk_QRN_IA32_16_a\t0\tPassed\r\n"
                              "Tarvesk_QRN_IA32_16_b\t4\tFailed\r\n"
                              "\r\n";

// An unreadable file yields a marker instead of an empty array, so a comparison cannot mistake it
// for an empty file.
QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return File.readAll();
}

void WriteBytes(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write(Bytes), Bytes.size());
}

// The mask drops the file type bits, leaving permissions plus the setuid, setgid and sticky bits.
// A failed stat gives 0.
mode_t ModeOf(const QString &FileName)
{
    struct stat Status;
    return ::stat(QFile::encodeName(FileName).constData(), &Status) == 0 ? Status.st_mode & 07777
                                                                         : 0;
}

// Every name below the folder, hidden ones included, with each file's bytes
// and mode: a failed or finished append must leave exactly this behind.
std::map<QString, std::pair<QByteArray, mode_t>> Snapshot(const QString &Folder)
{
    // The map sorts by path, so two snapshots compare equal whatever order the iterator visits the
    // entries in.
    std::map<QString, std::pair<QByteArray, mode_t>> Entries;
    QDirIterator It(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString Path = It.next();
        // A folder has no bytes to read and gets a marker instead. What it holds appears as
        // entries of its own, because the iterator descends into subfolders.
        Entries[Path] = {It.fileInfo().isDir() ? QByteArray("<folder>") : ReadBytes(Path),
            ModeOf(Path)};
    }
    return Entries;
}

// Lists names at one level only. Hidden entries count, so a leftover temporary file shows up even
// if its name starts with a dot.
QStringList EntriesOf(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
        | QDir::NoDotAndDotDot);
}

// Restores a process-wide setting at the end of a test, whatever it checks.
template <typename TRestore> struct TScopeExit {
    TRestore Restore;
    // Runs on every way out of the scope, including the early return that a failing QVERIFY or
    // QCOMPARE makes.
    ~TScopeExit() { Restore(); }
};
// Lets TScopeExit Name{lambda} deduce its argument. C++17 does not do this for an aggregate
// without a guide.
template <typename TRestore> TScopeExit(TRestore) -> TScopeExit<TRestore>;

// Each value selects one arrangement in the switch of failureLeavesEverything and is paired there
// with the exact message expected.
enum TWriteFault { FolderInPlace, MissingFolder, FileIsFolderPart, ReadOnlyFolder, ReadOnlyFolderNew,
    ReadOnlyFile, WriteFails };

} // namespace

// Lets QtTest store the enum in a data column and fetch it again. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TWriteFault)

class TResultFileBlockTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test function, and once per row where a _data slot
    // supplies rows, so no row sees files left by another.
    void init();
    void cleanup();

    void newFileHoldsTheBlock();
    void secondBlockFollowsTheFirst();
    void existingContentKept_data();
    void existingContentKept();
    void permissions_data();
    void permissions();
    void failureLeavesEverything_data();
    void failureLeavesEverything();

    void headerLines_data();
    void headerLines();

private:
    // Optional, so that init can build a fresh folder for each run and cleanup can destroy it,
    // which deletes it with its contents.
    std::optional<QTemporaryDir> Folder;
    QString PreviousFolder;
};

// Result file names are bare names, so every test works in its own current
// folder.
void TResultFileBlockTest::init()
{
    Folder.emplace();
    QVERIFY(Folder->isValid());
    PreviousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Folder->path()));
}

void TResultFileBlockTest::cleanup()
{
    // Leave the folder before deleting it. Otherwise the process would stand in a removed
    // directory, and the next init would have no valid current path to remember.
    QDir::setCurrent(PreviousFolder);
    Folder.reset();
}

void TResultFileBlockTest::newFileHoldsTheBlock()
{
    AppendResultFileBlock(ResultName, Block);
    QCOMPARE(ReadBytes(ResultName), BlockBytes);
    QCOMPARE(EntriesOf(QStringLiteral(".")), QStringList{ResultName});
}

void TResultFileBlockTest::secondBlockFollowsTheFirst()
{
    AppendResultFileBlock(ResultName, Block);
    const QStringList Second{QStringLiteral("second header 1"), QStringLiteral("second header 2"),
        QString()};
    AppendResultFileBlock(ResultName, Second);
    // Nothing is inserted between the blocks: the blank line seen there is the first block's own
    // empty last entry.
    QCOMPARE(ReadBytes(ResultName), BlockBytes + "second header 1\r\nsecond header 2\r\n\r\n");
    QCOMPARE(EntriesOf(QStringLiteral(".")), QStringList{ResultName});
}

void TResultFileBlockTest::existingContentKept_data()
{
    QTest::addColumn<QByteArray>("Old");
    // The bytes the writer must add between the old content and the block, so that the block
    // starts on a new line. Empty when the old content is empty or already ends with LF.
    QTest::addColumn<QByteArray>("Joint");

    // The explicit length is needed because the data holds a NUL byte, at which a plain C string
    // would end. The old bytes must come through without any decoding, which would alter the
    // invalid UTF-8.
    QTest::newRow("invalid UTF-8, LF lines, no final line break")
        << QByteArray("caf\xE9\n\xFF\xFE\x80 broken\n\x00nul\tinside\nlast", 25)
        << QByteArray("\r\n");
    QTest::newRow("ends with CR LF") << QByteArray("old block\r\n\r\n") << QByteArray();
    QTest::newRow("ends with LF") << QByteArray("old line\n") << QByteArray();
    // The lone CR is completed to CR LF, so only LF is added.
    QTest::newRow("ends with a lone CR") << QByteArray("old line\r") << QByteArray("\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TResultFileBlockTest::existingContentKept()
{
    QFETCH(QByteArray, Old);
    QFETCH(QByteArray, Joint);
    WriteBytes(ResultName, Old);
    AppendResultFileBlock(ResultName, Block);
    QCOMPARE(ReadBytes(ResultName), Old + Joint + BlockBytes);
}

void TResultFileBlockTest::permissions_data()
{
    QTest::addColumn<bool>("Exists");
    QTest::addColumn<int>("Mask");
    QTest::addColumn<int>("Mode");

    // A new file follows the umask: 0666 without 022 is 0644, and without 077 is 0600.
    QTest::newRow("new file, umask 022") << false << 022 << 0644;
    QTest::newRow("new file, umask 077") << false << 077 << 0600;
    QTest::newRow("existing 0640, umask 022") << true << 022 << 0640;
    // An existing file keeps its mode whatever the umask. Applying 077 to 0606 would give 0600, so
    // this row catches a replacement file that loses the old permissions.
    QTest::newRow("existing 0606, umask 077") << true << 077 << 0606;
}

void TResultFileBlockTest::permissions()
{
    QFETCH(bool, Exists);
    QFETCH(int, Mask);
    QFETCH(int, Mode);
    if (Exists) {
        WriteBytes(ResultName, "old\r\n");
        // chmod ignores the umask, so the file starts with exactly the mode of the row.
        QCOMPARE(::chmod(QFile::encodeName(ResultName).constData(), mode_t(Mode)), 0);
    }
    const mode_t Previous = ::umask(mode_t(Mask));
    TScopeExit RestoreMask{[Previous] { ::umask(Previous); }};
    AppendResultFileBlock(ResultName, Block);
    QCOMPARE(int(ModeOf(ResultName)), Mode);
}

void TResultFileBlockTest::failureLeavesEverything_data()
{
    QTest::addColumn<TWriteFault>("Failure");
    QTest::addColumn<QString>("FileName");
    QTest::addColumn<QString>("Message");

    QTest::newRow("folder in place of the file")
        << FolderInPlace << ResultName
        << QStringLiteral("Cannot open file \"%1\". Is a directory").arg(ResultName);
    // Opening a path gives the same "No such file" error for a missing folder as for a missing
    // file, so the failure is expected to be reported from the creating step.
    QTest::newRow("folder does not exist")
        << MissingFolder << QStringLiteral("missing/") + ResultName
        << QStringLiteral("Cannot create file \"missing/%1\". No such file or directory")
               .arg(ResultName);
    QTest::newRow("file where a folder should be")
        << FileIsFolderPart << QStringLiteral("plain.txt/") + ResultName
        << QStringLiteral("Cannot open file \"plain.txt/%1\". Not a directory").arg(ResultName);
    // Mode 0555 still lets the old file be opened, but no new entry can be made beside it. Hence
    // the message speaks of creating, although the file exists.
    QTest::newRow("read-only folder, existing file")
        << ReadOnlyFolder << QStringLiteral("locked/") + ResultName
        << QStringLiteral("Cannot create file \"locked/%1\". Permission denied").arg(ResultName);
    QTest::newRow("read-only folder, new file")
        << ReadOnlyFolderNew << QStringLiteral("locked/") + ResultName
        << QStringLiteral("Cannot create file \"locked/%1\". Permission denied").arg(ResultName);
    // A rename would replace it, but the user made it read-only to keep it.
    QTest::newRow("read-only file")
        << ReadOnlyFile << ResultName
        << QStringLiteral("Cannot open file \"%1\". Permission denied").arg(ResultName);
    // Fails after the temporary file exists, which must then go again.
    QTest::newRow("write fails part way")
        << WriteFails << ResultName
        << QStringLiteral("Cannot create file \"%1\". File too large").arg(ResultName);
}

void TResultFileBlockTest::failureLeavesEverything()
{
    QFETCH(TWriteFault, Failure);
    QFETCH(QString, FileName);
    QFETCH(QString, Message);

    const bool NeedsPermissions = Failure == ReadOnlyFolder || Failure == ReadOnlyFolderNew
        || Failure == ReadOnlyFile;
    // For root the permission rows would raise no error at all, so they are skipped rather than
    // reported as failures.
    if (NeedsPermissions && ::geteuid() == 0)
        QSKIP("root ignores file permissions");

    const QByteArray Old = "old block\r\n\xFF\n";
    const QString Locked = Folder->filePath(QStringLiteral("locked"));
    // Without write permission on the folder, the file in it could not be deleted by cleanup. The
    // guard acts when the test function returns, after the last snapshot, so both snapshots see
    // mode 0555. In rows without this folder the chmod simply fails and is ignored.
    TScopeExit Unlock{[Locked] { ::chmod(QFile::encodeName(Locked).constData(), 0755); }};
    switch (Failure) {
    case FolderInPlace:
        QVERIFY(QDir().mkdir(ResultName));
        QVERIFY(QDir().mkdir(ResultName + QStringLiteral("/inside")));
        break;
    case MissingFolder:
        break;
    case FileIsFolderPart:
        WriteBytes(QStringLiteral("plain.txt"), Old);
        break;
    case ReadOnlyFolder:
    case ReadOnlyFolderNew:
        QVERIFY(QDir().mkdir(Locked));
        // The old file has to be written before the folder loses its write permission.
        if (Failure == ReadOnlyFolder)
            WriteBytes(FileName, Old);
        QCOMPARE(::chmod(QFile::encodeName(Locked).constData(), 0555), 0);
        break;
    case ReadOnlyFile:
        WriteBytes(FileName, Old);
        QCOMPARE(::chmod(QFile::encodeName(FileName).constData(), 0444), 0);
        break;
    case WriteFails:
        WriteBytes(FileName, Old);
        break;
    }

    // Taken only once the arrangement is complete, so that its files and changed modes count as
    // the state to preserve.
    const auto Before = Snapshot(Folder->path());
    std::optional<QString> Raised;
    {
        // The inner scope ends the file size limit before the checks below, so the limit cannot
        // affect anything they or the test log write.
        rlimit PreviousLimit{};
        if (Failure == WriteFails) {
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &PreviousLimit), 0);
            rlimit Small = PreviousLimit;
            // Old is 13 bytes and the block 233, so the limit is 13 + 116 = 129 while the finished
            // file needs 246. Only the soft limit is lowered, because an unprivileged process
            // could not raise the hard one again.
            Small.rlim_cur = rlim_t(Old.size() + BlockBytes.size() / 2);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &Small), 0);
            // Crossing the limit sends SIGXFSZ, which by default kills the process. With the
            // signal ignored, write fails with EFBIG instead, the "File too large" of the expected
            // message.
            std::signal(SIGXFSZ, SIG_IGN);
        }
        TScopeExit RestoreLimit{[&] {
            if (Failure == WriteFails) {
                ::setrlimit(RLIMIT_FSIZE, &PreviousLimit);
                std::signal(SIGXFSZ, SIG_DFL);
            }
        }};
        try {
            AppendResultFileBlock(FileName, Block);
        } catch (const TarveskError &Error) {
            // The text is copied out because the error object is gone once the handler ends, while
            // the checks come after the scope.
            Raised = QString::fromStdString(Error.what());
        }
    }
    // Must precede the dereference below, since an append that raised nothing leaves Raised empty.
    QVERIFY2(Raised, "no error raised");
    QCOMPARE(*Raised, Message);
    // Compares names, bytes and modes of the whole tree, so a leftover temporary file fails the
    // test just as a changed old file does.
    QVERIFY(Snapshot(Folder->path()) == Before);
}

void TResultFileBlockTest::headerLines_data()
{
    QTest::addColumn<QString>("Line");
    QTest::addColumn<QString>("Expected");

    QTest::newRow("validation")
        << ResultHeaderLine1(QLatin1String(ValidationHeaderFormat), QStringLiteral("21.03.24"),
               QStringLiteral("14:05:09"), QStringLiteral("TarveskBV"), QStringLiteral("1.3.1"),
               QStringLiteral("GCC 12.2 -O2 -m32"))
        << QStringLiteral("[21.03.24 14:05:09] Running \"TarveskBV\" validation version 1.3.1 with "
                          "compiler settings: \"GCC 12.2 -O2 -m32\".");
    QTest::newRow("benchmark")
        << ResultHeaderLine1(QLatin1String(BenchmarkHeaderFormat), QStringLiteral("3/21/24"),
               QStringLiteral("2:05:09 PM"), QStringLiteral("TarveskBV"), QStringLiteral("1.3.1"),
               QStringLiteral("-O2"))
        << QStringLiteral("[3/21/24 2:05:09 PM] Running \"TarveskBV\" benchmark version 1.3.1 with "
                          "compiler settings: \"-O2\".");
    // Inserted text must not be scanned for markers again. With one replacement after another, the
    // "%s" given as the date would swallow the next argument, and "%%" could shrink to "%".
    QTest::newRow("arguments holding format markers")
        << ResultHeaderLine1(QLatin1String(BenchmarkHeaderFormat), QStringLiteral("%s"),
               QStringLiteral("%1"), QStringLiteral("a%sb"), QStringLiteral("%%"),
               QStringLiteral("100%"))
        << QStringLiteral("[%s %1] Running \"a%sb\" benchmark version %% with compiler settings: "
                          "\"100%\".");
    // The processor description and the feature list share one pair of quotes, joined by " / ".
    // The space before the colon in "CPU :" belongs to the format.
    QTest::newRow("machine")
        << ResultHeaderLine2(QStringLiteral("Linux (6.1.0) Debian GNU/Linux 12 (bookworm)"),
               QStringLiteral("Intel(R) Pentium(R) M 1.70GHz, 1 CPU core, 1700 MHz"),
               QStringLiteral("Intel MMX SSE SSE2"))
        << QStringLiteral("OS: \"Linux (6.1.0) Debian GNU/Linux 12 (bookworm)\". CPU :\"Intel(R) "
                          "Pentium(R) M 1.70GHz, 1 CPU core, 1700 MHz / Intel MMX SSE SSE2\".");
}

void TResultFileBlockTest::headerLines()
{
    QFETCH(QString, Line);
    QFETCH(QString, Expected);
    QCOMPARE(Line, Expected);
}

// Runs the tests without creating an application object, so the code exercised here must not
// depend on one.
QTEST_APPLESS_MAIN(TResultFileBlockTest)
#include "tst_ResultFileBlock.moc"
