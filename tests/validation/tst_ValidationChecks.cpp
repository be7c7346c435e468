// The validation checks against candidates with one deliberate fault each:
// the suite stops at the check that exists for that fault, the register
// check tells registers from MMX state, sees the state earlier calls left
// and leaves the x87 unit usable, check 17 reports every mismatching text,
// a failure's record says what it was and survives its JSON, and Errortrap
// decides whether a failure shows a box.  Full suite runs over passing
// candidates are in tst_ValidationSuite.
#include <QtTest>

#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "RecordingHost.h"
#include "ValidationChecks.h"
#include "X87State.h"

#include <optional>

using TCheck = bool (*)();
Q_DECLARE_METATYPE(TCandidateFunction)
Q_DECLARE_METATYPE(TCheck)

namespace {

const QString RegisterText = QStringLiteral("EBX, EDI or ESI register not preserved");
const QString EmmsText = QStringLiteral("EMMS is missing");
const QString PassedText = QStringLiteral("Passed register test");

QString Hex(const void *Address)
{
    return QString::asprintf("%08X", unsigned(reinterpret_cast<uintptr_t>(Address)));
}

// Misses the third occurrence in texts longer than 100 bytes: check 12
// fails where its text is long and built, not spelt.
int32_t TARVESK_CALL MissesThirdInLongTexts(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    if (Count == 3 && Text != nullptr && reinterpret_cast<const int32_t *>(Text)[-1] > 100)
        return 0;
    return TarveskReference(Character, Text, Count, StartIndex);
}

void ExpectCleanX87Unit()
{
    const TX87State State = ReadX87State();
    QCOMPARE(State.Control, uint16_t(0x037F));
    QCOMPARE(State.Tag, uint16_t(0xFFFF));
}

} // namespace

class ValidationChecksTest : public QObject {
    Q_OBJECT

private:
    TRecordingHost Host;
    std::optional<TValidationHostScope> Hosting;

private slots:
    void init()
    {
        Host = TRecordingHost();
        Hosting.emplace(&Host);
        LastCheckFailure = TCheckFailure();
    }

    void cleanup()
    {
        Hosting.reset();
        CurrentCandidate = TarveskReference;
    }

    void suiteStopsAtTheCheckForTheFault_data()
    {
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::addColumn<int32_t>("failingCheck");
        QTest::newRow("first occurrence whatever the count") << TCandidateFunction(FirstOccurrenceWhateverCount) << CountZeroCheck;
        QTest::newRow("count below one as one") << TCandidateFunction(CountBelowOneAsOne) << CountZeroCheck;
        QTest::newRow("first byte before the length") << TCandidateFunction(FirstByteBeforeLength) << ZeroLengthCheck;
    }

