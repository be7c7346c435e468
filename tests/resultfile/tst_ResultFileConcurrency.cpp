// Two programs appending to the same result file at the same moment, as two
// unattended runs started in one folder do.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace {

constexpr int BlocksPerProgram = 50;
constexpr int ReportLines = 20;

} // namespace

class TResultFileConcurrencyTest : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsLoseNoBlock_data();
    void twoProgramsLoseNoBlock();
};

void TResultFileConcurrencyTest::twoProgramsLoseNoBlock_data()
{
    QTest::addColumn<int>("FolderMode");
    QTest::newRow("folder the writers may read") << 0700;
    // The folder itself cannot be opened for a lock there, and a writer that
    // went ahead unlocked lost half the blocks.
    QTest::newRow("folder they may write but not read") << 0300;
}

// Pins the lost update of an unserialised read-append-write: without the
// lock, one program's rename throws away the block the other just wrote.
// The programs run as nobody when the test runs as root, whose permissions
// the folder's mode would not bind.
void TResultFileConcurrencyTest::twoProgramsLoseNoBlock()
{
    QFETCH(int, FolderMode);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QByteArray FolderPath = QFile::encodeName(Folder.path());
    if (::geteuid() == 0)
        QCOMPARE(::chown(FolderPath.constData(), 65534, 65534), 0);
    QCOMPARE(::chmod(FolderPath.constData(), mode_t(FolderMode)), 0);
    const QString FileName = Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Benchmark_Dothan.txt"));

    const QStringList Tags{QStringLiteral("A"), QStringLiteral("B")};
    std::vector<std::unique_ptr<QProcess>> Programs;
    for (const QString &Tag : Tags) {
        auto Program = std::make_unique<QProcess>();
        Program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Program->start(QStringLiteral(APPENDER_PATH),
            {QStringLiteral("--as-nobody"), FileName, Tag, QString::number(BlocksPerProgram),
                QString::number(ReportLines)});
        QVERIFY2(Program->waitForStarted(), qPrintable(Program->errorString()));
        Programs.push_back(std::move(Program));
    }
    // Both wait for this line, so their appends overlap from the first one.
    for (auto &Program : Programs)
        Program->write("go\n");
    for (auto &Program : Programs)
        QVERIFY(Program->waitForBytesWritten());
    for (auto &Program : Programs) {
        QVERIFY(Program->waitForFinished(240000));
        QCOMPARE(Program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(Program->exitCode(), 0);
    }

    // the test reads and cleans up as the folder's owner
    QCOMPARE(::chmod(FolderPath.constData(), 0700), 0);
    QFile File(FileName);
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    QVERIFY(Bytes.endsWith("\r\n"));
    QVERIFY2(!Bytes.contains("\r\r") && Bytes.count('\n') == Bytes.count("\r\n"),
        "every line ends with CR LF");
    QList<QByteArray> Lines = Bytes.split('\n');
    Lines.removeLast();
    for (QByteArray &Line : Lines)
        Line.chop(1);

    const int BlockLines = 2 + ReportLines + 1;
    QCOMPARE(Lines.size(), 2 * BlocksPerProgram * BlockLines);
    std::map<QByteArray, int> NextBlock;
    const QRegularExpression Header(QStringLiteral(R"(^\[([AB]) (\d+)\] header$)"));
    for (qsizetype Start = 0; Start < Lines.size(); Start += BlockLines) {
        const auto Match = Header.match(QString::fromLatin1(Lines[Start]));
        QVERIFY2(Match.hasMatch(), Lines[Start].constData());
        const QByteArray Tag = Match.captured(1).toLatin1();
        const int Block = Match.captured(2).toInt();
        // Each program's blocks appear once each, in the order it wrote them.
        QCOMPARE(Block, NextBlock[Tag]++);
        QCOMPARE(Lines[Start + 1], "machine " + Tag + ' ' + QByteArray::number(Block));
        for (int Line = 0; Line < ReportLines; ++Line)
            QCOMPARE(Lines[Start + 2 + Line], Tag + '_' + QByteArray::number(Block) + '\t'
                    + QByteArray::number(Line % 16, 16) + '\t' + QByteArray::number(Line));
        QCOMPARE(Lines[Start + BlockLines - 1], QByteArray());
    }
    QCOMPARE(NextBlock["A"], BlocksPerProgram);
    QCOMPARE(NextBlock["B"], BlocksPerProgram);

    QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                 | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(FileName).fileName()});
}

QTEST_GUILESS_MAIN(TResultFileConcurrencyTest)
#include "tst_ResultFileConcurrency.moc"
