// The locked append's own seams: which folder a lock wait names, whose lock
// a link shares, the last old byte the appended bytes are made from, and a
// refusal that names the file as given.
#include "LockedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <optional>
#include <string>

namespace {

// Gives the path as bytes in the file system's encoding, the form that the lock functions, symlink
// and link are handed. A c_str() taken straight from the result is valid only until the end of
// that full expression.
std::string PathOf(const QString &Name)
{
    return QFile::encodeName(Name).toStdString();
}

// A failed open gives a marker text instead of an empty array, so a missing file cannot pass for
// an empty one in a comparison.
QByteArray ReadBytes(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts in a new, empty working
// folder and the relative names in the tables cannot meet leftovers.
class TLockedFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lockWaitNamesTheFolder_data();
    void lockWaitNamesTheFolder();
    void additionSeesTheLastOldByte_data();
    void additionSeesTheLastOldByte();
    void hardLinkedNameKeptInTheText();

private:
    // Optional, so that init can build a new directory for each row and cleanup can remove it by
    // destroying the object.
    std::optional<QTemporaryDir> Folder;
    QString PreviousFolder;
    // The canonical path of the working folder. The messages are compared with it, so a temporary
    // path that leads through a symbolic link still gives the expected text.
    QString Current;
};

void TLockedFileTest::init()
{
    Folder.emplace();
    QVERIFY(Folder->isValid());
    // Must be read before setCurrent, or cleanup would have no folder outside the temporary one to
    // return to.
    PreviousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Folder->path()));
    Current = QDir(Folder->path()).canonicalPath();
    QVERIFY(QDir().mkdir(QStringLiteral("sub")));
    QVERIFY(QDir().mkdir(QStringLiteral("store")));
}

void TLockedFileTest::cleanup()
{
    // Leaves the folder before reset deletes it, so the process does not stay in a directory that
    // is gone.
    QDir::setCurrent(PreviousFolder);
    Folder.reset();
}

// Held is the file locked first and Name the spelling used for the second lock. FolderPart is what
// the message must show after the working folder: "./sub/./r.txt" gives "/sub", and "sub/../r.txt"
// gives nothing.
void TLockedFileTest::lockWaitNamesTheFolder_data()
{
    QTest::addColumn<QString>("Held");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("LinkText");
    QTest::addColumn<bool>("Absolute");
    QTest::addColumn<QString>("FolderPart");

    QTest::newRow("bare name") << "r.txt" << "r.txt" << QString() << false << QString();
    QTest::newRow("dot parts") << "sub/r.txt" << "./sub/./r.txt" << QString() << false << "/sub";
    QTest::newRow("folder taken back") << "r.txt" << "sub/../r.txt" << QString() << false << QString();
    QTest::newRow("doubled slashes") << "sub/r.txt" << "sub//r.txt" << QString() << false << "/sub";
    QTest::newRow("absolute name") << "sub/r.txt" << "sub/r.txt" << QString() << true << "/sub";
    // the lock an append through the link takes is its target's
    QTest::newRow("link into another folder")
        << "store/r.txt" << "sub/link.txt" << "../store/r.txt" << false << "/store";
}

void TLockedFileTest::lockWaitNamesTheFolder()
{
    QFETCH(QString, Held);
    QFETCH(QString, Name);
    QFETCH(QString, LinkText);
    QFETCH(bool, Absolute);
    QFETCH(QString, FolderPart);
    // The prefix is added here because Qt Test builds the table before init runs, when Current
    // does not yet hold this row's folder.
    if (Absolute) {
        Held = Current + QLatin1Char('/') + Held;
        Name = Current + QLatin1Char('/') + Name;
    }
    if (!LinkText.isEmpty())
        QCOMPARE(::symlink(PathOf(LinkText).c_str(), PathOf(Name).c_str()), 0);

    QStringList Notices;
    const TLockWait Wait{std::chrono::milliseconds(250), [&](const std::string &Notice) {
                             Notices.append(QString::fromStdString(Notice));
                         }};
    // Holder keeps its lock to the end of the test, so Second, in the same process, has to wait
    // out its 250 ms and throw. Had Second got the lock, Raised would stay empty and the
    // comparison would fail.
    const TFileLock Holder(PathOf(Held), Wait);
    QString Raised;
    try {
        const TFileLock Second(PathOf(Name), Wait);
    } catch (const TarveskError &Error) {
        Raised = QString::fromStdString(Error.what());
    }
    const QString FolderText = Current + FolderPart;
    // The file appears as the caller spelled it, the folder in resolved form.
    QCOMPARE(Raised, QStringLiteral("Cannot lock file \"%1\". Another run in folder \"%2\" has "
                                    "held it for 0.25 s").arg(Name, FolderText));
    // Exactly two notices are expected: the waiting text, then an empty one. Holder reports to the
    // same list, so a notice from its own uncontended lock would fail the test too.
    QCOMPARE(Notices, (QStringList{QStringLiteral("Waiting up to 0.25 s for another run that is "
                                                  "writing \"%1\" in folder \"%2\"").arg(Name, FolderText),
                          QString()}));
}

