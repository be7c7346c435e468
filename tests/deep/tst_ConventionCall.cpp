// The deep validation's convention call: each way of breaking the calling
// convention is reported by name, a call that keeps it reports nothing, and
// whatever the candidate did, the caller's state is its own again.
#include "ConventionCall.h"
#include "DeepFixtures.h"

#include "CandidateText.h"

#include <QTest>

#include <string>
#include <vector>

// These tests pass fixture routines through ConventionCall and check the TConventionRecord it
// fills, both as breach bits and as readable names. The small readers in the unnamed namespace
// sample MXCSR, the x87 state and the direction flag directly from the processor, so the caller's
// own state is checked independently of the record. A table pairs each faulty fixture with its
// breach, and one test body takes its snapshots before the call and compares them afterwards. The
// assembly and the register names tie the code to 32-bit x86.
Q_DECLARE_METATYPE(TCandidateFunction)

namespace {

// The word holds the sticky SSE exception flags as well as the control bits, so comparing two
// readings also notices a flag raised in between.
uint32_t ReadMxcsr()
{
    uint32_t Value;
    asm volatile("stmxcsr %0" : "=m"(Value));
    return Value;
}

uint16_t ReadX87Control()
{
    uint16_t Value;
    asm volatile("fnstcw %0" : "=m"(Value));
    return Value;
}

// The structure mirrors the 28-byte protected-mode environment: three 16-bit words, each padded to
// 32 bits, then four 32-bit fields. FNSTENV masks the x87 exceptions after storing, so FLDENV
// reloads the same image at once; without it, taking the reading would itself change the control
// word. A tag word of 0xFFFF means that all eight registers are empty.
uint16_t ReadX87Tag()
{
    struct {
        uint16_t Control, Unused0, Status, Unused1, Tag, Unused2;
        uint32_t Pointers[4];
    } Environment;
    asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(Environment));
    return Environment.Tag;
}

// Bit 10 of EFLAGS (0x400) is the direction flag. Compiled code relies on it being clear, since
// string instructions run downwards while it is set.
bool DirectionFlagSet()
{
    uint32_t Flags;
    asm volatile("pushfl\n\tpopl %0" : "=r"(Flags));
    return Flags & 0x400;
}

} // namespace

class ConventionCallTest : public QObject {
    Q_OBJECT

private slots:
    void keptConventionReportsNothing()
    {
        const TCandidateText Text("Welcome my dear - to the register check");
        TConventionRecord Record;
        // The bits above the character byte are filled with ones, giving 0xFFFFFF6D for 'm'. The
        // result still has to be 9, the second 'm' after the one at position 6, so only the low
        // byte may count.
        const int32_t Result = ConventionCall(TarveskReference, 0xFFFFFF00 | 'm', Text.Data(), 2, 1, &Record);
        QCOMPARE(Result, 9);
        QCOMPARE(ConventionBreaches(Record), 0u);
        QVERIFY(DescribeConventionBreaches(Record).empty());
        QCOMPARE(Record.EspShift(), 0);
    }

