// The deep validation against routines that pass the 25 checks but break
// the contract where only it looks: each fails for its own reason with the
// smallest input the shrinking finds, and that input replays the failure;
// the routines wrong only under signals, across 0x80000000 or from several
// threads at once with that condition and address class in the case.  A
// correct routine that reads whole aligned words passes.
#include "DeepFixtures.h"
#include "DeepReport.h"
#include "DeepValidation.h"

#include "FaultGuard.h"

#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

Q_DECLARE_METATYPE(TCandidateFunction)
Q_DECLARE_METATYPE(TDeepFailureKind)
Q_DECLARE_METATYPE(TCallCondition)
Q_DECLARE_METATYPE(TAddressClass)

namespace {

constexpr uint64_t FixtureSeed = 42;

struct TExpectedFailure {
    TDeepFailureKind Kind;
    QString What = {};     // how the failure's words begin
    QString Text = {};     // how the shrunk text's description begins; empty: any
    int32_t Count = INT32_MIN;        // of the shrunk case; INT32_MIN: any
    int32_t StartIndex = INT32_MIN;
    TCallCondition Under = TCallCondition::Quiet;
    TAddressClass At = TAddressClass::Anywhere;
};

void AddRow(const char *Name, TCandidateFunction Fixture, const TExpectedFailure &Expected)
{
    QTest::newRow(Name) << Fixture << Expected.Kind << Expected.What << Expected.Text << Expected.Count
                        << Expected.StartIndex << Expected.Under << Expected.At;
}

void AddColumns()
{
    QTest::addColumn<TCandidateFunction>("Fixture");
    QTest::addColumn<TDeepFailureKind>("Kind");
    QTest::addColumn<QString>("What");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int32_t>("Count");
    QTest::addColumn<int32_t>("StartIndex");
    QTest::addColumn<TCallCondition>("Under");
    QTest::addColumn<TAddressClass>("At");
}

QString Words(const std::string &Text)
{
    return QString::fromStdString(Text);
}

// The row's fixture fails as the row says, its record reads as it should,
// and the shrunk case, through its --deep-case word, fails it again.
void CheckRow()
{
    QFETCH(TCandidateFunction, Fixture);
    QFETCH(TDeepFailureKind, Kind);
    QFETCH(QString, What);
    QFETCH(QString, Text);
    QFETCH(int32_t, Count);
    QFETCH(int32_t, StartIndex);
    QFETCH(TCallCondition, Under);
    QFETCH(TAddressClass, At);
    TDeepSettings Settings;
    Settings.Seed = FixtureSeed;
    Settings.RandomSeconds = 5;
    const TDeepResult Result = RunDeepValidation(Fixture, Settings);
    QVERIFY(!Result.Passed);
    QVERIFY(Result.Failure.has_value());
    const TDeepFailure &Failure = *Result.Failure;
    const TDeepReplay Replay{"TarveskBV", "", QTest::currentDataTag()};
    const std::string Lines = FormatDeepFailure(Replay, Failure);
    QCOMPARE(Failure.Kind, Kind);
    QVERIFY2(Words(Failure.What).startsWith(What), Lines.c_str());
    QVERIFY2(Words(DescribeDeepText(Failure.Case.Text)).startsWith(Text), Lines.c_str());
    if (Count != INT32_MIN)
        QCOMPARE(Failure.Case.Count, Count);
    if (StartIndex != INT32_MIN)
        QCOMPARE(Failure.Case.StartIndex, StartIndex);
    QCOMPARE(Failure.Case.Under, Under);
    QCOMPARE(Failure.Case.Placement.At, At);
    QCOMPARE(Failure.Seed, FixtureSeed);
    QVERIFY(Words(Lines).startsWith(Words(Replay.Name + ": deep validation failed: " + Failure.What + "\n")));

    const std::optional<TDeepCase> Replayed = ParseDeepCase(EncodeDeepCase(Failure.Case));
    QVERIFY(Replayed.has_value());
    const TDeepResult Again = RunDeepCase(Fixture, *Replayed);
    QVERIFY2(!Again.Passed, Lines.c_str());
    QCOMPARE(Again.Failure->Kind, Kind);
    QVERIFY(Words(Again.Failure->What).startsWith(What));
    QCOMPARE(Again.Failure->Expected, Failure.Expected);
    if (Under == TCallCondition::Quiet)   // a race's wrong result may differ from one time to the next
        QCOMPARE(Again.Failure->Returned, Failure.Returned);
    qInfo("%s", Lines.c_str());
}

} // namespace

