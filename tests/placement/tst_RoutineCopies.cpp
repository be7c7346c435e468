// The copies of a movable routine: where they are (their placements and
// what surrounds them), what memory they are in, and that each computes
// what the routine computes where the loader put it.
#include "CandidateText.h"
#include "CopyNames.h"
#include "Movability.h"
#include "PlacementFixtures.h"
#include "RoutineCopies.h"
#include "RoutinePlacements.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// Places copies of routines in executable memory and checks them from outside: addresses against
// CopyPlacements(), bytes and filler by reading them back, page permissions through
// /proc/self/maps, and behaviour by calling each copy beside the routine the loader mapped. The
// path is the same throughout: ReadFacts() supplies the bytes, PlaceRoutineCopies() makes the
// copies, and the tests inspect the vector it fills. placedEntries() covers PlaceRoutine(), which
// goes from the file image straight to named entries or a refusal.
struct TMapping {
    uintptr_t Start, End;
    QByteArray Permissions;
    QByteArray Line;
};

// Parses the kernel's list of this process's mappings afresh on each call, so that memory mapped
// since the last call is seen. If the list cannot be opened the result is empty, and callers have
// to treat that as a failure rather than as "nothing found".
std::vector<TMapping> ProcessMappings()
{
    std::vector<TMapping> Mappings;
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return Mappings;
    // Reads until an empty array comes back instead of asking for the end of the file, since files
    // under /proc report a size of 0. A blank line would still hold its newline and not end the
    // loop.
    for (QByteArray Line = Maps.readLine(); !Line.isEmpty(); Line = Maps.readLine()) {
        const QList<QByteArray> Fields = Line.simplified().split(' ');
        const QList<QByteArray> Range = Fields.value(0).split('-');
        // value(0) yields an empty array for a missing field, so a malformed line is skipped here
        // instead of being indexed out of range below.
        if (Fields.size() < 2 || Range.size() != 2)
            continue;
        Mappings.push_back({uintptr_t(Range[0].toULongLong(nullptr, 16)), uintptr_t(Range[1].toULongLong(nullptr, 16)),
                            Fields[1], Line.trimmed()});
    }
    return Mappings;
}

// The end of a mapping is exclusive, so an address equal to End belongs to the next mapping, if
// there is one. An address in no mapping gives an empty array, which cannot equal "r-xp" and so
// fails the comparison in the caller.
QByteArray PermissionsAt(uintptr_t Address)
{
    for (const TMapping &Mapping : ProcessMappings()) {
        if (Address >= Mapping.Start && Address < Mapping.End)
            return Mapping.Permissions;
    }
    return QByteArray();
}

uintptr_t AddressOf(const TRoutineCopy &Copy)
{
    return reinterpret_cast<uintptr_t>(Copy.Entry);
}

} // namespace

class TRoutineCopiesTest : public QObject {
    Q_OBJECT

private slots:
    void placementsSpreadEvenly();
    void copiesAtTheirPlacements_data();
    void copiesAtTheirPlacements();
    void noMappingWritableAndExecutable();
    void copiesComputeAsTheOriginal_data();
    void copiesComputeAsTheOriginal();
    void refusedRequests_data();
    void refusedRequests();
    void placedEntries_data();
    void placedEntries();
};

// For every count: placements all different modulo 64, and the 16 digits
// and the four quarters of the line each used as often as any other, give
// or take one.
void TRoutineCopiesTest::placementsSpreadEvenly()
{
    for (int Count = 1; Count <= MostRoutineCopies; ++Count) {
        const std::vector<int> Placements = CopyPlacements(Count);
        QCOMPARE(int(Placements.size()), Count);
        int Digits[16] = {}, Quarters[4] = {};
        QSet<int> Seen;
        for (int Placement : Placements) {
            QVERIFY(Placement >= 0 && Placement < 64);
            Seen.insert(Placement);
            // A placement is the offset in a 64-byte line; its last hexadecimal digit and its
            // quarter follow from 16. Placement 37, for example, is digit 37 % 16 = 5 in quarter
            // 37 / 16 = 2.
            ++Digits[Placement % 16];
            ++Quarters[Placement / 16];
        }
        QVERIFY2(Seen.size() == Count, qPrintable(QStringLiteral("%1 copies").arg(Count)));
        // A difference of at most one is the most even split there is: 27 copies use 11 digits
        // twice and 5 once, and fill the quarters 7, 7, 7 and 6 times.
        QVERIFY(*std::max_element(Digits, Digits + 16) - *std::min_element(Digits, Digits + 16) <= 1);
        QVERIFY(*std::max_element(Quarters, Quarters + 4) - *std::min_element(Quarters, Quarters + 4) <= 1);
        // one more copy only adds a placement
        const std::vector<int> Fewer = CopyPlacements(Count - 1);
        // Fewer has to be the beginning of Placements, so the K-th copy keeps its placement
        // whatever the count. For Count 1 this asks CopyPlacements() for 0 placements.
        QVERIFY(std::equal(Fewer.begin(), Fewer.end(), Placements.begin()));
    }
}

