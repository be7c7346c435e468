// Floor timing in the window: the check box, the figure every benchmark
// command shows and reports under it, and the warnings about a noisy set-up
// shown where no box has to be clicked away.
#include "BenchmarkKernel.h"
#include "CandidateSelection.h"
#include "CpuidReplay.h"
#include "MainUnit.h"
#include "NoisySetUp.h"
#include "PerformanceCounter.h"
#include "TrivialCandidates.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

bool NanosecondFrequency(int64_t *Frequency)
{
    *Frequency = 1000000000;
    return true;
}

// A counter that moves on 0.3 s at every reading: the runtime kernel reads
// it only before and after each repetition, so every repetition takes
// 0.3 s, runtime figure 150.
int64_t NextReading = 0;

bool SlowRepetitionCounter(int64_t *Count)
{
    *Count = NextReading++ * 300000000;
    return true;
}

} // namespace

class WindowFloorTimingTest : public QObject, public TWindowFixture {
    Q_OBJECT


private slots:
    void init() { CreateForm(); }

    void cleanup()
    {
        DestroyForm();
        PerformanceCounterSource = SystemPerformanceCounter;
        Kernel::ReadPerformanceFrequency();
    }

    void checkBoxAtStartUp()
    {
        QCheckBox *Box = Form->findChild<QCheckBox *>(QStringLiteral("FloorTimingCheckBox"));
        QCOMPARE(Box, Control<QCheckBox>("FloorTimingCheckBox"));
        QCOMPARE(Box->text(), QStringLiteral("Floor timing"));
        QCOMPARE(Box->geometry(), QRect(16, 280, 97, 17));
        QVERIFY(!Box->isChecked());
        // next in the keyboard order after the check box above it
        QCOMPARE(Control<QCheckBox>("ErrorTrapOnCheckBox")->nextInFocusChain(), static_cast<QWidget *>(Box));
        QVERIFY(Session->FileNames().BenchmarkFloor.endsWith(QStringLiteral("_Floor.txt")));
        QCOMPARE(Session->FileNames().BenchmarkFloor,
                 Session->FileNames().Benchmark.chopped(4) + QStringLiteral("_Floor.txt"));
    }

    void figureOfSpreadTest()
    {
        // the edit, every report line and the spread edits carry the
        // figure of the whole repetitions
        PerformanceCounterSource = {NanosecondFrequency, SlowRepetitionCounter};
        Kernel::ReadPerformanceFrequency();
        NextReading = 0;
        CurrentCandidate = AlwaysZero;
        Form->SpreadTestButtonClick();
        QVERIFY(Errors.isEmpty());
        QCOMPARE(Control<QLineEdit>("RuntimeEdit")->text(), QStringLiteral("150"));
        const QStringList Lines = Session->Report().Lines();
        QCOMPARE(Lines.size(), 20);
        for (const QString &Line : Lines)
            QCOMPARE(Line.section(QLatin1Char('\t'), 2), QStringLiteral("150"));
        QCOMPARE(Control<QLineEdit>("SpreadBench1Edit")->text(), QStringLiteral("150"));
        QCOMPARE(Control<QLineEdit>("SpreadBench2Edit")->text(), QStringLiteral("150"));
        QCOMPARE(Control<QLineEdit>("MaxSpreadBenchPercentageEdit")->text(), QStringLiteral("0.0"));
    }

    void floorFigureUnderFloorTiming()
    {
        // ticked, every benchmark is the floor kernel's, counted in core
        // clocks (no counter to replay): the edit says so and each line
        // carries the figure the edit showed
        Control<QCheckBox>("FloorTimingCheckBox")->setChecked(true);
        CurrentCandidate = AlwaysZero;
        QStringList Shown;
        for (int Run = 0; Run < 2; ++Run) {
            Form->BenchmarkButtonClick();
            Shown.append(Control<QLineEdit>("RuntimeEdit")->text());
            QVERIFY2(Control<QLineEdit>("RuntimeEdit")->toolTip().startsWith(QStringLiteral("Floor ")),
                     qPrintable(Control<QLineEdit>("RuntimeEdit")->toolTip()));
        }
        QVERIFY(Errors.isEmpty());
        QStringList Figures;
        for (const QString &Line : Session->Report().Lines())
            Figures.append(Line.section(QLatin1Char('\t'), 2));
        std::sort(Shown.begin(), Shown.end(), [](const QString &A, const QString &B) { return A.toInt() < B.toInt(); });
        QCOMPARE(Figures, Shown);
    }

    void noticesInTheStatusArea()
    {
        // Regression: the warnings were appended to the title, which is built
        // once and never changes.  They show before the benchmark in the
        // status area's second line, no box, and go once they no longer hold.
        PerformanceCounterSource = {NanosecondFrequency, SlowRepetitionCounter};
        Kernel::ReadPerformanceFrequency();
        CurrentCandidate = AlwaysZero;
        const QString Title = Form->windowTitle();
        QStringList Titles;
        connect(Form.get(), &QWidget::windowTitleChanged, this, [&](const QString &Text) { Titles.append(Text); });
        QString Notice;
        {
            TCpuidReplay Replay;
            Replay.Vendor("GenuineIntel", 1).Leaf(1, TCpuidResult{0x000906EA, 0, 0x80000000u, 0});
            Notice = HypervisorWarning();
            QVERIFY(!Notice.isEmpty());
            Form->BenchmarkButtonClick();
        }
        const QStringList Shown = Control<QLabel>("StatusLabel")->text().split(u'\n');
        QCOMPARE(Shown.size(), 2);
        // the whole text where the line has to shorten it
        QVERIFY2((Shown[1] + Control<QLabel>("StatusLabel")->toolTip()).contains(Notice.left(40)), qPrintable(Shown[1]));
        QVERIFY(Shown[1].startsWith(QStringLiteral("Warning: ")));
        QVERIFY(Errors.isEmpty());
        {
            TCpuidReplay Replay;
            Replay.Vendor("GenuineIntel", 1).Leaf(1, TCpuidResult{0x000906EA, 0, 0, 0});
            Form->BenchmarkButtonClick();
        }
        QVERIFY(!Control<QLabel>("StatusLabel")->text().contains(Notice.left(40)));
        QCOMPARE(Session->Report().Lines().size(), 2);
        QVERIFY2(Titles.isEmpty(), qPrintable(Titles.join(u'\n')));
        QCOMPARE(Form->windowTitle(), Title);
    }
};

QTEST_MAIN(WindowFloorTimingTest)
#include "tst_WindowFloorTiming.moc"