class DeepValidationTest : public QObject {
    Q_OBJECT

private slots:
    void memoryFaults_data()
    {
        AddColumns();
        AddRow("reads past the end", DeepReadsWordsThroughTerminator,
               {TDeepFailureKind::ReadOutside, "read outside the readable bytes at text+7 (readable: text-4 .. text+6)",
                "4 bytes \"\\x00\\x00\\x00\\x00\"", 5, 1});
        AddRow("reads before the length word", DeepReadsBeforeLengthWord,
               {TDeepFailureKind::ReadOutside, "read outside the readable bytes at text-8 ",
                "the empty text", 1, 1});
        AddRow("writes into the text", DeepWritesSentinel,
               {TDeepFailureKind::Write, "write into the text at text+1", "1 byte \"\\x00\"", 1, 1});
    }
    void memoryFaults() { CheckRow(); }

    void resultFaults_data()
    {
        AddColumns();
        AddRow("wrong for misaligned texts", DeepSkipsHeadWhenMisaligned,
               {TDeepFailureKind::WrongResult, "wrong result", "2 bytes \"\\x00\\x00\"", 1, 1});
        AddRow("wrong for long texts", DeepLosesTailOfLongTexts,
               {TDeepFailureKind::WrongResult, "wrong result", "1048577 x 'S'", 1048577, 1});
        AddRow("wrong for mid lengths", DeepWrongForMidLengths,
               {TDeepFailureKind::WrongResult, "wrong result", "9000 ", 8193, 1});
        AddRow("wrong for huge counts", DeepCountsModulo65536,
               {TDeepFailureKind::WrongResult, "wrong result", "1 byte \"S\"", 65537, 1});
        AddRow("wrong for huge start indexes", DeepStartIn30Bits,
               {TDeepFailureKind::WrongResult, "wrong result", "1 byte \"S\"", 1, 1073741825});
        AddRow("wrong for start indexes far below zero", DeepStartFarBelowZeroAsOne,
               {TDeepFailureKind::WrongResult, "wrong result", "1 byte \"S\"", 1, -65536});
    }
    void resultFaults() { CheckRow(); }

    void conventionFaults_data()
    {
        AddColumns();
        AddRow("changes EBP", DeepChangesEbp,
               {TDeepFailureKind::Convention, "EBP changed from 0x14142135 to ", "the null text", 1, 1});
        AddRow("changes EBX on some calls", DeepChangesEbxOnLongCounts,
               {TDeepFailureKind::Convention, "EBX changed from 0x31415926 to 0x00000041", "", 65, 1});
        AddRow("leaves the direction flag set", DeepLeavesDirectionFlagSet,
               {TDeepFailureKind::Convention, "the direction flag was left set"});
        AddRow("leaves the stack wrong", DeepKeepsStartIndex,
               {TDeepFailureKind::Convention, "the start index was not removed from the stack (ESP 4 lower)"});
        AddRow("changes MXCSR", DeepChangesMxcsr, {TDeepFailureKind::Convention, "MXCSR changed from 0x"});
        AddRow("changes the x87 precision", DeepChangesX87Precision,
               {TDeepFailureKind::Convention, "x87 control word changed (precision) from 0x"});
    }
    void conventionFaults() { CheckRow(); }

    void otherFaults_data()
    {
        AddColumns();
        AddRow("illegal instruction", DeepIllegalOnHugeCounts,
               {TDeepFailureKind::Fault, "Illegal instruction at address ", "", 5001, 1});
    }
    void otherFaults() { CheckRow(); }

