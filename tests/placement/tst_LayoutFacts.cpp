// The layout facts of a copy from its bytes: a hand-written loop at the 16
// placements a run uses, checked against what its assembler says and
// against the bytes counted one by one; branches, fused pairs and
// instructions at boundaries on short byte sequences; and every built-in
// copy decoded whole at its own address.
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "LayoutFacts.h"
#include "PlacementFixtures.h"
#include "RoutinePlacements.h"

#include <QSet>
#include <QTest>

#include <set>

namespace {

// The units of Size bytes that the bytes [Start, End) at Address touch,
// counted byte by byte: the witness for the facts' arithmetic.
int UnitsCounted(uintptr_t Address, int Start, int End, int Size)
{
    std::set<uintptr_t> Units;
    for (int Offset = Start; Offset < End; ++Offset)
        Units.insert((Address + uintptr_t(Offset)) / uintptr_t(Size));
    return int(Units.size());
}

QString SpansText(const QList<TLayoutSpan> &Spans)
{
    QStringList Parts;
    for (const TLayoutSpan &Span : Spans)
        Parts.append(QStringLiteral("%1-%2%3").arg(Span.Start).arg(Span.End).arg(Span.Fused ? "f" : ""));
    return Parts.join(u' ');
}

uint32_t FixtureWord(const char *Name)
{
    void *Handle = LoadedFixture(FIXTURE_ASM_PATH);
    const void *Word = Handle ? dlsym(Handle, Name) : nullptr;
    uint32_t Value = 0;
    if (Word != nullptr)
        std::memcpy(&Value, Word, sizeof Value);
    return Value;
}

} // namespace

class TLayoutFactsTest : public QObject {
    Q_OBJECT

private slots:
    void oneLoopAtSixteenPlacements();
    void branchesAndCrossings_data();
    void branchesAndCrossings();
    void loops_data();
    void loops();
    void undecodableBytesEndTheFacts();
    void listingDrawsBoundariesAndTheLoop();
    void everyBuiltInCopyDecodesWhole();
};

void TLayoutFactsTest::oneLoopAtSixteenPlacements()
{
    // the copies --placements 16 makes, at their real addresses
    std::vector<TPlacedEntry> Copies;
    QCOMPARE(PlaceRoutine(FileImage(FIXTURE_ASM_PATH), "Tarvesk_Fixture_OneLoop", 16, &Copies), QString());
    QCOMPARE(Copies.size(), size_t(16));
    const int Start = int(FixtureWord("LayoutAt_OneLoopStart")), End = int(FixtureWord("LayoutAt_OneLoopEnd"));
    QVERIFY(Start > 0 && End > Start);
    QSet<int> Lines, Windows;
    for (const TPlacedEntry &Copy : Copies) {
        const uintptr_t Address = reinterpret_cast<uintptr_t>(Copy.Entry);
        const TLayoutFacts Facts = ReadRoutineLayout(Copy.Code, int(Address % 64)).Facts;
        QCOMPARE(Facts.Placement, Copy.Placement);
        QCOMPARE(Facts.Loops.size(), 1);
        const TLayoutLoop &Loop = Facts.Loops.front();
        QCOMPARE(Loop.Start, Start);
        QCOMPARE(Loop.End, End);
        QCOMPARE(Loop.Lines64, UnitsCounted(Address, Start, End, 64));
        QCOMPARE(Loop.Windows32, UnitsCounted(Address, Start, End, 32));
        QCOMPARE(Loop.Blocks16, UnitsCounted(Address, Start, End, 16));
        Lines.insert(Loop.Lines64);
        Windows.insert(Loop.Windows32);
    }
    // the placements put the loop both inside one line and across two
    QCOMPARE(Lines, QSet<int>({1, 2}));
    QCOMPARE(Windows, QSet<int>({1, 2}));
}