void TRoutineCopiesTest::copiesAtTheirPlacements_data()
{
    QTest::addColumn<int>("Count");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("16") << 16;
    // Not a multiple of 4 or 16, so digits and quarters cannot come out equally used, and the
    // first count that needs a two-letter suffix.
    QTest::newRow("27") << 27;
    QTest::newRow("64") << 64;
}

void TRoutineCopiesTest::copiesAtTheirPlacements()
{
    QFETCH(int, Count);
    TRoutineFacts Facts;
    if (!ReadFacts(FIXTURE_PLAIN_PATH, "Tarvesk_Fixture_Plain", &Facts))
        return;
    std::vector<TRoutineCopy> Copies;
    QCOMPARE(PlaceRoutineCopies(Facts.Bytes, Count, &Copies), QString());
    QCOMPARE(int(Copies.size()), Count);

    const std::vector<int> Placements = CopyPlacements(Count);
    QSet<int> Lines, Digits, Quarters;
    for (int K = 0; K < Count; ++K) {
        const TRoutineCopy &Copy = Copies[size_t(K)];
        const uintptr_t Entry = AddressOf(Copy);
        // Addresses must rise strictly, because names are given in address order and the K-th
        // suffix has to belong to the K-th copy.
        if (K > 0)
            QVERIFY(Entry > AddressOf(Copies[size_t(K) - 1]));
        QCOMPARE(int(Entry % 64), Copy.Placement);
        QCOMPARE(Copy.Placement, Placements[size_t(K)]);
        // Entry / 64 numbers the line the copy starts in; a 32-bit address divided by 64 stays
        // below 2^26 and fits an int.
        Lines.insert(int(Entry / 64));
        Digits.insert(int(Entry % 16));
        Quarters.insert(int(Entry % 64 / 16));

        const auto *Bytes = reinterpret_cast<const char *>(Entry);
        QCOMPARE(QByteArray(Bytes, Facts.Bytes.size()), Facts.Bytes);
        // filler up to the next copy, a whole line of it at least
        const uintptr_t End = Entry + uintptr_t(Facts.Bytes.size());
        // The last copy has no successor, so 64 bytes behind its end are checked instead. Those
        // bytes must therefore be mapped and filled as well, or the read below would fault.
        const uintptr_t Next = K + 1 < Count ? AddressOf(Copies[size_t(K) + 1]) : End + 64;
        QVERIFY(Next - End >= 64);
        const QByteArray Filler(reinterpret_cast<const char *>(End), int(Next - End));
        // 0xcc is the one-byte x86 breakpoint instruction, so execution that strays past a copy's
        // end traps at once instead of running into the next copy.
        QCOMPARE(Filler, QByteArray(Filler.size(), char(0xcc)));
        // Readable and executable but not writable, in a private mapping: whatever access was
        // needed to write the bytes must be gone by the time the copies are handed out.
        QCOMPARE(PermissionsAt(Entry), QByteArray("r-xp"));
    }
    QCOMPARE(Lines.size(), Count);
    // Up to 16 copies each have a digit of their own; beyond that all 16 digits are in use and
    // start to repeat.
    QCOMPARE(Digits.size(), std::min(Count, 16));
    // With more than four copies the quarters must repeat, so a quarter per copy can be asked for
    // only up to four.
    if (Count <= 4)
        QCOMPARE(Quarters.size(), Count);
}

// Not only the copies' memory: no mapping of the process may be writable
// and executable at once.
void TRoutineCopiesTest::noMappingWritableAndExecutable()
{
    TRoutineFacts Facts;
    if (!ReadFacts(EXAMPLE_ASM_PATH, "Tarvesk_Example_Asm", &Facts))
        return;
    std::vector<TRoutineCopy> Copies;
    QCOMPARE(PlaceRoutineCopies(Facts.Bytes, MostRoutineCopies, &Copies), QString());
    // Taken after the copies are placed, so that their pages are in the list.
    const std::vector<TMapping> Mappings = ProcessMappings();
    // An unreadable list comes back empty, and the loop below would then pass without having
    // looked at anything.
    QVERIFY(!Mappings.empty());
    for (const TMapping &Mapping : Mappings)
        QVERIFY2(!(Mapping.Permissions.contains('w') && Mapping.Permissions.contains('x')), Mapping.Line.constData());
}