    // Right alone, on one thread, at the heap's addresses; wrong in a
    // real program.
    void realProgramFaults_data()
    {
        AddColumns();
        AddRow("keeps its count below ESP", DeepKeepsCountBelowStack,
               {TDeepFailureKind::WrongResult, "wrong result while a signal arrived", "", INT32_MIN, INT32_MIN,
                TCallCondition::Signals});
        AddRow("compares addresses as signed numbers", DeepComparesAddressesSigned,
               {TDeepFailureKind::WrongResult, "wrong result", "1 byte", 1, 1, TCallCondition::Quiet,
                TAddressClass::Straddle});
        AddRow("works in a static scratch buffer", DeepUsesStaticScratch,
               {TDeepFailureKind::WrongResult, "wrong result when called from several threads at once", "",
                INT32_MIN, INT32_MIN, TCallCondition::Threads});
    }
    void realProgramFaults() { CheckRow(); }

    // A routine that hangs on some input fails with the time limit, the
    // input it hung on in the record, and the run goes on.
    void hangFailsWithTheTimeLimit()
    {
        qputenv("TARVESKBV_TIME_LIMIT", "0.5");
        TDeepSettings Settings;
        Settings.Seed = FixtureSeed;
        const TDeepResult Result = RunDeepValidation(DeepHangsOnHighCharacter, Settings);
        qunsetenv("TARVESKBV_TIME_LIMIT");
        QVERIFY(!Result.Passed);
        const TDeepFailure &Failure = *Result.Failure;
        QCOMPARE(Failure.Kind, TDeepFailureKind::TimeLimit);
        QCOMPARE(Words(Failure.What), QStringLiteral("did not finish within 0.5 s"));
        QCOMPARE(Failure.Case.Character, uint8_t(0xFE));
        QVERIFY(Failure.Case.Count > 10);
        QVERIFY(!Failure.Returned.has_value());
        QVERIFY(RunDeepCase(TarveskReference, Failure.Case).Passed);
    }

    // Regression: a user's Stop became a failure of the candidate
    // ("deep validation failed: stopped"); it ends the run instead, also
    // while other threads call beside it.
    void stopEndsTheValidation()
    {
        using namespace std::chrono;
        const TGuardedThread Self = CurrentGuardedThread();
        std::atomic<bool> Threads{false}, Done{false};
        std::thread Stopper([&] {
            while (!Threads && !Done)
                std::this_thread::sleep_for(milliseconds(5));
            RequestInterrupt(Self);
            while (!Done && RepeatInterrupt())
                std::this_thread::sleep_for(milliseconds(5));
        });
        TDeepSettings Settings;
        Settings.PhaseStarted = [&](TDeepPhase Phase) { Threads = Threads || Phase == TDeepPhase::Threads; };
        bool Stopped = false;
        try {
            (void)RunDeepValidation(DeepAlignedWordReader, Settings);
        } catch (const TRunInterrupted &) {
            Stopped = true;
        }
        Done = true;
        CancelInterrupt();
        Stopper.join();
        QVERIFY(Stopped);
    }

    // Reading whole aligned words never crosses a page, so the texts
    // against their pages are no problem for it; every search ran.
    void alignedWordReaderPasses()
    {
        TDeepSettings Settings;
        Settings.Seed = FixtureSeed;
        Settings.RandomSeconds = 1;
        std::vector<TDeepPhase> Phases;
        Settings.PhaseStarted = [&Phases](TDeepPhase Phase) { Phases.push_back(Phase); };
        const TDeepResult Result = RunDeepValidation(DeepAlignedWordReader, Settings);
        QVERIFY2(Result.Passed, Result.Failure ? FormatDeepFailure({"TarveskBV", "", "DeepAlignedWordReader"},
                                                                   *Result.Failure).c_str() : "");
        QCOMPARE(Phases, (std::vector<TDeepPhase>{TDeepPhase::SmallCases, TDeepPhase::MemoryEdges,
                                                  TDeepPhase::PageEnds, TDeepPhase::Extremes,
                                                  TDeepPhase::AddressSpace, TDeepPhase::Signals,
                                                  TDeepPhase::Threads, TDeepPhase::Random}));
        QVERIFY(Result.RandomCases > 0);
        // the signals reached the candidate, and every class had texts placed
        QVERIFY(Result.SignalsLanded > 100);
        QCOMPARE(Result.Addresses.size(), size_t(3));
        for (const TAddressClassTally &Tally : Result.Addresses)
            QVERIFY2(Tally.Placed > 0, AddressClassWord(Tally.Class));
        QVERIFY(Result.Calls > 3800000);
        QCOMPARE(Result.Seed, FixtureSeed);
    }

