// The clock measurement against a replaced performance counter: a failing
// counter raises the OS-call error and stores nothing; the first success is
// kept.  The measurement is stored once per process, so these cases have a
// program of their own and run in the order written.
#include "OsError.h"
#include "PerformanceCounter.h"
#include "SystemInfoUnit.h"

#include <QtTest>

#include <cerrno>

namespace {

// A counter that advances 10 ticks a read at 1000 ticks a second, so that a
// whole measurement takes a hundred reads instead of 0.75 s.
int64_t Ticks = 0;
int Reads = 0;
int FailAtRead = -1;  // the read that fails; -1: none
int ErrorNumber = 0;

bool FakeFrequency(int64_t *Frequency)
{
    *Frequency = 1000;
    return true;
}

bool FakeCounter(int64_t *Count)
{
    if (Reads++ == FailAtRead) {
        errno = ErrorNumber;
        return false;
    }
    Ticks += 10;
    *Count = Ticks;
    return true;
}

bool FailingFrequency(int64_t *)
{
    errno = ErrorNumber;
    return false;
}

bool ZeroFrequency(int64_t *Frequency)
{
    *Frequency = 0;
    return true;
}

class TCounterScope {
public:
    explicit TCounterScope(TPerformanceCounterSource Source) { PerformanceCounterSource = Source; }
    ~TCounterScope() { PerformanceCounterSource = SystemPerformanceCounter; }
};

} // namespace

class TProcessorClockTest : public QObject {
    Q_OBJECT

private slots:
    void failureStoresNothing_data()
    {
        QTest::addColumn<int>("source");  // 0 failing frequency, 1 zero frequency, 2 failing counter
        QTest::addColumn<int>("failAtRead");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("frequency fails, no error number") << 0 << -1 << 0;
        QTest::newRow("frequency fails with EINVAL") << 0 << -1 << EINVAL;
        QTest::newRow("frequency of zero") << 1 << -1 << 0;
        QTest::newRow("first counter read fails") << 2 << 0 << EFAULT;
        QTest::newRow("read during the warm-up fails") << 2 << 3 << EIO;
        QTest::newRow("read during the measurement fails") << 2 << 70 << EINVAL;
    }
    void failureStoresNothing()
    {
        QFETCH(int, source);
        QFETCH(int, failAtRead);
        QFETCH(int, errorNumber);
        Reads = 0;
        FailAtRead = failAtRead;
        ErrorNumber = errorNumber;
        const TPerformanceCounterSource Sources[] = {
            {FailingFrequency, FakeCounter}, {ZeroFrequency, FakeCounter}, {FakeFrequency, FakeCounter}};
        TCounterScope Scope(Sources[source]);
        QString Message;
        try {
            ProcessorClockHz();
        } catch (const TarveskError &Error) {
            Message = QString::fromLatin1(Error.what());
        }
        QCOMPARE(Message, QString::fromLatin1(OsErrorMessage(errorNumber)));
        if (failAtRead >= 0)
            QCOMPARE(Reads, failAtRead + 1);
    }

    // Runs after every failure above: none of them stored a figure.
    void firstSuccessIsKept()
    {
        Reads = 0;
        FailAtRead = -1;
        double Measured;
        {
            TCounterScope Scope({FakeFrequency, FakeCounter});
            Measured = ProcessorClockHz();
        }
        // Warm-up of 500 ticks, then 250 measured: about 78 reads, not fewer.
        QVERIFY2(Reads > 70 && Reads < 90, qPrintable(QString::number(Reads)));
        QVERIFY(Measured > 0);

        Reads = 0;
        ErrorNumber = EIO;
        TCounterScope Failing({FailingFrequency, FakeCounter});
        QCOMPARE(ProcessorClockHz(), Measured);
        QCOMPARE(Reads, 0);
    }
};

QTEST_APPLESS_MAIN(TProcessorClockTest)
#include "tst_ProcessorClock.moc"
