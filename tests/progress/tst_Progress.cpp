// Progress texts, the estimate of the time left, what a figure means, and
// the terminal line that only a terminal receives.
#include "Progress.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Drains what is waiting without blocking. With O_NONBLOCK set, read returns -1 once a terminal or
// pipe that is still open runs empty, and 0 at the end of a closed pipe; both end the loop. The
// descriptor's former flags are put back afterwards.
QByteArray ReadAvailable(int Fd)
{
    QByteArray Bytes;
    char Buffer[4096];
    const int Flags = fcntl(Fd, F_GETFL);
    fcntl(Fd, F_SETFL, Flags | O_NONBLOCK);
    for (ssize_t Got; (Got = read(Fd, Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, Got);
    fcntl(Fd, F_SETFL, Flags);
    return Bytes;
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void durations_data()
    {
        QTest::addColumn<qint64>("Milliseconds");
        QTest::addColumn<QString>("Text");
        QTest::newRow("nothing yet") << qint64(0) << "0:00";
        QTest::newRow("rounds to the second") << qint64(7499) << "0:07";
        // 754 s are 12 minutes of 60 s and 34 s.
        QTest::newRow("minutes") << qint64(754000) << "12:34";
        // 3723 s are 3600 + 2 * 60 + 3. Once hours are shown, the minutes take two digits.
        QTest::newRow("an hour and more") << qint64(3723000) << "1:02:03";
        QTest::newRow("negative is none") << qint64(-5000) << "0:00";
    }

    void durations()
    {
        QFETCH(qint64, Milliseconds);
        QFETCH(QString, Text);
        QCOMPARE(DurationText(Milliseconds), Text);
    }

    // The expected values follow from the average time of the finished items times the number
    // still to do: 5000 ms for one of four leaves 3 * 5000 = 15000 ms. -1 means that no estimate
    // is possible, either because nothing is done or because the total is 0.
    void timeLeft_data()
    {
        QTest::addColumn<qint64>("Elapsed");
        QTest::addColumn<int>("Done");
        QTest::addColumn<int>("Total");
        QTest::addColumn<qint64>("Left");
        QTest::newRow("nothing done: unknown") << qint64(3000) << 0 << 72 << qint64(-1);
        QTest::newRow("one of four at 5 s each") << qint64(5000) << 1 << 4 << qint64(15000);
        QTest::newRow("half way") << qint64(60000) << 36 << 72 << qint64(60000);
        QTest::newRow("all done") << qint64(60000) << 72 << 72 << qint64(0);
        QTest::newRow("no total") << qint64(60000) << 3 << 0 << qint64(-1);
    }

    void timeLeft()
    {
        QFETCH(qint64, Elapsed);
        QFETCH(int, Done);
        QFETCH(int, Total);
        QFETCH(qint64, Left);
        QCOMPARE(RemainingMilliseconds(Elapsed, Done, Total), Left);
    }

    void progressLines()
    {
        // the candidate now running is number 13: twelve are done in 48 s
        const TRunProgress Progress{QStringLiteral("Benchmark All"), 13, 72,
                                    QStringLiteral("Tarvesk_QRN_Pas_6_a"), 48000};
        // 48 s for twelve candidates are 4 s each. The one now running counts as not done, so 72 -
        // 12 = 60 remain, and 60 * 4 s give 4:00.
        QCOMPARE(ProgressText(Progress),
                 QStringLiteral("Benchmark All: 13 of 72, Tarvesk_QRN_Pas_6_a; 0:48 elapsed, about 4:00 left"));
        // The terminal form leaves out the operation's name and the elapsed time.
        QCOMPARE(TerminalProgressText(Progress),
                 QStringLiteral("13 of 72  Tarvesk_QRN_Pas_6_a  about 4:00 left"));
        // At number 1 nothing is finished yet, so there is no average to go by, and words take the
        // place of the time left.
        const TRunProgress First{QStringLiteral("Validate All"), 1, 72, QStringLiteral("Tarvesk_Tib_Pas_1_a"), 2};
        QCOMPARE(ProgressText(First),
                 QStringLiteral("Validate All: 1 of 72, Tarvesk_Tib_Pas_1_a; 0:00 elapsed, estimating the time left"));
    }

    void meaningOfAFigure()
    {
        // ticks of 1 ns: best 31.25 ms over 17,424,000 calls, slowest 5 % above it
        const std::vector<int64_t> Ticks = {32000000, 31250000, 32812500, 31500000, 31300000};
        // At 1,000,000,000 ticks a second, 1,000,000 ticks are one millisecond, so the floor of
        // 30,000,000 ticks must come back as 30.0 ms.
        const TRunStatistics Meaning = StatisticsOfRun(Ticks, 30000000, 1000000000, 17424000);
        QVERIFY(Meaning.Describable);
        QCOMPARE(Meaning.BestMilliseconds, 31.25);
        QVERIFY(qAbs(Meaning.NanosecondsPerCall - 31250000.0 / 17424000.0) < 1e-9);
        // (32,812,500 - 31,250,000) / 31,250,000 = 0.05: the spread is measured against the best
        // repetition, not the mean.
        QCOMPARE(Meaning.SpreadPercent, 5.0);
        // the figures the JSON carries, from the same record
        QVERIFY(qAbs(Meaning.MeanMilliseconds - 31.7725) < 1e-9);
        // Sorted, the middle one of the five values is 31,500,000 ticks; the input is not in
        // order.
        QCOMPARE(Meaning.MedianMilliseconds, 31.5);
        // The sample form, dividing by n - 1: the squared deviations from 31.7725 add up to
        // 1.703875, and the root of 1.703875 / 4 is 0.65266. Cv is that divided by the mean.
        QVERIFY(qAbs(Meaning.StddevMilliseconds - 0.6526628149358594) < 1e-9);
        QVERIFY(qAbs(Meaning.Cv - 0.020541751984762276) < 1e-9);
        QCOMPARE(Meaning.FloorMilliseconds, 30.0);
        QCOMPARE(FigureMeaningText(Meaning, QLocale::c()),
                 QStringLiteral("Best repetition 31.250 ms, 1.79 ns per call, spread of the 5 repetitions 5.0 %"));
        // Only the decimal sign follows the locale; the words stay English.
        QCOMPARE(FigureMeaningText(Meaning, QLocale(QLocale::German)),
                 QStringLiteral("Best repetition 31,250 ms, 1,79 ns per call, spread of the 5 repetitions 5,0 %"));
    }

    // Each row takes away something the figures divide by: the number of repetitions, the counter
    // frequency, or a best time above zero.
    void meaninglessRuns_data()
    {
        QTest::addColumn<std::vector<int64_t>>("Ticks");
        QTest::addColumn<qint64>("Frequency");
        QTest::newRow("no repetitions") << std::vector<int64_t>{} << qint64(1000000000);
        QTest::newRow("no counter frequency") << std::vector<int64_t>{5, 6} << qint64(0);
        QTest::newRow("a repetition of no time") << std::vector<int64_t>{0, 6} << qint64(1000000000);
    }

    void meaninglessRuns()
    {
        // nothing to describe, and no division by zero on the way
        QFETCH(std::vector<int64_t>, Ticks);
        QFETCH(qint64, Frequency);
        const TRunStatistics Meaning = StatisticsOfRun(Ticks, 0, Frequency, 17424000);
        QVERIFY(!Meaning.Describable);
        QVERIFY(FigureMeaningText(Meaning, QLocale::c()).isEmpty());
    }

    void terminalLineOnATerminal()
    {
        int Master = -1, Slave = -1;
        winsize Size{};
        // The width decides where the line is cut: 30 columns leave 29 characters, which here end
        // with the first blank after the candidate's name.
        Size.ws_col = 30;
        Size.ws_row = 24;
        if (openpty(&Master, &Slave, nullptr, nullptr, &Size) != 0)
            QSKIP("no pseudo-terminal on this machine");
        {
            TTerminalProgress Line(Slave);
            QVERIFY(Line.IsActive());
            Line.Show(QStringLiteral("1 of 72  Tarvesk_Tib_Pas_1_a  estimating the time left"));
            Line.Show(QStringLiteral("2 of 72  Tarvesk_Tib_Pas_1_b  about 0:10 left"));
        }   // erased at the end
        // Read after the block, so that the destructor's erase is included, and while the slave
        // end is still open.
        const QByteArray Seen = ReadAvailable(Master);
        // rewritten in place, cut one short of the 30 columns so it never wraps
        QCOMPARE(Seen, QByteArray("\r1 of 72  Tarvesk_Tib_Pas_1_a \x1b[K"
                                  "\r2 of 72  Tarvesk_Tib_Pas_1_b \x1b[K"
                                  "\r\x1b[K"));
        close(Slave);
        close(Master);
    }

    // A pipe is no terminal, so Show, Erase and the destructor must all leave it without a single
    // byte.
    void nothingOnAPipe()
    {
        int Ends[2];
        QVERIFY(pipe(Ends) == 0);
        {
            TTerminalProgress Line(Ends[1]);
            QVERIFY(!Line.IsActive());
            Line.Show(QStringLiteral("1 of 72  Tarvesk_Tib_Pas_1_a"));
            Line.Erase();
        }
        close(Ends[1]);
        QCOMPARE(ReadAvailable(Ends[0]), QByteArray());
        close(Ends[0]);
    }
};

QTEST_APPLESS_MAIN(ProgressTest)
#include "tst_Progress.moc"