    // The random comparison is its seed: the same seed meets the same case
    // and shrinks it to the same input.
    void sameSeedSameCase()
    {
        TDeepSettings Settings;
        Settings.Seed = 7;
        Settings.RandomSeconds = 5;
        const TDeepResult First = RunDeepValidation(DeepWrongForMidLengths, Settings);
        const TDeepResult Second = RunDeepValidation(DeepWrongForMidLengths, Settings);
        QVERIFY(First.Failure && Second.Failure);
        QCOMPARE(First.Failure->Phase, TDeepPhase::Random);
        QCOMPARE(First.Failure->RandomCase, Second.Failure->RandomCase);
        QVERIFY(First.Failure->FirstFound == Second.Failure->FirstFound);
        QVERIFY(First.Failure->Case == Second.Failure->Case);
    }

    // A part of the random comparison searches its own cases alone, for
    // its part of the budget, and records the whole budget for the replay.
    void randomPartsSearchTheirOwnCases()
    {
        for (int Piece = 0; Piece < 3; ++Piece) {
            TDeepSettings Settings;
            Settings.Seed = 7;
            Settings.RandomSeconds = 6;
            Settings.Share = {Piece, 3};
            std::vector<TDeepPhase> Phases;
            Settings.PhaseStarted = [&Phases](TDeepPhase Phase) { Phases.push_back(Phase); };
            const TDeepResult Result = RunDeepRandomShare(DeepWrongForMidLengths, Settings);
            QVERIFY(Result.Failure);
            QCOMPARE(Phases, std::vector<TDeepPhase>{TDeepPhase::Random});
            QCOMPARE(Result.Failure->Phase, TDeepPhase::Random);
            QCOMPARE(Result.Failure->RandomCase % 3, int64_t(Piece));
            QCOMPARE(Result.Failure->RandomSeconds, 6.0);
        }
        // a part's budget is its share: a second of six, not six
        TDeepSettings Settings;
        Settings.Seed = 7;
        Settings.RandomSeconds = 6;
        Settings.Share = {5, 6};
        const auto Started = std::chrono::steady_clock::now();
        QVERIFY(RunDeepRandomShare(TarveskReference, Settings).Passed);
        QVERIFY(std::chrono::steady_clock::now() - Started < std::chrono::seconds(3));
    }

    // A candidate that faults after changing MXCSR and the x87 control word
    // leaves neither to the tool, also under an outer guard (as the
    // commands run the validation).  The caller's state is not the
    // default one, which the signal's way out would give back by itself.
    void faultLeavesTheCallerItsState()
    {
        uint32_t Original = 0;
        uint16_t OriginalControl = 0;
        asm volatile("stmxcsr %0\n\tfnstcw %1" : "=m"(Original), "=m"(OriginalControl));
        uint32_t Mxcsr = Original | 0x8040;          // flush to zero, denormals are zero
        uint16_t Control = OriginalControl | 0x0C00;   // round towards zero
        asm volatile("ldmxcsr %0\n\tfldcw %1" : : "m"(Mxcsr), "m"(Control));
        TDeepResult Result;
        RunGuarded([&Result] {
            Result = RunDeepCase(DeepChangesStateThenFaults,
                                 *ParseDeepCase("side=end,align=flush,char=0x41,count=1,start=1,text=b:41"));
        });
        uint32_t MxcsrAfter = 0;
        uint16_t ControlAfter = 0;
        asm volatile("stmxcsr %0\n\tfnstcw %1" : "=m"(MxcsrAfter), "=m"(ControlAfter));
        asm volatile("ldmxcsr %0\n\tfldcw %1" : : "m"(Original), "m"(OriginalControl));
        QVERIFY(!Result.Passed);
        QCOMPARE(Result.Failure->Kind, TDeepFailureKind::ReadOutside);
        QCOMPARE(Result.Failure->FaultAddress, 0u);
        QCOMPARE(MxcsrAfter & 0xFFC0, Mxcsr & 0xFFC0);
        QCOMPARE(ControlAfter, Control);
    }

