// The command line that makes a failed check's call again: the call's
// inputs as --call takes them, short texts and runs in the word itself,
// other long texts in a file, and the whole validation where the call
// cannot be written down.
#include "CheckReplay.h"
#include "DeepCase.h"

#include <QTest>

namespace {

// Checks the command line that MakeCheckReplay builds to repeat the call of a failed check.
// WrongCall makes a record with fixed alignment, count and start index, replay_data pairs records
// with the command expected after Start, and replay compares the two. Where the text stands in the
// command itself, replay also parses the call back with ParseDeepCase and compares it with the
// record, so the writer and the parser must change together.
TCheckFailure WrongCall(int32_t Check, const QByteArray &Text, uint8_t Character = 'A')
{
    TCheckFailure Failure;
    Failure.Check = Check;
    Failure.Kind = TCheckFailureKind::WrongResult;
    Failure.Character = Character;
    Failure.TextLength = int32_t(Text.size());
    Failure.Text = Text;
    Failure.TextAlignment = 12;
    Failure.Count = 3;
    Failure.StartIndex = 2;
    return Failure;
}

} // namespace

// Lets QTest carry the record as a column of test data; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(TCheckFailure)

class CheckReplayTest : public QObject {
    Q_OBJECT

    const TDeepReplay Who = {"/opt/t/TarveskBV", "./mine.so", "Tarvesk_Mine", 0, {}, false};
    // The filter is anchored at both ends so that it fits this one name only. The closing space
    // belongs to the prefix, as replay appends Command directly.
    const QString Start = QStringLiteral("/opt/t/TarveskBV --load ./mine.so --filter '^Tarvesk_Mine$' ");

private slots:
    void replay_data()
    {
        QTest::addColumn<TCheckFailure>("Failure");
        QTest::addColumn<QString>("Command");   // after Start
        QTest::addColumn<bool>("TextFile");
        QTest::newRow("short text in the word")
            << WrongCall(12, "\x80\x80\x80", 0x80)
            << "--call side=end,align=12,char=0x80,eax=0x000000,count=3,start=2,text=b:808080 -V" << false;
        QTest::newRow("a long run in the word") << WrongCall(18, QByteArray(1000000, 'S'), 'S')
                                                << "--call side=end,align=12,char=0x53,eax=0x000000,count=3,start=2,"
                                                   "text=r:1000000:53 -V"
                                                << false;
        QByteArray Grown;
        // 7 is odd, so the first 256 bytes are all different and neighbours are never equal: 300
        // bytes that cannot be written as a run.
        for (int Code = 0; Code < 300; ++Code)
            Grown += char(Code * 7 % 256);
        QTest::newRow("a grown text in a file")
            << WrongCall(25, Grown)
            << "--call side=end,align=12,char=0x41,eax=0x000000,count=3,start=2,text=@/tmp/r/Tarvesk_Mine.check25.text -V"
            << true;
        TCheckFailure Null = WrongCall(2, QByteArray());
        // Text is empty here as well, so only this flag tells a null text from an empty one.
        Null.NullText = true;
        QTest::newRow("the null text")
            << Null << "--call side=end,align=12,char=0x41,eax=0x000000,count=3,start=2,text=null -V" << false;
        TCheckFailure Hidden = WrongCall(16, QByteArray());
        Hidden.TextConstruction = QStringLiteral("stored length 0 over the bytes \"z\"");
        QTest::newRow("a stored length that hides the bytes: the validation again") << Hidden << "-V" << false;
        TCheckFailure Fault = FaultFailure(9, QStringLiteral("Access violation"));
        QTest::newRow("a fault whose call is unknown: the validation again") << Fault << "-V" << false;
        // The row above already holds its own copy of Fault. The same record with its call known
        // now gives a --call instead of the plain -V.
        Fault.CallKnown = true;
        Fault.Character = 1;
        Fault.TextLength = 2;
        Fault.Text = "\x02\x03";
        Fault.Count = 1;
        Fault.StartIndex = 1;
        QTest::newRow("a fault in its call")
            << Fault << "--call side=end,align=0,char=0x01,eax=0x000000,count=1,start=1,text=b:0203 -V" << false;
    }

    void replay()
    {
        QFETCH(TCheckFailure, Failure);
        QFETCH(QString, Command);
        QFETCH(bool, TextFile);
        const QString File = QStringLiteral("/tmp/r/Tarvesk_Mine.check%1.text").arg(Failure.Check);
        const TCheckReplay Replay = MakeCheckReplay(Who, Failure, File);
        QCOMPARE(Replay.Command, Start + Command);
        QCOMPARE(Replay.TextFile, TextFile ? File : QString());
        QCOMPARE(Replay.TextBytes, TextFile ? Failure.Text : QByteArray());
        // the word in the command is the call of the record
        const qsizetype At = Replay.Command.indexOf(QStringLiteral("--call "));
        // Passes over the plain -V rows, where indexOf gives -1, and the row whose word names a
        // file instead of holding the text.
        if (At >= 0 && !TextFile) {
            // 7 is the length of "--call ", and the 3 characters cut from the end are " -V".
            const QString Word = Replay.Command.mid(At + 7).chopped(3);
            const std::optional<TDeepCase> Case = ParseDeepCase(Word.toStdString());
            QVERIFY(Case);
            QCOMPARE(int(Case->Character), int(Failure.Character));
            QCOMPARE(Case->Count, Failure.Count);
            QCOMPARE(Case->StartIndex, Failure.StartIndex);
            QCOMPARE(Case->Text.Null, Failure.NullText);
            QCOMPARE(QByteArray::fromStdString(Case->Text.Bytes()), Failure.Text);
        }
    }

    void noCheckNoReplay()
    {
        // a lost worker's record names no check
        QCOMPARE(MakeCheckReplay(Who, FaultFailure(0, QStringLiteral("lost")), QString()).Command, QString());
    }
};

QTEST_APPLESS_MAIN(CheckReplayTest)
#include "tst_CheckReplay.moc"