void TRoutineCopiesTest::copiesComputeAsTheOriginal_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");
    QTest::newRow("C++ example") << QByteArray(EXAMPLE_CPP_PATH) << QByteArray("Tarvesk_Example_Cpp");
    QTest::newRow("assembly example") << QByteArray(EXAMPLE_ASM_PATH) << QByteArray("Tarvesk_Example_Asm");
    QTest::newRow("plain compiled") << QByteArray(FIXTURE_PLAIN_PATH) << QByteArray("Tarvesk_Fixture_Plain");
    QTest::newRow("built-in portable implementation") << QByteArray(PORTABLE_OBJECT_PATH) << QByteArray(PORTABLE_ROUTINE);
}

// Every copy gives what the loaded routine gives, over texts, characters,
// counts and start indexes that reach its found and not-found paths.
void TRoutineCopiesTest::copiesComputeAsTheOriginal()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);

    TRoutineFacts Facts;
    if (!ReadFacts(Path.constData(), Routine.constData(), &Facts))
        return;
    // PlaceRoutineCopies() is given bare bytes and a count, with nothing to tell it about
    // relocations or the original address. Movability therefore has to be settled here, before
    // copies of the bytes are called.
    QVERIFY(CheckMovable(Facts).Movable);
    void *Handle = LoadedFixture(Path.constData());
    QVERIFY2(Handle != nullptr, dlerror());
    // The loader's own mapping of the routine is the reference; its address does not come from the
    // placement code under test.
    const auto Original = reinterpret_cast<TCandidateFunction>(dlsym(Handle, Routine.constData()));
    QVERIFY(Original != nullptr);
    std::vector<TRoutineCopy> Copies;
    QCOMPARE(PlaceRoutineCopies(Facts.Bytes, 16, &Copies), QString());

    std::string Long;
    // The values run from 1 to 22 and never reach 0. 198 = 9 * 22, so each value occurs nine
    // times, which lets a Count of 9 be met for 7 and 22 from position 1: the ninth 7 is at
    // position 183, the ninth 22 at 198, the very last character.
    for (int Index = 0; Index < 198; ++Index)
        Long.push_back(char(1 + Index % 22));
    // texts of the characters looked for, so that most counts are met
    const TCandidateText Texts[] = {TCandidateText(), TCandidateText("a"), TCandidateText("abracadabra"),
                                    TCandidateText("rrrrrrrrrrrr"), TCandidateText("a\x07\x16" "a\x07r\x16\x07a"),
                                    TCandidateText(Long)};
    QSet<int32_t> Answers;
    for (const TCandidateText &Text : Texts) {
        for (uint8_t Character : {uint8_t('a'), uint8_t('r'), uint8_t(0), uint8_t(7), uint8_t(22)}) {
            for (int32_t Count : {-1, 0, 1, 2, 3, 9}) {
                // The starts include -1 and 0, which lie before the first position, and the ones
                // at and just past the end of the text, where an error of one would show.
                for (int32_t Start : {-1, 0, 1, 2, 3, Text.Length(), Text.Length() + 1}) {
                    // Asked once per set of arguments and then compared with all 16 copies.
                    const int32_t Expected = Original(Character, Text.Data(), Count, Start);
                    Answers.insert(Expected);
                    for (const TRoutineCopy &Copy : Copies) {
                        const int32_t Result = Copy.Entry(Character, Text.Data(), Count, Start);
                        if (Result != Expected)
                            QFAIL(qPrintable(QStringLiteral("copy at placement %1: %2 for (%3, \"%4\", %5, %6), "
                                                            "the routine gives %7")
                                                 .arg(Copy.Placement).arg(Result).arg(Character)
                                                 .arg(QString::fromLatin1(Text.Data() ? Text.Data() : ""))
                                                 .arg(Count).arg(Start).arg(Expected)));
                    }
                }
            }
        }
    }
    // not found (0) and many different positions
    QVERIFY2(Answers.contains(0) && Answers.size() > 10, "the grid hardly reaches the routine's found paths");
}

void TRoutineCopiesTest::refusedRequests_data()
{
    QTest::addColumn<int>("Size");
    QTest::addColumn<int>("Count");
    QTest::addColumn<QString>("Expected");
    const QString Counts = QStringLiteral("copies asked for; 1 to 64 can be made");
    QTest::newRow("no copies") << 16 << 0 << Counts;
    QTest::newRow("negative count") << 16 << -3 << Counts;
    QTest::newRow("65 copies") << 16 << 65 << Counts;
    QTest::newRow("no bytes") << 0 << 4 << QStringLiteral("a routine of 0 bytes is not copied");
    // The limit itself is 1048576 bytes, so one byte more is the smallest size refused for being
    // too large.
    QTest::newRow("too many bytes") << int(LargestCopiedRoutine) + 1 << 4
                                    << QStringLiteral("a routine of 1048577 bytes is not copied");
}