    // The record of one known failure, as text and as JSON.
    void failureRecord()
    {
        const std::optional<TDeepCase> Case = ParseDeepCase("side=end,align=13,char=0x53,count=65537,start=1,text=b:53");
        QVERIFY(Case.has_value());
        const TDeepResult Result = RunDeepCase(DeepCountsModulo65536, *Case);
        QVERIFY(!Result.Passed);
        const TDeepReplay Replay{"TarveskBV", "/opt/my lib.so", "Tarvesk_Counts"};
        const QStringList Lines = Words(FormatDeepFailure(Replay, *Result.Failure)).split(u'\n');
        QCOMPARE(Lines.size(), 7);   // six and the end of the last
        QCOMPARE(Lines[0], QStringLiteral("Tarvesk_Counts: deep validation failed: wrong result"));
        QCOMPARE(Lines[1], QStringLiteral("    input: 1 byte \"S\" at address 13 modulo 64, its end near an inaccessible page"));
        QCOMPARE(Lines[2], QStringLiteral("    call: character 'S' (0x53), count 65537, start index 1"));
        QCOMPARE(Lines[3], QStringLiteral("    expected 0, returned 1"));
        QCOMPARE(Lines[4], QStringLiteral("    replayed case"));
        QCOMPARE(Lines[5], QStringLiteral("    replay: TarveskBV --load '/opt/my lib.so' --filter '^Tarvesk_Counts$' "
                                          "--deep-case side=end,align=13,char=0x53,eax=0x000000,count=65537,start=1,text=b:53 -V"));

        const QJsonObject Json = DeepFailureJson(Replay, *Result.Failure);
        QCOMPARE(Json[QStringLiteral("kind")].toString(), QStringLiteral("wrong result"));
        QCOMPARE(Json[QStringLiteral("expected")].toInt(), 0);
        QCOMPARE(Json[QStringLiteral("returned")].toInt(), 1);
        QCOMPARE(Json[QStringLiteral("count")].toInt(), 65537);
        QCOMPARE(Json[QStringLiteral("start_index")].toInt(), 1);
        QCOMPARE(Json[QStringLiteral("character")].toInt(), 0x53);
        QCOMPARE(Json[QStringLiteral("text")].toString(), QStringLiteral("1 byte \"S\""));
        QCOMPARE(Json[QStringLiteral("text_length")].toInt(), 1);
        QCOMPARE(Json[QStringLiteral("address_modulo_64")].toInt(), 13);
        QCOMPARE(Json[QStringLiteral("phase")].toString(), QStringLiteral("replay"));
        QCOMPARE(Json[QStringLiteral("replay")].toString(), Lines[5].mid(12));
        QVERIFY(ParseDeepCase(Json[QStringLiteral("case")].toString().toStdString()) == *Case);
        QVERIFY(!Json.contains(QStringLiteral("fault_offset")));

        // a fault's record: no result, and the offset from the text
        const TDeepResult Read = RunDeepCase(DeepReadsWordsThroughTerminator,
                                             *ParseDeepCase("side=end,align=flush,char=0x00,count=5,start=1,text=b:00000000"));
        const QJsonObject Fault = DeepFailureJson(Replay, *Read.Failure);
        QVERIFY(Fault[QStringLiteral("returned")].isNull());
        QCOMPARE(Fault[QStringLiteral("fault_offset")].toInt(), 7);
        QCOMPARE(Fault[QStringLiteral("kind")].toString(), QStringLiteral("read outside the readable bytes"));
    }