    void suiteStopsAtTheCheckForTheFault()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(int32_t, failingCheck);
        CurrentCandidate = candidate;
        QVERIFY(!RunValidationSuite());
        // One box: the checks before it passed, the ones after it never ran.
        QCOMPARE(Host.Boxes, QList<int32_t>{failingCheck});
        QCOMPARE(Host.Texts, failingCheck > RegisterCheck ? QStringList{PassedText} : QStringList{});
        QVERIFY(Host.States.isEmpty());
    }

    // The fault is not the checks' business: it ends the suite and the guard
    // around it names it.  No box is shown for it.
    void nullTextReadEndsSuiteThroughGuard()
    {
        CurrentCandidate = ReadsFirstByteOfNullText;
        QString Message;
        try {
            RunGuarded([] { RunValidationSuite(); });
        } catch (const TarveskError &Error) {
            Message = QString::fromStdString(Error.what());
        }
        QCOMPARE(Message, "Access violation at address " + Hex(reinterpret_cast<const void *>(ReadsFirstByteOfNullText))
                              + ". Read of address 00000000");
        QVERIFY(Host.Boxes.isEmpty());
        QVERIFY(Host.Texts.isEmpty());
        // The same candidate is sound on real texts: only check 1 catches it.
        QVERIFY(ValidateFunction2());
    }

    void registerCheck_data()
    {
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int32_t>>("boxes");
        QTest::addColumn<QString>("changed");   // the register the record names
        const QList<int32_t> One{RegisterCheck};
        const QList<int32_t> Two{RegisterCheck, RegisterCheck};
        QTest::newRow("reference") << TCandidateFunction(TarveskReference) << true
                                   << QStringList{PassedText} << QList<int32_t>{} << QString();
        QTest::newRow("changes EBX") << TCandidateFunction(ChangesEbx) << false << QStringList{RegisterText} << One
                                     << "EBX";
        QTest::newRow("changes EDI") << TCandidateFunction(ChangesEdi) << false << QStringList{RegisterText} << One
                                     << "EDI";
        QTest::newRow("changes ESI") << TCandidateFunction(ChangesEsi) << false << QStringList{RegisterText} << One
                                     << "ESI";
        QTest::newRow("leaves MMX state") << TCandidateFunction(LeavesMmxState) << false
                                          << QStringList{PassedText, EmmsText} << One << QString();
        QTest::newRow("leaves MMX state, exceptions unmasked") << TCandidateFunction(LeavesMmxStateUnmasked) << false
                                                               << QStringList{PassedText, EmmsText} << One << QString();
        QTest::newRow("changes EBX and leaves MMX state") << TCandidateFunction(ChangesEbxAndLeavesMmxState) << false
                                                          << QStringList{RegisterText, EmmsText} << Two << "EBX";
    }

    void registerCheck()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(bool, passes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int32_t>, boxes);
        QFETCH(QString, changed);
        CurrentCandidate = candidate;
        uint32_t Seen[3] = {};
        QCOMPARE(CallWithSentinels(ValidateFunction15, Seen), passes);
        QCOMPARE(Host.Texts, texts);
        QCOMPARE(Host.Boxes, boxes);
        // The record names the part that failed, the changed register alone
        // with its values, and every box shows the whole of it.
        QCOMPARE(LastCheckFailure.Kind, passes ? TCheckFailureKind::None : TCheckFailureKind::RegisterCheck);
        QCOMPARE(LastCheckFailure.EmmsMissing, texts.contains(EmmsText));
        QCOMPARE(CheckFailureSummary(LastCheckFailure), passes ? QString() : texts.last());
        for (int Register = 0; Register < CheckedRegisterCount; ++Register) {
            const bool Named = changed == QLatin1String(CheckedRegisterNames[Register]);
            QCOMPARE(LastCheckFailure.RegistersBefore[Register] != LastCheckFailure.RegistersAfter[Register], Named);
            // the fixtures invert the register
            if (Named)
                QCOMPARE(LastCheckFailure.RegistersAfter[Register], ~LastCheckFailure.RegistersBefore[Register]);
        }
        QCOMPARE(Host.BoxFailures, QList<TCheckFailure>(boxes.size(), LastCheckFailure));
        // The check's caller has its registers back whatever the candidate did.
        QCOMPARE(Seen[0], SentinelEbx);
        QCOMPARE(Seen[1], SentinelEsi);
        QCOMPARE(Seen[2], SentinelEdi);
        // Whatever the candidate left, the unit is back in its start state
        // with an empty stack and computes again.
        const TX87State State = ReadX87State();
        QCOMPARE(State.Control, uint16_t(0x037F));
        QCOMPARE(State.Tag, uint16_t(0xFFFF));
        QCOMPARE(double(X87Product()), 6.0);
    }

    // A candidate whose MMX code runs only on longer texts leaves the state
    // in the earlier checks; check 15's own call is short.  The unit goes
    // on from check to check as the candidate's callers would meet it, the
    // tool's own code in between untouched by it: arming each check's time
    // limit reads a limit from the environment through the C library's x87
    // code, where an unmasked invalid operation would fault.
    void registerCheckSeesWhatEarlierCallsLeft_data()
    {
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::newRow("masked") << TCandidateFunction(LeavesMmxStateOnLongTexts);
        QTest::newRow("invalid operation unmasked") << TCandidateFunction(LeavesUnmaskedMmxStateOnLongTexts);
    }

    void registerCheckSeesWhatEarlierCallsLeft()
    {
        QFETCH(TCandidateFunction, candidate);
        CurrentCandidate = candidate;
        QVERIFY(ValidateFunction15());
        qputenv("TARVESKBV_TIME_LIMIT", "60");
        const bool Passed = RunValidationSuite();
        qunsetenv("TARVESKBV_TIME_LIMIT");
        QVERIFY(!Passed);
        QCOMPARE(ValidationCheckNumber.load(), RegisterCheck);
        QCOMPARE(Host.Texts, (QStringList{PassedText, PassedText, EmmsText}));
        QCOMPARE(Host.Boxes, QList<int32_t>{RegisterCheck});
        QVERIFY(LastCheckFailure.EmmsMissing);
        QVERIFY(!RegistersChanged(LastCheckFailure));
        ExpectCleanX87Unit();
    }

    // Whichever check ends it, the suite leaves nothing in the unit for the
    // next candidate.
    void suiteEndsWithACleanUnit()
    {
        CurrentCandidate = MmxStateAndCountIgnored;
        QVERIFY(!RunValidationSuite());
        QCOMPARE(ValidationCheckNumber.load(), CountZeroCheck);
        ExpectCleanX87Unit();
        QCOMPARE(double(X87Product()), 6.0);
    }

    // A long text is told by its length and how the check built it; the
    // description builds the very text the check used.
    void longTextIsBuiltNotSpelt()
    {
        CurrentCandidate = MissesThirdInLongTexts;
        QVERIFY(!ValidateFunction12());
        QCOMPARE(CheckFailureLine(LastCheckFailure),
                 QStringLiteral("check 12 (every code three times behind 0 to 255 others, count 3): character 0, "
                                "text of 101 bytes: codes 97 down to 0, \"\\x01\" in place of \"\\x00\", "
                                "then 3 x \"\\x00\", count 3, start 1: returned 0, expected 101"));
        TCandidateText Built;
        Built.Assign(3, 0);
        for (int Code = 0; Code <= 97; ++Code)
            Built.Prepend(uint8_t(Code == 0 ? 1 : Code));
        QCOMPARE(Built.Length(), LastCheckFailure.TextLength);
        QCOMPARE(TarveskReference(0, Built.Data(), 3, 1), LastCheckFailure.Expected);
        QCOMPARE(MissesThirdInLongTexts(0, Built.Data(), 3, 1), LastCheckFailure.Returned);
    }

    // What the JSON file and a worker's message carry is the record itself.
    void recordSurvivesItsJson_data()
    {
        QTest::addColumn<TCheck>("check");
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::newRow("short text") << TCheck(ValidateFunction12) << TCandidateFunction(SignedCompare);
        QTest::newRow("long text") << TCheck(ValidateFunction12) << TCandidateFunction(MissesThirdInLongTexts);
        QTest::newRow("null text") << TCheck(ValidateFunction2) << TCandidateFunction(FirstOccurrenceWhateverCount);
        QTest::newRow("stored length 0") << TCheck(ValidateFunction16) << TCandidateFunction(LengthFromTerminator);
        QTest::newRow("registers and x87") << TCheck(ValidateFunction15) << TCandidateFunction(ChangesEbxAndLeavesMmxState);
        QTest::newRow("mismatches") << TCheck(ValidateFunction17) << TCandidateFunction(LengthFromTerminator);
    }

    void recordSurvivesItsJson()
    {
        QFETCH(TCheck, check);
        QFETCH(TCandidateFunction, candidate);
        CurrentCandidate = candidate;
        QVERIFY(!check());
        QVERIFY(LastCheckFailure.Kind != TCheckFailureKind::None);
        const QJsonObject Json = CheckFailureJson(LastCheckFailure);
        QCOMPARE(CheckFailureFromJson(Json), LastCheckFailure);
        QCOMPARE(Json.value("description").toString(), CheckFailureLine(LastCheckFailure));
        QCOMPARE(Json.value("tests").toString(), CheckTitle(LastCheckFailure.Check));
    }

    void escapedBytesRoundTrip()
    {
        QByteArray Every;
        for (int Code = 0; Code <= 255; ++Code)
            Every += char(Code);
        const QString Escaped = EscapedBytes(Every);
        QCOMPARE(UnescapedBytes(Escaped), Every);
        QVERIFY(Escaped.contains(QStringLiteral("ABC")));
        QVERIFY(Escaped.contains(QStringLiteral("\\x22")));   // the quote
        QVERIFY(Escaped.contains(QStringLiteral("\\x5C")));   // the backslash
        QCOMPARE(EscapedBytes(QByteArray("\x80" "A" "\x00", 3)), QStringLiteral("\\x80A\\x00"));
    }

    void zeroLengthText_data()
    {
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::addColumn<bool>("passes");
        QTest::newRow("reference") << TCandidateFunction(TarveskReference) << true;
        QTest::newRow("first byte before the length") << TCandidateFunction(FirstByteBeforeLength) << false;
        QTest::newRow("length from the terminator") << TCandidateFunction(LengthFromTerminator) << false;
    }

    void zeroLengthText()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(bool, passes);
        CurrentCandidate = candidate;
        QCOMPARE(ValidateFunction16(), passes);
        QCOMPARE(Host.Boxes, passes ? QList<int32_t>{} : QList<int32_t>{ZeroLengthCheck});
    }

    // A candidate blind to everything after a zero byte misses code 0 in
    // each of the 2187 texts that start with it.  Each mismatch is
    // reported, ends the lookups in its text only, and the last one stays
    // in the edit.
    void firstOccurrenceReportsEveryMismatch()
    {
        constexpr int MismatchingTexts = 2187;          // position 1 holds code 0
        constexpr int Calls = 6561 * 6 - MismatchingTexts * 5;
        CountedTarget = LengthFromTerminator;
        CountedCalls = 0;
        CurrentCandidate = CountingCandidate;
        const bool Passed = ValidateFunction17();
        CountedTarget = TarveskReference;

        QVERIFY(!Passed);
        QCOMPARE(CountedCalls, int64_t(Calls));
        QCOMPARE(Host.Boxes, QList<int32_t>(MismatchingTexts, FirstOccurrenceCheck));
        QCOMPARE(Host.Texts.size(), MismatchingTexts);
        QCOMPARE(Host.Texts.first(), QStringLiteral("0 <> 1"));
        QCOMPARE(Host.Texts.last(), QStringLiteral("0 <> 1"));
        QCOMPARE(Host.States, QList<TValidationState>(MismatchingTexts, TValidationState::Failed));
        // the record keeps the first mismatch; each box shows its own
        QCOMPARE(LastCheckFailure.Mismatches, MismatchingTexts);
        QCOMPARE(LastCheckFailure.Text, QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
        QCOMPARE(Host.BoxFailures.first().Text, LastCheckFailure.Text);
        QCOMPARE(Host.BoxFailures.last().Text, QByteArray("\x00\x03\x04\x05\x06\x07\x08\x09", 8));
    }

    void errorTrapOffShowsNoBox_data()
    {
        QTest::addColumn<TCheck>("check");
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::newRow("suite, count ignored") << TCheck(RunValidationSuite) << TCandidateFunction(FirstOccurrenceWhateverCount);
        QTest::newRow("register check, both faults") << TCheck(ValidateFunction15) << TCandidateFunction(ChangesEbxAndLeavesMmxState);
        QTest::newRow("zero-length text") << TCheck(ValidateFunction16) << TCandidateFunction(LengthFromTerminator);
        QTest::newRow("first occurrences") << TCheck(ValidateFunction17) << TCandidateFunction(LengthFromTerminator);
    }

    void errorTrapOffShowsNoBox()
    {
        QFETCH(TCheck, check);
        QFETCH(TCandidateFunction, candidate);
        Host.ErrorTrapTicked = false;
        CurrentCandidate = candidate;
        QVERIFY(!check());
        QVERIFY(Host.Boxes.isEmpty());

        // Without a window at all the checks still answer.
        const TValidationHostScope NoHost(nullptr);
        QVERIFY(!check());
    }

    void randomCodesCoverZeroTo254()
    {
        int Seen[256] = {};
        for (int Draw = 0; Draw < 100000; ++Draw)
            ++Seen[NextRandomCode()];
        QCOMPARE(Seen[255], 0);
        for (int Code = 0; Code <= 254; ++Code)
            QVERIFY2(Seen[Code] > 0, qPrintable(QString::number(Code)));
    }
};

QTEST_APPLESS_MAIN(ValidationChecksTest)
#include "tst_ValidationChecks.moc"
