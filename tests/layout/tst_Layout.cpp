// The placement of the 72 candidate copies: each copy at its alignment digit
// and cache-line offset, the four copies of an implementation and the two
// identical-code pairs holding the same bytes, and the filler routines where
// they belong.
#include "CandidateLayout.h"
#include "Catalogue.h"

#include <QTest>

#include <cstring>

namespace {

// One row per implementation. FirstEntry is the catalogue index of copy a, and copies b to d take
// the next three indexes, so the rows step by four and must follow the catalogue's order.
struct TExpectedPlacement {
    const char *Implementation;
    int FirstEntry;
    int LineOffsets[4];   // entry address modulo 64 of copies a..d
};

// The reference layout, in catalogue order.
const TExpectedPlacement ExpectedPlacements[] = {
    {"Tarvesk_Tib_Pas_1", 0, {8, 12, 16, 20}},
    {"Tarvesk_Tib_Pas_2", 4, {24, 52, 16, 44}},
    {"Tarvesk_Tib_Pas_3", 8, {8, 36, 0, 28}},
    {"Tarvesk_Tib_Asm_1", 12, {56, 16, 40, 0}},
    {"Tarvesk_QRN_Pas_6", 16, {8, 0, 56, 48}},
    {"Tarvesk_QRN_IA32_16", 20, {40, 60, 16, 36}},
    {"Tarvesk_QRN_IA32_18", 24, {56, 48, 40, 32}},
    {"Tarvesk_QRN_IA32_19", 28, {24, 20, 16, 12}},
    {"Tarvesk_WEV_PAS", 32, {24, 20, 20, 16}},
    {"Tarvesk_WEV_IA32", 36, {12, 48, 20, 56}},
    {"Tarvesk_WEV_PAS_2", 40, {8, 60, 48, 36}},
    {"Tarvesk_WEV_IA32_2", 44, {24, 28, 32, 36}},
    {"Tarvesk_WEV_PAS_1", 48, {24, 20, 16, 12}},
    {"Tarvesk_WEV_PAS_3", 52, {24, 16, 8, 0}},
    {"Tarvesk_WEV_IA32_1", 56, {24, 56, 24, 56}},
    {"Tarvesk_WEV_IA32_3", 60, {8, 28, 48, 4}},
    {"Tarvesk_WEV_PAS_4", 64, {56, 44, 32, 20}},
    {"Tarvesk_WEV_IA32_4", 68, {24, 16, 8, 0}},
};

// Works on integers because the tests need remainders and order comparisons, which pointers to
// separate functions do not offer.
uintptr_t Address(const void *Code)
{
    return reinterpret_cast<uintptr_t>(Code);
}

// Views a catalogue entry's function pointer as plain bytes, so that memcmp can read the machine
// code without running it.
const char *Bytes(int Entry)
{
    return reinterpret_cast<const char *>(Catalogue[Entry].Entry);
}

// Finds the size by exact name. An unknown name gives -1, which would turn into a huge length if
// cast to size_t, so check for a positive size before using it that way.
int CodeSize(const char *Implementation)
{
    for (int Index = 0; Index < CandidateCodeSizeCount; ++Index) {
        if (std::strcmp(CandidateCodeSizes[Index].Implementation, Implementation) == 0)
            return CandidateCodeSizes[Index].Bytes;
    }
    return -1;
}

// The last hexadecimal digit is the address modulo 16. The cast to unsigned may drop high bits,
// but these never reach that digit: line offset 56 gives 8.
QChar Digit(uintptr_t Address)
{
    return QString::asprintf("%08X", unsigned(Address)).back();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The tests inspect the candidates' addresses and bytes and never call the candidates.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<int>("Entry");
        QTest::addColumn<int>("LineOffset");
        for (const TExpectedPlacement &Expected : ExpectedPlacements) {
            for (int Copy = 0; Copy < 4; ++Copy) {
                // For example, copy c of Tarvesk_QRN_IA32_16 is entry 20 + 2 = 22, expected at
                // offset 16.
                const int Entry = Expected.FirstEntry + Copy;
                QTest::newRow(Catalogue[Entry].Name) << Entry << Expected.LineOffsets[Copy];
            }
        }
    }

    void placement()
    {
        QFETCH(int, Entry);
        QFETCH(int, LineOffset);
        const uintptr_t EntryAddress = Address(reinterpret_cast<const void *>(Catalogue[Entry].Entry));
        QCOMPARE(int(EntryAddress % 64), LineOffset);
        // 64 is a multiple of 16, so the line offset alone fixes the digit: 60 % 16 is 12, printed
        // as C.
        QCOMPARE(Digit(EntryAddress), QString::asprintf("%X", LineOffset % 16).front());
        // every copy lies inside the one candidate code section
        QVERIFY(EntryAddress >= Address(TarveskCandidateCode));
        // The end symbol is exclusive. Only the entry address is compared here, not the end of the
        // copy's code.
        QVERIFY(EntryAddress < Address(TarveskCandidateCodeEnd));
    }