    // A case under signals says so in its reason, its call and its replay;
    // one across 0x80000000 names its address and class.
    void conditionAndAddressInTheRecord()
    {
        const TDeepReplay Replay{"TarveskBV", "", "Tarvesk_Below"};
        const TDeepResult Signalled = RunDeepCase(
            DeepKeepsCountBelowStack, *ParseDeepCase("side=end,align=flush,char=0x53,count=1,start=1,with=signals,text=r:3000:53"));
        QVERIFY(!Signalled.Passed);
        QVERIFY(Signalled.SignalsLanded > 0);
        const QStringList Lines = Words(FormatDeepFailure(Replay, *Signalled.Failure)).split(u'\n');
        QCOMPARE(Lines.size(), 8);
        QCOMPARE(Lines[0], QStringLiteral("Tarvesk_Below: deep validation failed: wrong result while a signal arrived"));
        QCOMPARE(Lines[2], QStringLiteral("    call: character 'S' (0x53), count 1, start index 1, under a stream of timer "
                                          "signals that each overwrite the 4096 bytes below the stack pointer"));
        QCOMPARE(Lines[5], QStringLiteral("    the replay calls it over and over under the signals until it fails, for up to 10 s"));
        QVERIFY(Lines[6].contains(QLatin1String(",with=signals,")));
        QCOMPARE(DeepFailureJson(Replay, *Signalled.Failure)[QStringLiteral("condition")].toString(), QStringLiteral("signals"));

        const TDeepResult Straddling = RunDeepCase(
            DeepComparesAddressesSigned, *ParseDeepCase("side=end,align=flush,at=straddle,char=0x53,count=1,start=1,text=r:10:53"));
        QVERIFY(!Straddling.Passed);
        const QJsonObject Json = DeepFailureJson(Replay, *Straddling.Failure);
        QCOMPARE(Json[QStringLiteral("address_class")].toString(), QStringLiteral("straddle"));
        QCOMPARE(Json[QStringLiteral("text_address")].toString(), QStringLiteral("0x7FFFFFFB"));
        QCOMPARE(Words(FormatDeepFailure(Replay, *Straddling.Failure)).split(u'\n')[1],
                 QStringLiteral("    input: 10 bytes \"SSSSSSSSSS\" at address 0x7FFFFFFB, 0x80000000 at text+5"));
    }

    // The passed line names the address classes the texts reached, and
    // those the kernel refused, from the record as a worker sends it; the
    // refused ones are the run's warnings.
    void passedLineNamesTheAddresses()
    {
        TDeepResult Result;
        Result.Seed = 5;
        Result.Calls = 1000;
        Result.Seconds = 3.4;
        Result.Addresses = {{TAddressClass::Low, 0x10000, 10, 0}, {TAddressClass::Straddle, 0x80000000u, 0, 10},
                            {TAddressClass::High, 0xFFFFE000u, 8, 2}};
        const TDeepReplay Replay{"TarveskBV", "", "Tarvesk_X"};
        QCOMPARE(DeepPassedText(QStringLiteral("Tarvesk_X"), DeepResultJson(Replay, Result)),
                 QStringLiteral("Tarvesk_X: deep validation passed (seed 5, 1000 calls, 3.4 s; texts at 0x00010000, "
                                "none at 0x80000000 (refused by the kernel) and 0xFFFFE000 (2 of 10 refused by the kernel))"));
        // and the run's warnings, one a class with refused texts
        QCOMPARE(DeepRefusedWarnings(QStringLiteral("Tarvesk_X"), DeepResultJson(Replay, Result)),
                 QStringList({"Tarvesk_X: the kernel refused all of the deep validation's texts at 0x80000000: "
                              "nothing was tested there",
                              "Tarvesk_X: the kernel refused some of the deep validation's texts at 0xFFFFE000: "
                              "not every case was tested there"}));
        Result.Addresses.resize(1);
        QVERIFY(DeepRefusedWarnings(QStringLiteral("Tarvesk_X"), DeepResultJson(Replay, Result)).isEmpty());
        QCOMPARE(DeepPassedText(QStringLiteral("Tarvesk_X"), DeepResultJson(Replay, Result)),
                 QStringLiteral("Tarvesk_X: deep validation passed (seed 5, 1000 calls, 3.4 s; texts at 0x00010000)"));
        Result.Addresses.clear();
        QCOMPARE(DeepPassedText(QStringLiteral("Tarvesk_X"), DeepResultJson(Replay, Result)),
                 QStringLiteral("Tarvesk_X: deep validation passed (seed 5, 1000 calls, 3.4 s)"));
    }
};

QTEST_APPLESS_MAIN(DeepValidationTest)

#include "tst_DeepValidation.moc"
