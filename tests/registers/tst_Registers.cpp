// The register side of the candidate convention, for all 72 catalogue
// entries: EBX, ESI, EDI, EBP and ESP come back unchanged, the callee
// removes its stack argument, garbage in the upper 24 bits of EAX does not
// change the result, and the x87 unit accepts work at once after the call.
// Results are compared with TarveskReference for a few argument sets; the
// full grid comparison lives in the contract test.
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

#include "Catalogue.h"
#include "GuardedText.h"
#include "RegisterThunk.h"

extern "C" {
int32_t TARVESK_CALL ClobbersEbx(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ClobbersEsi(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ClobbersEdi(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL ClobbersEbp(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL KeepsItsArgument(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL PopsTooMuch(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LeavesMmxState(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL LeavesX87Value(uint8_t, const char *, int32_t, int32_t);
int32_t TARVESK_CALL EchoesEax(uint8_t, const char *, int32_t, int32_t);
}

Q_DECLARE_METATYPE(TCandidateFunction)

namespace {

constexpr uint16_t X87AllEmpty = 0xFFFF;
constexpr uint16_t X87StackFault = 0x0040;
constexpr uint16_t X87Invalid = 0x0001;

const TRegisterPatterns Patterns[] = {
    {0x13579BDF, 0x2468ACE0, 0xDEADBEEF, 0xFEEDFACE},
    {0x00000000, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF},
};

// Upper 24 bits of EAX at the call; the character goes in the low byte.
const uint32_t UpperEax[] = {0x000000, 0xFFFFFF, 0x5A5A5A, 0x80C3E1};

struct TArguments {
    const char *Case;
    int Text;            // index into Texts(), -1 for the null text
    uint8_t Character;
    int32_t Count;
    int32_t StartIndex;
};

// Texts end against an inaccessible page two bytes after the terminator.
const std::vector<std::unique_ptr<TGuardedText>> &Texts()
{
    static const auto Made = [] {
        std::vector<std::unique_ptr<TGuardedText>> T;
        T.push_back(std::make_unique<TGuardedText>("Tarvesk searches the text"));  // 0
        T.push_back(std::make_unique<TGuardedText>(std::string_view("a\0b\0c", 5)));  // 1
        T.push_back(std::make_unique<TGuardedText>("abc"));                          // 2
        T.push_back(std::make_unique<TGuardedText>("\xFF\x80\xFF"));                 // 3
        T.push_back(std::make_unique<TGuardedText>("z", 0));                         // 4: length word 0
        return T;
    }();
    return Made;
}

const TArguments ArgumentSets[] = {
    {"first occurrence", 0, 'e', 1, 1},
    {"third occurrence after the start", 0, 'e', 3, 4},
    {"occurrence at the start itself", 0, 's', 1, 12},
    {"character absent", 0, 'q', 1, 1},
    {"count beyond the occurrences", 0, 'T', 2, 1},
    {"zero byte inside the text", 1, 0, 2, 1},
    {"zero byte: terminator never counted", 1, 0, 3, 1},
    {"zero byte in a text without one", 2, 0, 1, 1},
    {"last byte", 2, 'c', 1, 3},
    {"start one past the end", 2, 'a', 1, 4},
    {"start 0", 2, 'a', 1, 0},
    {"count 0", 2, 'a', 0, 1},
    {"high byte", 3, 0xFF, 2, 1},
    {"length word 0", 4, 'z', 1, 1},
    {"null text", -1, 'a', 1, 1},
    {"start 2147483647", 0, 'e', 1, INT_MAX},
    {"count 2147483647", 0, 'e', INT_MAX, 1},
    {"most negative start and count", 0, 'e', INT_MIN, INT_MIN},
};

const char *TextOf(const TArguments &A)
{
    return A.Text < 0 ? nullptr : Texts()[A.Text]->Data();
}

QByteArray Describe(const TArguments &A, const TRegisterPatterns &P, uint32_t Upper)
{
    return QByteArray(A.Case) + QString::asprintf(" (patterns %08X/%08X/%08X/%08X, upper EAX %06X)",
        P.Ebx, P.Esi, P.Edi, P.Ebp, Upper).toLatin1();
}

int32_t Call(TCandidateFunction Entry, const TArguments &A, const TRegisterPatterns &P,
             uint32_t Upper, TRegisterRecord &Record)
{
    Record = {};
    return CallCandidateChecked(Entry, Upper << 8 | A.Character, TextOf(A), A.Count,
                                A.StartIndex, &P, &Record);
}

}  // namespace

class RegisterTest : public QObject {
    Q_OBJECT

private:
    static void addCatalogueRows()
    {
        QTest::addColumn<TCandidateFunction>("entry");
        for (const TCatalogueEntry &E : Catalogue)
            QTest::newRow(E.Name) << E.Entry;
    }

private slots:
    void calleeSavedRegistersAndStack_data() { addCatalogueRows(); }
    void calleeSavedRegistersAndStack()
    {
        QFETCH(TCandidateFunction, entry);
        for (const TArguments &A : ArgumentSets)
            for (const TRegisterPatterns &P : Patterns) {
                TRegisterRecord R;
                Call(entry, A, P, UpperEax[1], R);
                const QByteArray What = Describe(A, P, UpperEax[1]);
                QVERIFY2(R.Ebx == P.Ebx, "EBX changed: " + What);
                QVERIFY2(R.Esi == P.Esi, "ESI changed: " + What);
                QVERIFY2(R.Edi == P.Edi, "EDI changed: " + What);
                QVERIFY2(R.Ebp == P.Ebp, "EBP changed: " + What);
                QVERIFY2(R.EspShift == 0,
                         QByteArray::number(R.EspShift) + " bytes of stack out of place: " + What);
            }
    }

    void x87UsableAfterCall_data() { addCatalogueRows(); }
    void x87UsableAfterCall()
    {
        QFETCH(TCandidateFunction, entry);
        for (const TArguments &A : ArgumentSets) {
            TRegisterRecord R;
            Call(entry, A, Patterns[0], 0, R);
            const QByteArray What = A.Case;
            QVERIFY2(R.TagAfter == X87AllEmpty,
                     QByteArray::number(R.TagAfter, 16) + " x87 tag word, not all empty: " + What);
            QVERIFY2((R.StatusAfterWork & (X87StackFault | X87Invalid)) == 0,
                     QByteArray::number(R.StatusAfterWork, 16) + " x87 status after work: " + What);
            QVERIFY2(R.Product == 3.375, "x87 arithmetic went wrong: " + What);
            QVERIFY2(R.ControlAfter == R.ControlBefore, "x87 control word changed: " + What);
        }
    }

    // The upper 24 bits of EAX are garbage by the convention: every value
    // must give the reference result.
    void resultIgnoresUpperEax_data() { addCatalogueRows(); }
    void resultIgnoresUpperEax()
    {
        QFETCH(TCandidateFunction, entry);
        for (const TArguments &A : ArgumentSets) {
            const int32_t Expected = TarveskReference(A.Character, TextOf(A), A.Count, A.StartIndex);
            for (uint32_t Upper : UpperEax) {
                TRegisterRecord R;
                const int32_t Got = Call(entry, A, Patterns[0], Upper, R);
                QVERIFY2(Got == Expected, QByteArray::number(Got) + " instead of "
                         + QByteArray::number(Expected) + ": " + Describe(A, Patterns[0], Upper));
            }
        }
    }

    // Without these the rows above could pass with a thunk that looks at
    // nothing: each fixture breaks one rule and must be caught.
    void thunkNoticesBrokenConvention_data()
    {
        QTest::addColumn<TCandidateFunction>("fixture");
        QTest::addColumn<QString>("fault");
        QTest::newRow("clobbers EBX") << &ClobbersEbx << "EBX";
        QTest::newRow("clobbers ESI") << &ClobbersEsi << "ESI";
        QTest::newRow("clobbers EDI") << &ClobbersEdi << "EDI";
        QTest::newRow("clobbers EBP") << &ClobbersEbp << "EBP";
        QTest::newRow("keeps its argument") << &KeepsItsArgument << "ESP";
        QTest::newRow("pops too much") << &PopsTooMuch << "ESP";
        QTest::newRow("leaves MMX state") << &LeavesMmxState << "x87";
        QTest::newRow("leaves an x87 value") << &LeavesX87Value << "x87";
    }
    void thunkNoticesBrokenConvention()
    {
        QFETCH(TCandidateFunction, fixture);
        QFETCH(QString, fault);
        const TRegisterPatterns &P = Patterns[0];
        TRegisterRecord R;
        Call(fixture, ArgumentSets[0], P, 0, R);
        const bool Stack = R.EspShift == 0;
        const bool X87 = R.TagAfter == X87AllEmpty && (R.StatusAfterWork & (X87StackFault | X87Invalid)) == 0
            && R.Product == 3.375;
        QCOMPARE(R.Ebx == P.Ebx, fault != "EBX");
        QCOMPARE(R.Esi == P.Esi, fault != "ESI");
        QCOMPARE(R.Edi == P.Edi, fault != "EDI");
        QCOMPARE(R.Ebp == P.Ebp, fault != "EBP");
        QCOMPARE(Stack, fault != "ESP");
        QCOMPARE(X87, fault != "x87");
        if (fault == "ESP")
            QCOMPARE(R.EspShift, fixture == &KeepsItsArgument ? -4 : 4);
    }

    // The thunk hands over the convention's registers: the reference routine
    // gives through it what it gives when called from C++, and the whole of
    // EAX arrives as it was put there.
    void thunkPassesTheConvention()
    {
        for (const TArguments &A : ArgumentSets) {
            TRegisterRecord R;
            QVERIFY2(Call(&TarveskReference, A, Patterns[1], UpperEax[3], R)
                         == TarveskReference(A.Character, TextOf(A), A.Count, A.StartIndex), A.Case);
        }
        TRegisterRecord R;
        QCOMPARE(uint32_t(Call(&EchoesEax, ArgumentSets[0], Patterns[0], UpperEax[3], R)),
                 UpperEax[3] << 8 | 'e');
    }
};

QTEST_APPLESS_MAIN(RegisterTest)
#include "tst_Registers.moc"