void TLayoutFactsTest::branchesAndCrossings_data()
{
    QTest::addColumn<QByteArray>("Code");       // hex
    QTest::addColumn<int>("Placement");
    QTest::addColumn<QString>("Branches");      // start-end, f for a fused pair
    QTest::addColumn<QString>("Crossing16");
    QTest::addColumn<QString>("Crossing64");
    // cmp eax, ebx at 30..31, jz at 32..33: the pair crosses the window
    QTest::newRow("compare and branch across 32") << QByteArray("39d87400c3") << 30 << "0-4f" << "" << "";
    // jmp at 30..31 ends on the boundary; the ret after it is in the next window
    QTest::newRow("a jump that ends on 32") << QByteArray("9090eb00c3") << 28 << "2-4" << "" << "";
    QTest::newRow("cmp of memory with an immediate does not fuse") << QByteArray("83380574 00c3").replace(' ', "")
                                                                   << 28 << "3-5" << "3" << "";
    // inc does not pair with jb (a carry condition): the jump alone lies in one window
    QTest::newRow("inc with jb does not fuse") << QByteArray("407200c3") << 31 << "" << "" << "";
    QTest::newRow("dec with jnz fuses") << QByteArray("497500c3") << 31 << "0-3f" << "" << "";
    // add to memory does not fuse: jnz at 32..33 alone
    QTest::newRow("add to memory does not fuse") << QByteArray("01187500c3") << 30 << "" << "" << "";
    QTest::newRow("test with js fuses") << QByteArray("85c07800c3") << 30 << "0-4f" << "" << "";
    QTest::newRow("cmp with js does not fuse") << QByteArray("39c37800c3") << 28 << "2-4" << "" << "";
    QTest::newRow("ret across 64") << QByteArray("c20400") << 63 << "0-3" << "0" << "0";
    QTest::newRow("call across 32") << QByteArray("e800000000c3") << 30 << "0-5" << "0" << "";
    QTest::newRow("mov across 16 only") << QByteArray("b801020304c3") << 12 << "" << "0" << "";
    QTest::newRow("nothing at a boundary") << QByteArray("31c0c3") << 0 << "" << "" << "";
}

void TLayoutFactsTest::branchesAndCrossings()
{
    QFETCH(QByteArray, Code);
    QFETCH(int, Placement);
    QFETCH(QString, Branches);
    QFETCH(QString, Crossing16);
    QFETCH(QString, Crossing64);
    const TLayoutFacts Facts = ReadRoutineLayout(QByteArray::fromHex(Code), Placement).Facts;
    QCOMPARE(Facts.Decoded, Facts.Size);
    QCOMPARE(SpansText(Facts.BranchesOn32), Branches);
    QStringList Starts16, Starts64;
    for (const TLayoutSpan &Span : Facts.Crossing16)
        Starts16.append(QString::number(Span.Start));
    for (const TLayoutSpan &Span : Facts.Crossing64)
        Starts64.append(QString::number(Span.Start));
    QCOMPARE(Starts16.join(u' '), Crossing16);
    QCOMPARE(Starts64.join(u' '), Crossing64);
}

void TLayoutFactsTest::loops_data()
{
    QTest::addColumn<QByteArray>("Code");
    QTest::addColumn<QString>("Loops");   // start-end per loop, in branch order
    QTest::newRow("a forward jump is no loop") << QByteArray("7401 90c3").replace(' ', "") << "";
    QTest::newRow("a jump to itself") << QByteArray("ebfe") << "0-2";
    // dec ecx; jnz back to it; inside an outer loop closed by jmp
    QTest::newRow("nested loops")
        << QByteArray("90 49 75fd 48 75f9 ebf7 c3").replace(' ', "") << "1-4 0-7 0-9";
    // a near jump with a 32-bit displacement counts as one
    QTest::newRow("near conditional branch back")
        << QByteArray("90 90 0f85f8ffffff c3").replace(' ', "") << "0-8";
}

