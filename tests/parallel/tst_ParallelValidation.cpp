// The parent side of a parallel Validate All, with a scripted stand-in for
// the worker: results in entry order, each from the place in the random
// sequence the sequential run would have reached, and lost workers as
// Failed lines.
#include "ParallelValidation.h"
#include "ScriptedFailure.h"
#include "ValidationChecks.h"

#include <QTest>

namespace {

uint32_t Advanced(uint32_t State, uint32_t Codes)
{
    SetRandomCodeState(State);
    for (uint32_t Code = 0; Code < Codes; ++Code)
        NextRandomCode();
    return RandomCodeState();
}

QList<TParallelEntry> Entries(int Count)
{
    QList<TParallelEntry> List;
    for (int Entry = 0; Entry < Count; ++Entry)
        List.append({Entry, QStringLiteral("E%1").arg(Entry), QStringLiteral("?")});
    return List;
}

} // namespace

class TParallelValidationTest : public QObject {
    Q_OBJECT

private slots:
    void resultsAsTheSequentialRunHasThem_data()
    {
        QTest::addColumn<int>("Jobs");
        QTest::newRow("one worker") << 1;
        QTest::newRow("three workers") << 3;
        QTest::newRow("more workers than entries") << 12;
    }

    void resultsAsTheSequentialRunHasThem()
    {
        QFETCH(int, Jobs);
        TParallelValidationSettings Settings;
        Settings.Program = QStringLiteral(FAKE_WORKER_PATH);
        Settings.Jobs = Jobs;
        Settings.StallLimit = std::chrono::seconds(3);
        QStringList Lines, Starts;
        QList<TCandidateOutcome> Outcomes;
        const uint32_t First = 777;
        RunParallelValidation(Settings, Entries(9), First, [&](const TEntryValidation &Result) {
            Lines.append(Result.Line);
            // the fake worker's error names the state it started from
            const QString &Error = Result.Outcome.Error;
            Starts.append(Error.startsWith(QLatin1String("from ")) ? Error.mid(5) : QString());
            Outcomes.append(Result.Outcome);
        });

        // what one process validating them all in turn would have drawn
        QStringList Expected, ExpectedStarts;
        uint32_t State = First;
        for (int Entry = 0; Entry < 9; ++Entry) {
            if (Entry == 5 || Entry == 6) {
                Expected.append(QStringLiteral("E%1\t?\tFailed").arg(Entry));
                ExpectedStarts.append(QString());
                // nobody knows how far a lost worker got: a whole check 25
                State = Advanced(State, ReferenceCheckCodes);
                continue;
            }
            const bool Passed = Entry != 2 && Entry != 4;
            Expected.append(QStringLiteral("E%1\t?\t%2").arg(Entry).arg(Passed ? "Passed" : "Failed"));
            ExpectedStarts.append(QString::number(State));
            State = Advanced(State, Entry == 2 ? 1000 : Entry == 4 ? 0 : ReferenceCheckCodes);
        }
        QCOMPARE(Lines, Expected);
        QCOMPARE(Starts, ExpectedStarts);

        QCOMPARE(Outcomes.size(), 9);
        QCOMPARE(Outcomes[2].Validation.FailedCheck, ReferenceCheck);
        QCOMPARE(Outcomes[4].Validation.FailedCheck, AbsentCheck);
        // the worker's record as it sent it, a lost worker's as a fault outside the checks
        QCOMPARE(Outcomes[4].Validation.Failure, ScriptedFailure());
        QCOMPARE(Outcomes[2].Validation.Failure.Kind, TCheckFailureKind::None);
        QCOMPARE(Outcomes[5].Validation.Failure, FaultFailure(0, Outcomes[5].Error));
        QCOMPARE(Outcomes[5].Name, QStringLiteral("E5"));
        QVERIFY2(Outcomes[5].Error.contains(QLatin1String("ended by a signal")), qPrintable(Outcomes[5].Error));
        QVERIFY2(Outcomes[6].Error.contains(QLatin1String("stopped answering")), qPrintable(Outcomes[6].Error));
        QCOMPARE(Outcomes[8].Passed(), true);
    }

    void workerThatCannotStart()
    {
        TParallelValidationSettings Settings;
        Settings.Program = QStringLiteral("/nonexistent/TarveskBV");
        Settings.Jobs = 2;
        QStringList Lines;
        RunParallelValidation(Settings, Entries(3), 0, [&](const TEntryValidation &Result) { Lines.append(Result.Line); });
        QCOMPARE(Lines, (QStringList{"E0\t?\tFailed", "E1\t?\tFailed", "E2\t?\tFailed"}));
    }
};

QTEST_GUILESS_MAIN(TParallelValidationTest)
#include "tst_ParallelValidation.moc"