void TRoutineCopiesTest::refusedRequests()
{
    QFETCH(int, Size);
    QFETCH(int, Count);
    QFETCH(QString, Expected);
    // A marker entry: 99 is no possible placement, as those end at 63. Finding it untouched
    // afterwards shows that a refused request leaves the caller's vector as it was, neither
    // cleared nor partly filled.
    std::vector<TRoutineCopy> Copies{{nullptr, 99}};
    // 0xc3 is the x86 near return, so the bytes are valid code and the refusal can only be due to
    // the size or the count. A Size of 0 gives an empty array.
    const QString Error = PlaceRoutineCopies(QByteArray(Size, char(0xc3)), Count, &Copies);
    QVERIFY2(Error.contains(Expected), qPrintable(Error));
    QCOMPARE(Copies.size(), size_t(1));
    QCOMPARE(Copies[0].Placement, 99);
}

void TRoutineCopiesTest::placedEntries_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");
    QTest::addColumn<int>("Count");
    QTest::addColumn<QStringList>("Names");   // of the first and the last entry, or empty
    QTest::addColumn<QString>("Refusal");     // its beginning and its end, or empty

    const QByteArray Plain = FIXTURE_PLAIN_PATH, Asm = FIXTURE_ASM_PATH;
    QTest::newRow("four") << Plain << QByteArray("Tarvesk_Fixture_Plain") << 4
                          << QStringList{"Tarvesk_Fixture_Plain_a", "Tarvesk_Fixture_Plain_d"} << QString();
    // Copy 27 has index 26, the first past "z", hence "aa" for the last entry.
    QTest::newRow("27, the last with two letters")
        << Plain << QByteArray("Tarvesk_Fixture_Plain") << 27
        << QStringList{"Tarvesk_Fixture_Plain_a", "Tarvesk_Fixture_Plain_aa"} << QString();
    // The bar in Refusal separates the expected beginning from the expected end. What lies
    // between, here the offset and the instruction, depends on the compiler and is not compared.
    QTest::newRow("not movable") << QByteArray(FIXTURE_CALLS_PATH) << QByteArray("Tarvesk_Fixture_CallsHelper") << 4
                                 << QStringList()
                                 << QStringLiteral("Tarvesk_Fixture_CallsHelper: offset 0x|: a call leaves the routine's bytes");
    QTest::newRow("without .size") << Asm << QByteArray("Tarvesk_Fixture_NoSize") << 4 << QStringList()
                                   << QStringLiteral("Tarvesk_Fixture_NoSize: its size|(an assembly routine needs a .size line)");
    QTest::newRow("65 copies") << Asm << QByteArray("Tarvesk_Fixture_Movable") << 65 << QStringList()
                               << QStringLiteral("Tarvesk_Fixture_Movable: 65 copies|; 1 to 64 can be made");
}

// What the loader adds to the catalogue: the named copies in address
// order, or the refusal that names the routine.
void TRoutineCopiesTest::placedEntries()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);
    QFETCH(int, Count);
    QFETCH(QStringList, Names);
    QFETCH(QString, Refusal);

    std::vector<TPlacedEntry> Entries;
    const QString Error = PlaceRoutine(FileImage(Path.constData()), Routine, Count, &Entries);
    if (!Refusal.isEmpty()) {
        // Each refusal row must contain a bar, since Ends[1] is read without a check.
        const QStringList Ends = Refusal.split(u'|');
        QVERIFY2(Error.startsWith(Ends[0]) && Error.endsWith(Ends[1]), qPrintable(Error));
        // No partial result: a refused routine must not leave entries that could be added to the
        // catalogue.
        QVERIFY(Entries.empty());
        return;
    }
    QCOMPARE(Error, QString());
    // A wrong size ends the test here, so front(), back() and the indexing below never touch a
    // missing entry.
    QCOMPARE(int(Entries.size()), Count);
    QCOMPARE(Entries.front().Name, Names[0]);
    QCOMPARE(Entries.back().Name, Names[1]);
    const std::vector<int> Placements = CopyPlacements(Count);
    for (int K = 0; K < Count; ++K) {
        const TPlacedEntry &Entry = Entries[size_t(K)];
        QCOMPARE(Entry.Placement, Placements[size_t(K)]);
        // The placement is recomputed from the address, so a recorded value that does not describe
        // where the entry really is would be caught.
        QCOMPARE(int(reinterpret_cast<uintptr_t>(Entry.Entry) % 64), Entry.Placement);
        // the K-th copy in address order has the K-th suffix
        QCOMPARE(Entry.Name, CopyName(QString::fromLatin1(Routine), K));
        if (K > 0)
            QVERIFY(reinterpret_cast<uintptr_t>(Entry.Entry) > reinterpret_cast<uintptr_t>(Entries[size_t(K) - 1].Entry));
    }
}

// Runs the slots without creating an application object; nothing here needs an event loop.
QTEST_APPLESS_MAIN(TRoutineCopiesTest)
#include "tst_RoutineCopies.moc"
