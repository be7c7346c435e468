// The validation checks against candidates with one deliberate fault each:
// the suite stops at the check that exists for that fault, the register
// check tells registers from MMX state and leaves the x87 unit usable,
// check 17 reports every mismatching text, and Errortrap decides whether a
// failure shows a box.  Full suite runs over passing candidates are in
// tst_ValidationSuite.
#include <QtTest>

#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "Error.h"
#include "FaultGuard.h"
#include "RecordingHost.h"
#include "ValidationChecks.h"
#include "X87State.h"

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

} // namespace

class ValidationChecksTest : public QObject {
    Q_OBJECT

private:
    TRecordingHost Host;

private slots:
    void init()
    {
        Host = TRecordingHost();
        ValidationHost = &Host;
    }

    void cleanup()
    {
        ValidationHost = nullptr;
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
        const QList<int32_t> One{RegisterCheck};
        const QList<int32_t> Two{RegisterCheck, RegisterCheck};
        QTest::newRow("reference") << TCandidateFunction(TarveskReference) << true
                                   << QStringList{PassedText} << QList<int32_t>{};
        QTest::newRow("changes EBX") << TCandidateFunction(ChangesEbx) << false << QStringList{RegisterText} << One;
        QTest::newRow("changes EDI") << TCandidateFunction(ChangesEdi) << false << QStringList{RegisterText} << One;
        QTest::newRow("changes ESI") << TCandidateFunction(ChangesEsi) << false << QStringList{RegisterText} << One;
        QTest::newRow("leaves MMX state") << TCandidateFunction(LeavesMmxState) << false
                                          << QStringList{PassedText, EmmsText} << One;
        QTest::newRow("leaves MMX state, exceptions unmasked") << TCandidateFunction(LeavesMmxStateUnmasked) << false
                                                               << QStringList{PassedText, EmmsText} << One;
        QTest::newRow("changes EBX and leaves MMX state") << TCandidateFunction(ChangesEbxAndLeavesMmxState) << false
                                                          << QStringList{RegisterText, EmmsText} << Two;
    }

    void registerCheck()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(bool, passes);
        QFETCH(QStringList, texts);
        QFETCH(QList<int32_t>, boxes);
        CurrentCandidate = candidate;
        uint32_t Seen[3] = {};
        QCOMPARE(CallWithSentinels(ValidateFunction15, Seen), passes);
        QCOMPARE(Host.Texts, texts);
        QCOMPARE(Host.Boxes, boxes);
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
        ValidationHost = nullptr;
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
