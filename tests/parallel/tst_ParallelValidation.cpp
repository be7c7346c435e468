// The parent side of a parallel Validate All, with a scripted stand-in for
// the worker: results in entry order, each from the place in the random
// sequence the sequential run would have reached, and lost workers as
// Failed lines.
#include "ParallelValidation.h"
#include "ScriptedFailure.h"
#include "ValidationChecks.h"

#include <QFile>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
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

    // The slowest start first (the lowest rank), then the parts of the
    // random comparisons in catalogue order, none for a candidate that
    // failed before it; the lines stay in catalogue order, and a candidate
    // is failed by the part that met the earliest case.
    void slowestFirstThenTheRandomParts()
    {
        QTemporaryDir Folder;
        const QString Log = Folder.filePath(QStringLiteral("starts"));
        qputenv("FAKE_WORKER_LOG", QFile::encodeName(Log));
        const auto Unset = qScopeGuard([] { qunsetenv("FAKE_WORKER_LOG"); });
        TParallelValidationSettings Settings;
        Settings.Program = QStringLiteral(FAKE_WORKER_PATH);
        Settings.Jobs = 1;
        Settings.RandomShares = 3;
        QList<TParallelEntry> List;
        const int Numbers[] = {0, 1, 3, 4, 7};
        const int Ranks[] = {2, 1, 2, 0, 1};
        for (int Position = 0; Position < 5; ++Position) {
            const int Entry = Numbers[Position];
            List.append({Entry, QStringLiteral("E%1").arg(Entry), QStringLiteral("?"), 0, Ranks[Position]});
        }
        QStringList Lines;
        QList<TEntryValidation> Results;
        RunParallelValidation(Settings, List, 5, [&](const TEntryValidation &Result) {
            Lines.append(Result.Line.section(u'\t', 0, 0) + u' ' + Result.Line.section(u'\t', 2));
            Results.append(Result);
        });

        QFile Starts(Log);
        QVERIFY(Starts.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(Starts.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"4:0", "1:0", "7:0", "0:0", "3:0", "0:1", "0:2", "1:1", "1:2", "3:1", "3:2",
                              // E4 drew nothing: E7's checks again, from the right place
                              "7:0", "7:1", "7:2"}));
        QCOMPARE(Lines, (QStringList{"E0 Passed", "E1 Failed", "E3 Passed", "E4 Failed", "E7 Passed"}));
        const QJsonObject Passed = Results[0].Outcome.Validation.Deep;
        QCOMPARE(Passed.value("calls").toInt(), 300);
        QCOMPARE(Passed.value("random_cases").toInt(), 30);
        QCOMPARE(Passed.value("passed").toBool(), true);
        const QJsonObject Failed = Results[1].Outcome.Validation.Deep;
        QCOMPARE(Failed.value("passed").toBool(), false);
        QCOMPARE(Failed.value("failure").toObject().value("random_case").toInt(), 5);
        QCOMPARE(Failed.value("random_cases").toInt(), 30);
        // a part's failure keeps what the first part alone searched
        for (const QJsonObject &Record : {Passed, Failed}) {
            QCOMPARE(Record.value("signals_landed").toInt(), 12);
            QCOMPARE(Record.value("address_classes").toArray().size(), 1);
        }
        QCOMPARE(Results[1].Outcome.Error, QStringLiteral("Deep validation: part 2"));
        // the random sequence goes on from the checks' worker, not a part's
        QCOMPARE(Results[1].EndState, Advanced(Advanced(5, ReferenceCheckCodes), ReferenceCheckCodes));
        QCOMPARE(Results[3].Outcome.Validation.Failure, ScriptedFailure());
    }

    void randomShares_data()
    {
        QTest::addColumn<int>("Jobs");
        QTest::addColumn<double>("Seconds");
        QTest::addColumn<int>("Shares");
        QTest::newRow("one worker") << 1 << 10.0 << 1;
        QTest::newRow("as many as the workers") << 8 << 10.0 << 8;
        QTest::newRow("no part below a second") << 15 << 10.0 << 10;
        QTest::newRow("a short budget") << 15 << 0.5 << 1;
        QTest::newRow("no random comparison") << 15 << 0.0 << 1;
    }

    void randomShares()
    {
        QFETCH(int, Jobs);
        QFETCH(double, Seconds);
        QTEST(RandomSharesFor(Jobs, Seconds), "Shares");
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