    void breachesByName_data()
    {
        QTest::addColumn<TCandidateFunction>("Fixture");
        QTest::addColumn<uint32_t>("Breach");
        QTest::addColumn<QString>("Name");
        // The explicit conversions give each value exactly the type its column was declared with,
        // which QTest checks when a row is filled.
        QTest::newRow("EBP") << TCandidateFunction(DeepChangesEbp) << uint32_t(BreachEbp)
                             << QStringLiteral("EBP changed from 0x14142135 to ");
        // 0x41 is 65, the value of both the count and the character 'A' that breachesByName
        // passes.
        QTest::newRow("EBX on a long count") << TCandidateFunction(DeepChangesEbxOnLongCounts)
                                             << uint32_t(BreachEbx)
                                             << QStringLiteral("EBX changed from 0x31415926 to 0x00000041");
        QTest::newRow("direction flag") << TCandidateFunction(DeepLeavesDirectionFlagSet)
                                        << uint32_t(BreachDirectionFlag)
                                        << QStringLiteral("the direction flag was left set");
        // This row and the next share BreachStack; only the text tells them apart. One 4-byte
        // argument left behind puts ESP 4 lower, one slot too many removed puts it 4 higher.
        QTest::newRow("start index kept") << TCandidateFunction(DeepKeepsStartIndex) << uint32_t(BreachStack)
                                          << QStringLiteral("the start index was not removed from the stack (ESP 4 lower)");
        QTest::newRow("four bytes too many") << TCandidateFunction(DeepPopsTooMuch) << uint32_t(BreachStack)
                                             << QStringLiteral("the stack was left wrong (ESP 4 higher)");
        // The expected text is built from the live register, not from an assumed default. Setting
        // both rounding bits (0x6000) turns 0x1F80, for instance, into 0x7F80.
        QTest::newRow("MXCSR") << TCandidateFunction(DeepChangesMxcsr) << uint32_t(BreachMxcsr)
                               << QString::asprintf("MXCSR changed from 0x%04X to 0x%04X", ReadMxcsr(),
                                                    ReadMxcsr() | 0x6000);
        // Clearing bits 8 and 9 selects single precision: 0x037F, for instance, becomes 0x007F.
        QTest::newRow("x87 precision") << TCandidateFunction(DeepChangesX87Precision) << uint32_t(BreachX87Control)
                                       << QString::asprintf("x87 control word changed (precision) from 0x%04X to 0x%04X",
                                                            ReadX87Control(), ReadX87Control() & 0xFCFF);
        QTest::newRow("EMMS missing") << TCandidateFunction(DeepLeavesMmxState) << uint32_t(BreachX87Tag)
                                      << QStringLiteral("x87 tag word not empty (EMMS missing)");
    }

    // Each fixture breaks one thing: that one is reported, named, and
    // nothing else; the caller has its own state back.
    void breachesByName()
    {
        QFETCH(TCandidateFunction, Fixture);
        QFETCH(uint32_t, Breach);
        QFETCH(QString, Name);
        // The only 'A' is at position 101, so asking for the 65th gives 0. The count also has to
        // be above 64, or the EBX fixture would break nothing.
        const TCandidateText Text(std::string(100, 'x') + "A");
        const uint32_t Mxcsr = ReadMxcsr();
        const uint16_t Control = ReadX87Control(), Tag = ReadX87Tag();
        TConventionRecord Record;
        const int32_t Result = ConventionCall(Fixture, 'A', Text.Data(), 65, 1, &Record);
        QCOMPARE(Result, 0);   // there is one "A" only: the fixtures compute the contract
        QCOMPARE(ConventionBreaches(Record), Breach);
        const std::vector<std::string> Names = DescribeConventionBreaches(Record);
        QCOMPARE(Names.size(), size_t(1));
        QVERIFY2(QString::fromStdString(Names[0]).startsWith(Name), Names[0].c_str());
        QCOMPARE(ReadMxcsr(), Mxcsr);
        QCOMPARE(ReadX87Control(), Control);
        QCOMPARE(ReadX87Tag(), Tag);
        QVERIFY(!DirectionFlagSet());
    }

    // The registers the fixture would have left change only on the calls
    // that change them: EBX on counts above 64 alone.
    void breachOnSomeCallsOnly()
    {
        const TCandidateText Text(std::string(100, 'x'));
        TConventionRecord Record;
        ConventionCall(DeepChangesEbxOnLongCounts, 'x', Text.Data(), 64, 1, &Record);
        QCOMPARE(ConventionBreaches(Record), 0u);
        // The record is used again after a call that reported nothing, so the breach found now
        // must come from this second call.
        ConventionCall(DeepChangesEbxOnLongCounts, 'x', Text.Data(), 65, 1, &Record);
        QCOMPARE(ConventionBreaches(Record), uint32_t(BreachEbx));
    }
};

QTEST_APPLESS_MAIN(ConventionCallTest)

#include "tst_ConventionCall.moc"
