// Whole suite runs that get past the expensive checks 18 and 19: the
// reference passes everything, and a candidate whose fault only the later
// checks see passes every check before its own.  Each row takes seconds, so
// CTest runs each one as an entry of its own.
#include <QtTest>

#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "FaultGuard.h"
#include "RecordingHost.h"
#include "ValidationChecks.h"

Q_DECLARE_METATYPE(TCandidateFunction)

class ValidationSuiteTest : public QObject {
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

    void passingSuiteCallCount()
    {
        CountedTarget = TarveskReference;
        CountedCalls = 0;
        CurrentCandidate = CountingCandidate;
        QVERIFY(RunValidationSuite());
        QCOMPARE(CountedCalls, int64_t(7395762));
    }
};

QTEST_APPLESS_MAIN(ValidationSuiteTest)
#include "tst_ValidationSuite.moc"