void TLayoutFactsTest::loops()
{
    QFETCH(QByteArray, Code);
    QFETCH(QString, Loops);
    const TLayoutFacts Facts = ReadRoutineLayout(QByteArray::fromHex(Code), 0).Facts;
    QStringList Parts;
    for (const TLayoutLoop &Loop : Facts.Loops)
        Parts.append(QStringLiteral("%1-%2").arg(Loop.Start).arg(Loop.End));
    QCOMPARE(Parts.join(u' '), Loops);
}

void TLayoutFactsTest::undecodableBytesEndTheFacts()
{
    // xor eax, eax; then 0f 04, which is no instruction
    const TRoutineLayout Layout = ReadRoutineLayout(QByteArray::fromHex("31c00f04c3"), 0);
    QCOMPARE(Layout.Facts.Size, 5);
    QCOMPARE(Layout.Facts.Decoded, 2);
    QCOMPARE(Layout.Instructions.size(), 1);
    QCOMPARE(Layout.Undecoded, QByteArray::fromHex("0f04c3"));
    QVERIFY(LayoutFactsText(Layout.Facts).endsWith(QStringLiteral("the bytes from +0x2 cannot be decoded")));
    QVERIFY(LayoutListing(QStringLiteral("X"), Layout).last().contains(QStringLiteral("0f 04 c3 (cannot be decoded)")));
}

void TLayoutFactsTest::listingDrawsBoundariesAndTheLoop()
{
    // the nested loops at 60: the one boundary is the line's, at +0x4,
    // right after the inner loop's branch (jnz at 62..63)
    const QStringList Listing =
        LayoutListing(QStringLiteral("Tarvesk_Fixture_x"), ReadRoutineLayout(QByteArray::fromHex("904975fd4875f9ebf7c3"), 60));
    QCOMPARE(Listing.front(), QStringLiteral("Tarvesk_Fixture_x: 10 bytes, entry at 60 modulo 64"));
    int Boundaries = 0, Line = -1;
    for (qsizetype Index = 0; Index < Listing.size(); ++Index) {
        if (Listing[Index].contains(QStringLiteral("-byte line at")) || Listing[Index].contains(QStringLiteral("-byte window at"))) {
            ++Boundaries;
            Line = int(Index);
        }
    }
    QCOMPARE(Boundaries, 1);
    QVERIFY2(Listing[Line].contains(QStringLiteral("==== 64-byte line at +0x4")), qPrintable(Listing[Line]));
    // the next row is the instruction at +0x4 (dec eax at 64), inside two of the three loops
    QVERIFY2(Listing[Line + 1].contains(QStringLiteral("+0x4      0  48")), qPrintable(Listing[Line + 1]));
    // each loop opens on its target and closes on its branch
    QVERIFY2(Listing[Line - 1].contains(QStringLiteral("\\|| jnz +0x1")), qPrintable(Listing[Line - 1]));
    // dec ecx and jnz fuse, and the pair ends on the boundary
    QVERIFY2(Listing[Line - 1].endsWith(QStringLiteral("; loop +0x1..+0x4, on a 32-byte boundary")),
             qPrintable(Listing[Line - 1]));
    QVERIFY2(Listing[2].contains(QStringLiteral(" // nop")), qPrintable(Listing[2]));
}

void TLayoutFactsTest::everyBuiltInCopyDecodesWhole()
{
    // every copy's bytes are its implementation's, the same in its four
    // copies, and decode to the end
    for (int Index = 0; Index < CatalogueSize; ++Index) {
        const QByteArray Code = EntryCode(Index);
        QVERIFY2(!Code.isEmpty(), Catalogue[Index].Name);
        const TLayoutFacts Facts = ReadRoutineLayout(Code, int(EntryAddress(Index) % 64)).Facts;
        QVERIFY2(Facts.Decoded == Facts.Size, Catalogue[Index].Name);
        QVERIFY2(!Facts.Loops.isEmpty(), Catalogue[Index].Name);
        QCOMPARE(Code, EntryCode(Index - Index % 4));
    }
}

QTEST_APPLESS_MAIN(TLayoutFactsTest)
#include "tst_LayoutFacts.moc"