// LastOldByte is an int so that -1 can stand for "no old byte" beside the byte values 0 to 255.
void TLockedFileTest::additionSeesTheLastOldByte_data()
{
    QTest::addColumn<bool>("Exists");
    QTest::addColumn<QByteArray>("Old");
    QTest::addColumn<int>("LastOldByte");

    // the copy reads the old file a megabyte at a time
    constexpr int Piece = 1 << 20;
    QTest::newRow("new file") << false << QByteArray() << -1;
    QTest::newRow("empty file") << true << QByteArray() << -1;
    QTest::newRow("ends with a lone CR") << true << QByteArray("old\r") << int('\r');
    // The byte must arrive as 233; passed on through a signed char it would be -23.
    QTest::newRow("byte above 127") << true << QByteArray("caf\xE9") << 0xE9;
    // 1,048,575 times x and one z fill the first piece to its last byte. The row below has one
    // byte more, so its second piece holds the line feed alone.
    QTest::newRow("exactly one piece") << true << QByteArray(Piece - 1, 'x') + 'z' << int('z');
    QTest::newRow("one byte past a piece") << true << QByteArray(Piece, 'x') + '\n' << int('\n');
}

void TLockedFileTest::additionSeesTheLastOldByte()
{
    QFETCH(bool, Exists);
    QFETCH(QByteArray, Old);
    QFETCH(int, LastOldByte);
    const QString Name = QStringLiteral("sub/r.txt");
    if (Exists) {
        QFile File(Name);
        QVERIFY(File.open(QIODevice::WriteOnly));
        QCOMPARE(File.write(Old), Old.size());
    }
    // Starts without a value, which tells a callback that was never called from one called with
    // -1.
    std::optional<int> Seen;
    AppendToLockedFile(PathOf(Name), [&](int Last) {
        Seen = Last;
        return std::string("+added\r\n");
    }, TLockWait{});
    QCOMPARE(Seen, std::optional<int>(LastOldByte));
    QCOMPARE(ReadBytes(Name), Old + "+added\r\n");
    // neither lock file nor temporary file stays
    QCOMPARE(QDir(QStringLiteral("sub")).entryList(QDir::AllEntries | QDir::Hidden
                 | QDir::NoDotAndDotDot), QStringList{QStringLiteral("r.txt")});
}

// A name with a "%1" in it once had the link count written into it.
void TLockedFileTest::hardLinkedNameKeptInTheText()
{
    const QString Name = QStringLiteral("run %1 of %2.txt");
    QFile File(Name);
    QVERIFY(File.open(QIODevice::WriteOnly));
    QCOMPARE(File.write("old\r\n"), 5);
    // Closing flushes the five bytes to disk before the link is made and the replacement is tried.
    File.close();
    QCOMPARE(::link(PathOf(Name).c_str(), "second.txt"), 0);
    QString Raised;
    try {
        ReplaceFileContent(PathOf(Name), "new\r\n");
    } catch (const TarveskError &Error) {
        Raised = QString::fromStdString(Error.what());
    }
    // The expected text is a plain literal without arg(), so the "%1" and "%2" of the name must
    // come through untouched.
    QCOMPARE(Raised, QStringLiteral("Cannot create file \"run %1 of %2.txt\". It has 2 hard links, "
                                    "which replacing it would split; give it a name of its own"));
    // The refusal must come before anything is written: the old content is still there.
    QCOMPARE(ReadBytes(Name), QByteArray("old\r\n"));
}

QTEST_APPLESS_MAIN(TLockedFileTest)
#include "tst_LockedFile.moc"
