// Whole suite runs that get past the expensive checks 18 and 19: the
// reference passes everything, a candidate whose fault only the later
// checks see passes every check before its own, and a failed suite's record
// names a call that repeats the failure by hand.  Each row takes seconds,
// so CTest runs each one as an entry of its own.
#include <QtTest>

#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "FailingCheckRows.h"
#include "FaultGuard.h"
#include "NamedCall.h"
#include "RecordingHost.h"
#include "ValidationChecks.h"

#include <optional>

namespace {

int64_t CallsByCheck[ValidationCheckCount + 1];

int32_t TARVESK_CALL CountedByCheck(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    ++CallsByCheck[ValidationCheckNumber.load(std::memory_order_relaxed)];
    return TarveskReference(Character, Text, Count, StartIndex);
}

} // namespace

class ValidationSuiteTest : public QObject {
    Q_OBJECT

private:
    TRecordingHost Host;
    std::optional<TValidationHostScope> Hosting;

private slots:
    void init()
    {
        Host = TRecordingHost();
        Hosting.emplace(&Host);
    }

    void cleanup()
    {
        Hosting.reset();
        CurrentCandidate = TarveskReference;
    }

    void suiteOutcome_data()
    {
        QTest::addColumn<TCandidateFunction>("candidate");
        QTest::addColumn<int32_t>("failingCheck");   // 0: passes
        QTest::newRow("reference") << TCandidateFunction(TarveskReference) << 0;
        QTest::newRow("start below one as one") << TCandidateFunction(StartBelowOneAsOne) << NegativeStartCheck;
        QTest::newRow("examines the terminator") << TCandidateFunction(ExaminesTerminator) << TerminatorCheck;
    }

    void suiteOutcome()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(int32_t, failingCheck);
        CurrentCandidate = candidate;
        // A validation in a worker process starts the random sequence where
        // the run of the whole catalogue would be; that place is only known
        // if a passing suite draws exactly one whole check 25.
        const uint32_t Start = 12345;
        SetRandomCodeState(Start);
        for (uint32_t Code = 0; Code < (failingCheck == 0 ? ReferenceCheckCodes : 0); ++Code)
            NextRandomCode();
        const uint32_t Expected = RandomCodeState();
        SetRandomCodeState(Start);
        QCOMPARE(RunValidationSuite(), failingCheck == 0);
        QCOMPARE(ValidationCheckNumber.load(), failingCheck);
        QCOMPARE(RandomCodeState(), Expected);
        QCOMPARE(Host.Boxes, failingCheck == 0 ? QList<int32_t>{} : QList<int32_t>{failingCheck});
        QCOMPARE(Host.Texts, QStringList{QStringLiteral("Passed register test")});
        QVERIFY(Host.States.isEmpty());
    }

    void faultKeepsItsCheckNumber()
    {
        // the check a fault ended is the check that failed
        CurrentCandidate = ReadsFirstByteOfNullText;
        QVERIFY_THROWS_EXCEPTION(std::exception, RunGuarded([] { RunValidationSuite(); }));
        QCOMPARE(ValidationCheckNumber.load(), NullTextCheck);
    }

    // The total, and each check's share as the README's list of checks gives it.
    void passingSuiteCallCount()
    {
        const QList<int64_t> Expected{1, 1, 1, 1, 1, 1, 1, 5001, 254, 256, 256, 65536, 1000, 256, 1,
                                      1, 39366, 1000000, 6250000, 1001, 1201, 1, 1, 648, 30976};
        std::fill(std::begin(CallsByCheck), std::end(CallsByCheck), 0);
        CountedTarget = CountedByCheck;
        CountedCalls = 0;
        CurrentCandidate = CountingCandidate;
        QVERIFY(RunValidationSuite());
        CountedTarget = TarveskReference;
        QCOMPARE(CountedCalls, int64_t(7395762));
        QCOMPARE(CallsByCheck[0], int64_t(0));
        QCOMPARE(QList<int64_t>(std::begin(CallsByCheck) + 1, std::end(CallsByCheck)), Expected);
    }

    void failureRecordRepeatsByHand_data() { AddFailingCheckRows(); }

    void failureRecordRepeatsByHand()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(int32_t, failingCheck);
        CurrentCandidate = candidate;
        QVERIFY(!RunValidationSuite());
        QCOMPARE(LastCheckFailure.Check, failingCheck);
        QCOMPARE(LastCheckFailure.Kind, failingCheck == RegisterCheck ? TCheckFailureKind::RegisterCheck
                                                                      : TCheckFailureKind::WrongResult);
        // the line of standard error and the tool tip's lines alike
        for (const QString &Told : {CheckFailureLine(LastCheckFailure), CheckFailureText(LastCheckFailure)}) {
            QVERIFY2(Told.startsWith(QStringLiteral("check %1 (").arg(failingCheck)), qPrintable(Told));
            const QString Failure = RepeatNamedCall(ReadNamedCall(Told), candidate);
            QVERIFY2(Failure.isEmpty(), qPrintable(Told + QStringLiteral(" -- ") + Failure));
        }
        // the box showed the same record
        QCOMPARE(Host.BoxFailures.first().Check, failingCheck);
        QCOMPARE(CheckFailureLine(Host.BoxFailures.first()).section(QStringLiteral(" (the first"), 0, 0),
                 CheckFailureLine(LastCheckFailure).section(QStringLiteral(" (the first"), 0, 0));
        qInfo("%s", qPrintable(CheckFailureLine(LastCheckFailure)));
    }
};

QTEST_APPLESS_MAIN(ValidationSuiteTest)
#include "tst_ValidationSuite.moc"
