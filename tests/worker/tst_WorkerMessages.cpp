// Each message between the tool and its workers has one codec: a record
// encoded and decoded again is the same record, for a table of records,
// and a message of another kind or a damaged one decodes to nothing.
#include "BenchmarkMessages.h"
#include "CommandLine.h"
#include "ProbeMessages.h"
#include "ValidationMessages.h"

#include <QJsonArray>
#include <QTest>

// Builds a set of sample records, sends each through its encoder and back through the matching
// decoder, and compares the result field by field. The records for answers come as rows from the
// _data functions, stored in QVariant, which is why their types are declared as metatypes here.
// Requests are strings instead, and most go through ParseRunOptions, so the option parser is
// tested along with the codec. Each group also feeds its decoder input of another kind or out of
// range and expects an empty optional.
Q_DECLARE_METATYPE(TValidationAnswer)
Q_DECLARE_METATYPE(TBenchmarkRun)
Q_DECLARE_METATYPE(QList<TProbedRoutine>)
Q_DECLARE_METATYPE(TValidationWorkerRequest)

namespace {

// The fields get values that differ from one another, so a codec that swaps two of them, such as
// the best and the lowest clock, fails in SameRun.
TBenchmarkRun Run(TKernelMode Mode, int Repetitions)
{
    TBenchmarkRun Run;
    Run.Mode = Mode;
    Run.Frequency = 1000000000;
    // Every time is different, 799999999, 800000006, 800000013 and so on, so a lost or reordered
    // repetition shows.
    for (int Repetition = 0; Repetition < Repetitions; ++Repetition)
        Run.RepetitionTicks.push_back(int64_t(799999999) + Repetition * 7);
    // Above 4294967295, so a codec that narrows ticks to 32 bits fails.
    Run.FloorTicks = 6000000123;
    Run.FloorCycles = 1.25e10;
    Run.CycleCounterHz = 2.4e9;
    Run.ClockBestHz = 2.9e9;
    Run.ClockLowestHz = 2.1e9;
    Run.CyclesPerCall = 1.75;
    Run.RetainedResult = -17;
    return Run;
}

// Compares doubles exactly, with no tolerance, so the codec may not round. A field added to the
// record has to be set in Run and compared here, or its loss goes unnoticed. PassCounts is left
// out, because benchmarkAnswer expects it empty.
bool SameRun(const TBenchmarkRun &A, const TBenchmarkRun &B)
{
    return A.Mode == B.Mode && A.RepetitionTicks == B.RepetitionTicks && A.Frequency == B.Frequency
        && A.FloorTicks == B.FloorTicks && A.FloorCycles == B.FloorCycles && A.CycleCounterHz == B.CycleCounterHz
        && A.ClockBestHz == B.ClockBestHz && A.ClockLowestHz == B.ClockLowestHz
        && A.CyclesPerCall == B.CyclesPerCall && A.RetainedResult == B.RetainedResult;
}

} // namespace

class WorkerMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void validationAnswer_data()
    {
        QTest::addColumn<TValidationAnswer>("Answer");
        TCheckFailure Wrong;
        Wrong.Check = 8;
        Wrong.Kind = TCheckFailureKind::WrongResult;
        Wrong.Character = 'B';
        Wrong.TextLength = 1;
        Wrong.Text = "A";
        Wrong.Count = 9;
        Wrong.StartIndex = 1;
        Wrong.Returned = 1;
        // 4294967295 is the largest unsigned 32-bit value; passed through a signed 32-bit integer
        // it would come back as -1.
        QTest::newRow("passed") << TValidationAnswer{"Tarvesk_A\t0\tPassed", {true, 0, {}, {}}, {}, 4294967295u, {}};
        QTest::newRow("failed check, its record")
            << TValidationAnswer{"Tarvesk_A\t8\tFailed", {false, 8, Wrong, {}}, "ValidateFunction: 8", 12345, {}};
        // Check number 0 together with a failure: the zero alone must not be read as a pass.
        QTest::newRow("fault outside the checks")
            << TValidationAnswer{"Tarvesk_A\tF\tFailed", {false, 0, FaultFailure(0, "Access violation"), {}},
                                 "Access violation", 0, {}};
        // The seed is a string because 18446744073709551615 is 2^64 - 1, more than a JSON number
        // held as a double can carry exactly.
        QTest::newRow("deep validation failed")
            << TValidationAnswer{"Tarvesk_A\t3\tFailed",
                                 {false, 0, {}, QJsonObject{{"passed", false}, {"seed", "18446744073709551615"}}},
                                 "Deep validation: over-read", 7, "what failed\nreplay: TarveskBV ...\n"};
    }

    void validationAnswer()
    {
        QFETCH(TValidationAnswer, Answer);
        const QJsonObject Message = EncodeValidationAnswer(Answer);
        const std::optional<TValidationAnswer> Decoded = DecodeValidationAnswer(Message);
        // QVERIFY leaves the function when it fails, so the dereference below is reached only with
        // a value.
        QVERIFY(Decoded);
        QVERIFY(*Decoded == Answer);
        // an answer is no progress, and a progress no answer
        QVERIFY(!DecodeValidationProgress(Message));
        QVERIFY(!DecodeValidationAnswer(EncodeValidationProgress({Answer.Validation.FailedCheck})));
    }

    void validationProgressAndRequest()
    {
        // Check 0 has to decode to a progress holding zero, not to an empty optional.
        for (const int32_t Check : {0, 1, 25})
            QCOMPARE(DecodeValidationProgress(EncodeValidationProgress({Check})), TValidationProgress{Check});
        // The first element names its type because the loop deduces the list's type from it.
        // Shares count from zero, so {0, 4} and {3, 4} are the first and last of four; the
        // requests without a share must come back with the default one.
        for (const TValidationWorkerRequest Request :
             {TValidationWorkerRequest{0, 0}, {71, 4294967295u}, {200, 1}, {5, 9, {0, 4}}, {5, 9, {3, 4}}}) {
            // through the command line the worker parses, as it gets it
            const TValidationWorkerRequest Parsed =
                ParseRunOptions({"--load", "x.so", EncodeValidationRequest(Request)}).ValidationWorker;
            QCOMPARE(Parsed.Entry, Request.Entry);
            QCOMPARE(Parsed.State, Request.State);
            QCOMPARE(Parsed.Share, Request.Share);
        }
        // Refused in turn: a negative entry, a missing state and a state that is no number.
        QVERIFY(!DecodeValidationRequest("-1:5"));
        QVERIFY(!DecodeValidationRequest("3"));
        QVERIFY(!DecodeValidationRequest("3:x"));
        // a part beyond the parts, and a request of three fields
        QVERIFY(!DecodeValidationRequest("3:5:4:4"));
        QVERIFY(!DecodeValidationRequest("3:5:1"));
    }

    void benchmarkAnswer_data()
    {
        QTest::addColumn<TBenchmarkRun>("Record");
        // Each mode goes with its own repetition count; a runtime record one short of
        // BenchmarkRepetitions loses its run in decoding, as tested further down.
        QTest::newRow("runtime") << Run(TKernelMode::Runtime, BenchmarkRepetitions);
        QTest::newRow("floor") << Run(TKernelMode::Floor, FloorRepetitions);
    }

    void benchmarkAnswer()
    {
        QFETCH(TBenchmarkRun, Record);
        const std::optional<TBenchmarkAnswer> Decoded = DecodeBenchmarkAnswer(EncodeBenchmarkAnswer({Record, {}}));
        QVERIFY(Decoded && Decoded->Run && Decoded->Error.isEmpty());
        QVERIFY(SameRun(*Decoded->Run, Record));
        // the floor's pass counts stay in the worker
        QVERIFY(Decoded->Run->PassCounts.empty());
    }

    void benchmarkErrorsAndRecordsThatAreNone()
    {
        const std::optional<TBenchmarkAnswer> Error =
            DecodeBenchmarkAnswer(EncodeBenchmarkAnswer({std::nullopt, "The candidate wrote into the benchmark text"}));
        QVERIFY(Error && !Error->Run);
        QCOMPARE(Error->Error, QStringLiteral("The candidate wrote into the benchmark text"));
        // a sign of life is no answer; a repetition's result comes back
        const QJsonObject Done = EncodeRepetitionDone({-5});
        QVERIFY(!DecodeBenchmarkAnswer(Done));
        QCOMPARE(DecodeRepetitionDone(Done), TRepetitionDone{-5});
        // a record short of a repetition, or with a time of nothing, is an
        // answer without a run
        for (TBenchmarkRun Bad : {Run(TKernelMode::Runtime, BenchmarkRepetitions - 1),
                                  Run(TKernelMode::Runtime, BenchmarkRepetitions)}) {
            // Only the second record has the full count and gets its third time zeroed; the first
            // stays as it is, one repetition short.
            if (Bad.RepetitionTicks.size() == size_t(BenchmarkRepetitions))
                Bad.RepetitionTicks[2] = 0;
            const std::optional<TBenchmarkAnswer> Decoded = DecodeBenchmarkAnswer(EncodeBenchmarkAnswer({Bad, {}}));
            // The answer exists but has neither run nor error, so a caller has to test Run itself
            // and can't take an empty error for success.
            QVERIFY(Decoded && !Decoded->Run && Decoded->Error.isEmpty());
        }
        QCOMPARE(ParseRunOptions({EncodeBenchmarkRequest(71)}).BenchmarkWorker, 71);
        QVERIFY(!DecodeBenchmarkRequest("-2"));
    }

    void probeAnswer_data()
    {
        QTest::addColumn<QList<TProbedRoutine>>("Routines");
        // An empty list is a valid answer and must come back as a set optional holding no
        // routines, distinct from a message that fails to decode.
        QTest::newRow("none") << QList<TProbedRoutine>{};
        // Both addresses lie above 0x7FFFFFFF and would turn negative in a signed 32-bit integer.
        QTest::newRow("two, the highest address")
            << QList<TProbedRoutine>{{"Tarvesk_Mine", 0xF7F01230u}, {"Tarvesk_Mine_Too", 0xFFFFFFF0u}};
    }

    void probeAnswer()
    {
        QFETCH(QList<TProbedRoutine>, Routines);
        QCOMPARE(DecodeProbeAnswer(EncodeProbeAnswer(Routines)), std::optional<QList<TProbedRoutine>>(Routines));
        // An address given as text makes the whole message decode to nothing, not to a list
        // without that entry.
        QVERIFY(!DecodeProbeAnswer(QJsonObject{{"routines", QJsonArray{QJsonObject{{"name", "X"}, {"address", "nine"}}}}}));
        QVERIFY(!DecodeProbeAnswer(EncodeValidationProgress({1})));
        // The space in the path must not split it, since the request is a single argument.
        QCOMPARE(ParseRunOptions({EncodeProbeRequest("/tmp/a b.so")}).ProbeObject, QStringLiteral("/tmp/a b.so"));
    }
};

// Supplies a main that creates no application object. The .moc include has to follow the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(WorkerMessagesTest)
#include "tst_WorkerMessages.moc"