    void examplesOfTheReferenceLayout()
    {
        auto Digits = [](int FirstEntry) {
            QString Text;
            for (int Copy = 0; Copy < 4; ++Copy)
                Text += Digit(Address(reinterpret_cast<const void *>(Catalogue[FirstEntry + Copy].Entry)));
            return Text;
        };
        QCOMPARE(Digits(56), QStringLiteral("8888"));   // Tarvesk_WEV_IA32_1
        // Offsets 12, 48, 20 and 56 leave 12, 0, 4 and 8 modulo 16, hence C048.
        QCOMPARE(Digits(36), QStringLiteral("C048"));   // Tarvesk_WEV_IA32
        QCOMPARE(Digits(32), QStringLiteral("8440"));   // Tarvesk_WEV_PAS
    }

    void copiesInAddressOrder()
    {
        for (const TExpectedPlacement &Expected : ExpectedPlacements) {
            const int Size = CodeSize(Expected.Implementation);
            // A size of -1 would wrap in the sum below to one byte before the previous entry, and
            // the order check would then prove almost nothing.
            QVERIFY2(Size > 0, Expected.Implementation);
            for (int Copy = 1; Copy < 4; ++Copy) {
                // each copy starts after the whole code of the one before it
                QVERIFY2(Address(Bytes(Expected.FirstEntry + Copy))
                             >= Address(Bytes(Expected.FirstEntry + Copy - 1)) + uintptr_t(Size),
                         Catalogue[Expected.FirstEntry + Copy].Name);
            }
        }
    }

    void fourCopiesHoldTheSameBytes_data()
    {
        QTest::addColumn<int>("FirstEntry");
        for (const TExpectedPlacement &Expected : ExpectedPlacements)
            QTest::newRow(Expected.Implementation) << Expected.FirstEntry;
    }

    void fourCopiesHoldTheSameBytes()
    {
        QFETCH(int, FirstEntry);
        QString Implementation = QString::fromLatin1(Catalogue[FirstEntry].Name);
        // Drops the two-character copy suffix, since CodeSize matches the bare implementation
        // name.
        Implementation.chop(2);
        const int Size = CodeSize(qPrintable(Implementation));
        QVERIFY(Size > 0);
        for (int Copy = 1; Copy < 4; ++Copy)
            QVERIFY(std::memcmp(Bytes(FirstEntry), Bytes(FirstEntry + Copy), size_t(Size)) == 0);
    }

    void identicalCodePairs_data()
    {
        QTest::addColumn<int>("Entry");
        QTest::addColumn<int>("TwinEntry");
        // Both numbers are copy a of their implementation. The other copies are covered through
        // fourCopiesHoldTheSameBytes, which ties them to copy a.
        QTest::newRow("Tarvesk_WEV_PAS_1 is Tarvesk_WEV_PAS") << 48 << 32;
        QTest::newRow("Tarvesk_WEV_IA32_1 is Tarvesk_WEV_IA32") << 56 << 36;
    }

    void identicalCodePairs()
    {
        QFETCH(int, Entry);
        QFETCH(int, TwinEntry);
        QString Twin = QString::fromLatin1(Catalogue[TwinEntry].Name);
        Twin.chop(2);
        const int Size = CodeSize(qPrintable(Twin));
        QString Implementation = QString::fromLatin1(Catalogue[Entry].Name);
        Implementation.chop(2);
        // The sizes must agree first, otherwise equal bytes over the twin's length could be just a
        // shared beginning.
        QCOMPARE(CodeSize(qPrintable(Implementation)), Size);
        QVERIFY(std::memcmp(Bytes(Entry), Bytes(TwinEntry), size_t(Size)) == 0);
    }

    void fillerRoutines()
    {
        // called once by the Tarvesk_WEV module's start-up code
        QVERIFY(TarveskWEVInitialized());
        const void *Fillers[] = {reinterpret_cast<const void *>(Tarvesk_WEV_Filler1),
                                 reinterpret_cast<const void *>(Tarvesk_WEV_Filler2),
                                 reinterpret_cast<const void *>(Tarvesk_WEV_Filler3),
                                 reinterpret_cast<const void *>(Tarvesk_WEV_Filler4)};
        // NOP, RET, each on a 4-byte boundary
        for (const void *Filler : Fillers) {
            QCOMPARE(Address(Filler) % 4, uintptr_t(0));
            QCOMPARE(static_cast<const unsigned char *>(Filler)[0], 0x90);
            QCOMPARE(static_cast<const unsigned char *>(Filler)[1], 0xC3);
        }
        // between copies b and c of Tarvesk_WEV_PAS, and between the copies
        // of Tarvesk_WEV_IA32
        const int Between[][2] = {{33, 34}, {36, 37}, {37, 38}, {38, 39}};
        // Fillers and Between are matched by index: the first filler lies between entries 33 and
        // 34, the other three in the successive gaps from 36 to 39.
        for (int Index = 0; Index < 4; ++Index) {
            QVERIFY(Address(Fillers[Index]) > Address(Bytes(Between[Index][0])));
            QVERIFY(Address(Fillers[Index]) < Address(Bytes(Between[Index][1])));
        }
    }

    void codeSectionIsLineAligned()
    {
        // With the section start on a 64-byte boundary, an entry's address modulo 64 equals its
        // offset in the section modulo 64. A start shifted by 16 would move every expected offset
        // and fail the placement rows.
        QCOMPARE(Address(TarveskCandidateCode) % 64, uintptr_t(0));
    }
};

// No application object is created, as the tests only read memory and need no event loop.
QTEST_APPLESS_MAIN(LayoutTest)
#include "tst_Layout.moc"
