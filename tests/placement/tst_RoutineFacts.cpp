// The facts the file gives of a routine, against what the loader does with
// the same file (its address, size and relocated bytes), and the reader's
// answer for files that are damaged or lie.
#include "PlacementFixtures.h"
#include "RoutineFacts.h"

#include <QRandomGenerator>
#include <QTest>

#include <elf.h>
#include <link.h>

#include <functional>

using TDamage = std::function<void(QByteArray &)>;
// Makes the function type known to the meta-type system, so that a QTest column can hold a
// different damage for each row and QFETCH can take it out again.
Q_DECLARE_METATYPE(TDamage)

namespace {

// The test's own access to the ELF structures it damages, apart from the
// reader under test.
template <typename T>
T *At(QByteArray &Image, uint32_t Offset)
{
    // There is no bounds check, so the caller must pass an offset inside the image. The non-const
    // data() first detaches an array that shares its storage, so writing through the pointer
    // changes this image and not the one it was copied from. The pointer is good only until the
    // array is resized or assigned.
    return reinterpret_cast<T *>(Image.data() + Offset);
}

Elf32_Ehdr *Header(QByteArray &Image)
{
    return At<Elf32_Ehdr>(Image, 0);
}

// Returns the first section header of the type, or nullptr if there is none. The damages below use
// the result unchecked, so their fixture must have such a section.
Elf32_Shdr *SectionOfType(QByteArray &Image, uint32_t Type)
{
    for (int Index = 0; Index < Header(Image)->e_shnum; ++Index) {
        // The step is the structure's own size, 40 bytes, and not e_shentsize: the header with
        // index 2 lies at e_shoff + 80. This holds only while the image is still undamaged there.
        auto *Section = At<Elf32_Shdr>(Image, Header(Image)->e_shoff + Index * sizeof(Elf32_Shdr));
        if (Section->sh_type == Type)
            return Section;
    }
    return nullptr;
}

// The same walk over the program headers, which are 32 bytes each, starting at e_phoff. It gives
// the first match or nullptr.
Elf32_Phdr *SegmentOfType(QByteArray &Image, uint32_t Type)
{
    for (int Index = 0; Index < Header(Image)->e_phnum; ++Index) {
        auto *Segment = At<Elf32_Phdr>(Image, Header(Image)->e_phoff + Index * sizeof(Elf32_Phdr));
        if (Segment->p_type == Type)
            return Segment;
    }
    return nullptr;
}

// Finds the PT_DYNAMIC segment by its file offset and steps through its 8-byte entries until the
// tag matches. The image must have that segment, since it is used unchecked; nullptr means that
// the tag is absent.
Elf32_Dyn *DynamicEntry(QByteArray &Image, Elf32_Sword Tag)
{
    const Elf32_Phdr *Dynamic = SegmentOfType(Image, PT_DYNAMIC);
    for (uint32_t Offset = 0; Offset < Dynamic->p_filesz; Offset += sizeof(Elf32_Dyn)) {
        auto *Entry = At<Elf32_Dyn>(Image, Dynamic->p_offset + Offset);
        if (Entry->d_tag == Tag)
            return Entry;
    }
    return nullptr;
}

// Searches the symbols one by one, so no hash table is needed. A symbol holds only an offset into
// a string table, and the sh_link of the symbol table's section is the index of the section with
// those strings.
Elf32_Sym *DynamicSymbol(QByteArray &Image, const char *Name)
{
    const Elf32_Shdr *Table = SectionOfType(Image, SHT_DYNSYM);
    const auto *Strings = At<Elf32_Shdr>(Image, Header(Image)->e_shoff + Table->sh_link * sizeof(Elf32_Shdr));
    for (uint32_t Offset = 0; Offset < Table->sh_size; Offset += sizeof(Elf32_Sym)) {
        auto *Symbol = At<Elf32_Sym>(Image, Table->sh_offset + Offset);
        if (std::strcmp(Image.constData() + Strings->sh_offset + Symbol->st_name, Name) == 0)
            return Symbol;
    }
    return nullptr;
}

// st_shndx is used directly as an index into the section headers, so the name must exist and its
// symbol must be defined in an ordinary section.
Elf32_Shdr *SectionOfSymbol(QByteArray &Image, const char *Name)
{
    return At<Elf32_Shdr>(Image, Header(Image)->e_shoff + DynamicSymbol(Image, Name)->st_shndx * sizeof(Elf32_Shdr));
}

} // namespace

class TRoutineFactsTest : public QObject {
    Q_OBJECT

private slots:
    void factsMatchTheLoadedRoutine_data();
    void factsMatchTheLoadedRoutine();
    void eachRelocationSourceAlone_data();
    void eachRelocationSourceAlone();
    void refusedFiles_data();
    void refusedFiles();
    void damagedFilesAreReadSafely();
};

void TRoutineFactsTest::factsMatchTheLoadedRoutine_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");
    // the assembly fixture's case, and the relocated words' offsets from
    // its assembled offset
    QTest::addColumn<QByteArray>("Case");
    QTest::addColumn<QList<uint32_t>>("Relocated");
    // A type of 0 means that the routine must have no relocations at all; any other value is the
    // type that each of its relocations must have.
    QTest::addColumn<uint32_t>("RelocationType");

    const QByteArray Asm = FIXTURE_ASM_PATH, Relr = FIXTURE_RELR_PATH;
    const QList<uint32_t> None;
    QTest::newRow("C++ example") << QByteArray(EXAMPLE_CPP_PATH) << QByteArray("Tarvesk_Example_Cpp") << QByteArray()
                                 << None << 0u;
    QTest::newRow("assembly example") << QByteArray(EXAMPLE_ASM_PATH) << QByteArray("Tarvesk_Example_Asm")
                                      << QByteArray() << None << 0u;
    QTest::newRow("plain compiled") << QByteArray(FIXTURE_PLAIN_PATH) << QByteArray("Tarvesk_Fixture_Plain")
                                    << QByteArray() << None << 0u;
    QTest::newRow("assembly, movable") << Asm << QByteArray("Tarvesk_Fixture_Movable") << QByteArray() << None << 0u;
    QTest::newRow("text relocation") << Asm << QByteArray("Tarvesk_Fixture_RelocationInside")
                                     << QByteArray("RelocationInside") << QList<uint32_t>{1} << uint32_t(R_386_RELATIVE);
    // Packed entries carry no type of their own. The row expects the reader to report them as
    // R_386_RELATIVE, just like the unpacked ones.
    QTest::newRow("packed relative relocation") << Relr << QByteArray("Tarvesk_Fixture_RelocationInside")
                                                << QByteArray("RelocationInside") << QList<uint32_t>{1}
                                                << uint32_t(R_386_RELATIVE);
    // The offsets are compared as a list, so their order counts too: the word at 1 has to be
    // reported before the word at 9.
    QTest::newRow("two relocations, one after the end")
        << Asm << QByteArray("Tarvesk_Fixture_TwoRelocations") << QByteArray("TwoRelocations")
        << QList<uint32_t>{1, 9} << uint32_t(R_386_RELATIVE);
    QTest::newRow("two packed relocations, one after the end")
        << Relr << QByteArray("Tarvesk_Fixture_TwoRelocations") << QByteArray("TwoRelocations")
        << QList<uint32_t>{1, 9} << uint32_t(R_386_RELATIVE);
    // With no case name the offsets are not compared. The row asks for at least one relocation,
    // all of type R_386_32, and for the byte comparisons.
    QTest::newRow("global read without -fPIC") << QByteArray(FIXTURE_ABSOLUTE_PATH)
                                               << QByteArray("Tarvesk_Fixture_ReadsGlobal") << QByteArray() << None
                                               << uint32_t(R_386_32);
}

// The loader is the witness: the routine's address and size as it finds
// them, and its bytes as it leaves them, which differ from the file's in
// exactly the words that relocations write.
void TRoutineFactsTest::factsMatchTheLoadedRoutine()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);
    QFETCH(QByteArray, Case);
    QFETCH(QList<uint32_t>, Relocated);
    QFETCH(uint32_t, RelocationType);

    TRoutineFacts Facts;
    if (!ReadFacts(Path.constData(), Routine.constData(), &Facts))
        return;
    void *Handle = LoadedFixture(Path.constData());
    QVERIFY2(Handle != nullptr, dlerror());
    const auto *Loaded = static_cast<const uint8_t *>(dlsym(Handle, Routine.constData()));
    QVERIFY(Loaded != nullptr);
    Dl_info Info;
    void *Entry = nullptr;   // the loader's own copy of the symbol, from DT_SYMTAB
    QVERIFY(dladdr1(Loaded, &Info, &Entry, RTLD_DL_SYMENT) != 0 && Entry != nullptr);
    const auto *Symbol = static_cast<const Elf32_Sym *>(Entry);

    QCOMPARE(Facts.Name, Routine);
    // dlsym gives a run-time address and the file a linked one; the difference is the load base.
    // With a base of 0xf7c00000, a routine found at 0xf7c01120 has the address 0x1120.
    QCOMPARE(Facts.Address, uint32_t(uintptr_t(Loaded) - uintptr_t(Info.dli_fbase)));
    QCOMPARE(uint32_t(Facts.Bytes.size()), Symbol->st_size);
    QCOMPARE(FileImage(Path.constData()).mid(Facts.FileOffset, Facts.Bytes.size()), Facts.Bytes);

    if (RelocationType == 0) {
        QVERIFY(Facts.Relocations.empty());
    } else {
        // Checked first because the loop over the types would pass on an empty list.
        QVERIFY(!Facts.Relocations.empty());
        for (const TRoutineRelocation &Relocation : Facts.Relocations)
            QCOMPARE(Relocation.Type, RelocationType);
    }
    if (!Case.isEmpty()) {
        uint32_t Assembled = 0;
        QVERIFY(AssembledRefusalOffset(Path.constData(), Case, &Assembled));
        QList<uint32_t> Offsets;
        // Taking off the case's own offset frees the expected values from the instructions before
        // it: a relocation at 7 in a case assembled at 6 gives 1.
        for (const TRoutineRelocation &Relocation : Facts.Relocations)
            Offsets.append(Relocation.Offset - Assembled);
        QCOMPARE(Offsets, Relocated);
    }
    // Each relocation writes a whole 32-bit word, so one at offset 7 covers bytes 7 to 10.
    auto IsRelocated = [&Facts](int Byte) {
        for (const TRoutineRelocation &Relocation : Facts.Relocations) {
            if (uint32_t(Byte) >= Relocation.Offset && uint32_t(Byte) < Relocation.Offset + 4)
                return true;
        }
        return false;
    };
    for (int Byte = 0; Byte < Facts.Bytes.size(); ++Byte) {
        if (!IsRelocated(Byte))
            QVERIFY2(uint8_t(Facts.Bytes[Byte]) == Loaded[Byte], qPrintable(QStringLiteral("byte %1").arg(Byte)));
    }
    // Compared as whole words, since single bytes may well agree: a page-aligned base added to
    // 0x2010 leaves the lowest byte at 10. A word equal to the file's would mean that the loader
    // wrote nothing there and that the reported relocation is wrong.
    for (const TRoutineRelocation &Relocation : Facts.Relocations)
        QVERIFY(std::memcmp(Facts.Bytes.constData() + Relocation.Offset, Loaded + Relocation.Offset, 4) != 0);
    // what follows is the file's next bytes of the section, enough for one
    // instruction
    QVERIFY(Facts.Following.size() <= 15);
    // These bytes begin right behind the routine: for one of 20 bytes at file offset 0x1120, at
    // 0x1134.
    QCOMPARE(Facts.Following,
             FileImage(Path.constData()).mid(Facts.FileOffset + Facts.Bytes.size(), Facts.Following.size()));
}

void TRoutineFactsTest::eachRelocationSourceAlone_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<uint32_t>("HiddenSection");   // section type made into SHT_PROGBITS, or 0
    QTest::addColumn<int>("HiddenTag");            // dynamic tag made into DT_DEBUG, or 0
    QTest::addColumn<bool>("Found");

    const QByteArray Rel = FIXTURE_ASM_PATH, Relr = FIXTURE_RELR_PATH;
    QTest::newRow("dynamic segment alone (REL)") << Rel << uint32_t(SHT_REL) << 0 << true;
    QTest::newRow("section headers alone (REL)") << Rel << 0u << int(DT_REL) << true;
    // The rows that hide both tables show that the hiding works. Without them the other rows would
    // pass even if the changed type or tag had no effect.
    QTest::newRow("neither (REL)") << Rel << uint32_t(SHT_REL) << int(DT_REL) << false;
    QTest::newRow("dynamic segment alone (RELR)") << Relr << uint32_t(SHT_RELR) << 0 << true;
    QTest::newRow("section headers alone (RELR)") << Relr << 0u << int(DT_RELR) << true;
    QTest::newRow("neither (RELR)") << Relr << uint32_t(SHT_RELR) << int(DT_RELR) << false;
}

// Either table alone is enough to find the relocation: a file whose
// section headers leave a table out is read from its dynamic segment, and
// the other way round.
void TRoutineFactsTest::eachRelocationSourceAlone()
{
    QFETCH(QByteArray, Path);
    QFETCH(uint32_t, HiddenSection);
    QFETCH(int, HiddenTag);
    QFETCH(bool, Found);

    QByteArray Image = FileImage(Path.constData());
    // The table has to be there before it is hidden, or the row would prove nothing. A row that
    // hides nothing of this kind checks for the plain REL table instead, so the packed fixture
    // must contain one as well.
    QVERIFY(SectionOfType(Image, HiddenSection ? HiddenSection : SHT_REL) != nullptr);
    QVERIFY2(DynamicEntry(Image, HiddenTag ? HiddenTag : DT_REL) != nullptr, "the linker packed nothing");
    // Only the type changes. The header keeps its place, so the section indexes held by symbols
    // and by sh_link stay right.
    if (HiddenSection != 0)
        SectionOfType(Image, HiddenSection)->sh_type = SHT_PROGBITS;
    // DT_DEBUG replaces the tag because DT_NULL would end the table there and hide the entries
    // behind it too.
    if (HiddenTag != 0)
        DynamicEntry(Image, HiddenTag)->d_tag = DT_DEBUG;
    TRoutineFacts Facts;
    // An empty string means success. It is expected even with both tables hidden: a file without
    // relocation tables is no error, its routine just has no relocations.
    QCOMPARE(ReadRoutineFacts(Image, "Tarvesk_Fixture_RelocationInside", &Facts), QString());
    QCOMPARE(!Facts.Relocations.empty(), Found);
}

// A damaging row spoils one thing in an otherwise good fixture, so the expected text points to the
// check that has to catch it.
void TRoutineFactsTest::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");
    QTest::addColumn<TDamage>("Damage");
    QTest::addColumn<QString>("Expected");

    const QByteArray Asm = FIXTURE_ASM_PATH, Movable = "Tarvesk_Fixture_Movable";
    const QString NotElf = QStringLiteral("not a 32-bit x86 ELF shared object");
    const QString Headers = QStringLiteral("its section or program headers cannot be read");
    const QString Symbols = QStringLiteral("its dynamic symbol table cannot be read");
    const QString Relocations = QStringLiteral("its dynamic relocations cannot be read");
    const QString OutsideSection = QStringLiteral("Tarvesk_Fixture_Movable does not lie inside an executable section");
    // For rows in which the file is left whole and the requested routine is the reason for the
    // refusal.
    auto None = [](QByteArray &) {};

    QTest::newRow("not an ELF file") << Asm << Movable << TDamage([](QByteArray &I) { I = "#!/bin/sh\n"; }) << NotElf;
    // The ELF magic survives in these 20 bytes, but the header needs 52, so the length has to be
    // checked before the fields are read.
    QTest::newRow("header cut short") << Asm << Movable << TDamage([](QByteArray &I) { I.truncate(20); }) << NotElf;
    QTest::newRow("64-bit class")
        << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_ident[EI_CLASS] = ELFCLASS64; }) << NotElf;
    QTest::newRow("executable") << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_type = ET_EXEC; }) << NotElf;
    QTest::newRow("other machine")
        << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_machine = EM_X86_64; }) << NotElf;
    // The table starts inside the file but its first 40-byte header already runs past the end, so
    // checking the start alone is not enough.
    QTest::newRow("section headers past the end")
        << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_shoff = I.size() - 10; }) << Headers;
    QTest::newRow("section header entries too small")
        << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_shentsize = 10; }) << Headers;
    // In 32 bits the end of the table wraps to a small number: 0xfffffff0 plus one header of 32
    // bytes is 0x10, which looks as if it lay inside the file.
    QTest::newRow("program headers wrapping around")
        << Asm << Movable << TDamage([](QByteArray &I) { Header(I)->e_phoff = 0xfffffff0; }) << Headers;
    QTest::newRow("symbol table past the end")
        << Asm << Movable << TDamage([](QByteArray &I) { SectionOfType(I, SHT_DYNSYM)->sh_offset = I.size(); })
        << Symbols;
    // An entry size of 0 can neither divide the table's size into a count nor move a walk forward.
    QTest::newRow("symbol entries of size 0")
        << Asm << Movable << TDamage([](QByteArray &I) { SectionOfType(I, SHT_DYNSYM)->sh_entsize = 0; }) << Symbols;
    QTest::newRow("routine unknown") << Asm << QByteArray("Tarvesk_Fixture_Nowhere") << TDamage(None)
                                     << QStringLiteral("Tarvesk_Fixture_Nowhere is no function of its dynamic symbol table");
    QTest::newRow("data symbol") << Asm << QByteArray("RefusedAt_Undecodable") << TDamage(None)
                                 << QStringLiteral("RefusedAt_Undecodable is no function");
    QTest::newRow("assembly without .size") << Asm << QByteArray("Tarvesk_Fixture_NoSize") << TDamage(None)
                                            << QStringLiteral("Tarvesk_Fixture_NoSize: its size in the dynamic symbol table is 0");
    // 0x10000 is 65536, below the limit of 1048576 bytes for copies, so it is the section check
    // that has to refuse it.
    QTest::newRow("size past its section")
        << Asm << Movable << TDamage([](QByteArray &I) { DynamicSymbol(I, "Tarvesk_Fixture_Movable")->st_size = 0x10000; })
        << OutsideSection;
    // This size overruns the section as well, yet the limit's message is expected, so the reader
    // has to test the limit before the section.
    QTest::newRow("size beyond what is copied")
        << Asm << Movable
        << TDamage([](QByteArray &I) { DynamicSymbol(I, "Tarvesk_Fixture_Movable")->st_size = 0x7fffffff; })
        << QStringLiteral("Tarvesk_Fixture_Movable: 2147483647 bytes; copies are made of routines of up to 1048576 bytes");
    QTest::newRow("section not executable")
        << Asm << Movable
        << TDamage([](QByteArray &I) { SectionOfSymbol(I, "Tarvesk_Fixture_Movable")->sh_flags &= ~SHF_EXECINSTR; })
        << OutsideSection;
    // The index 0x7fff is below the reserved range that starts at 0xff00, so it counts as an
    // ordinary index, but one past the section headers.
    QTest::newRow("symbol in no section")
        << Asm << Movable << TDamage([](QByteArray &I) { DynamicSymbol(I, "Tarvesk_Fixture_Movable")->st_shndx = 0x7fff; })
        << OutsideSection;
    // The symbol's address still lies within its section's address range; only the file is too
    // short, with 4 bytes left from the section's start. Hence a message different from the one
    // for a wrong section.
    QTest::newRow("section bytes past the end")
        << Asm << Movable
        << TDamage([](QByteArray &I) { SectionOfSymbol(I, "Tarvesk_Fixture_Movable")->sh_offset = I.size() - 4; })
        << QStringLiteral("Tarvesk_Fixture_Movable does not lie inside the file");
    // The routine asked for has no relocations itself. It is refused all the same, because with an
    // unreadable table that cannot be known.
    QTest::newRow("relocation section past the end")
        << Asm << Movable << TDamage([](QByteArray &I) { SectionOfType(I, SHT_REL)->sh_offset = I.size(); })
        << Relocations;
    QTest::newRow("dynamic relocation size past the end")
        << Asm << Movable << TDamage([](QByteArray &I) { DynamicEntry(I, DT_RELSZ)->d_un.d_val = 0x7ffffff0; })
        << Relocations;
    // An Elf32_Rel takes 8 bytes, so entries of 4 cannot hold one.
    QTest::newRow("dynamic relocation entries too small")
        << Asm << Movable << TDamage([](QByteArray &I) { DynamicEntry(I, DT_RELENT)->d_un.d_val = 4; }) << Relocations;
    // DT_REL holds a virtual address, which must be turned into a file offset through the loaded
    // segments; none of them covers this one.
    QTest::newRow("dynamic relocations at an unmapped address")
        << Asm << Movable << TDamage([](QByteArray &I) { DynamicEntry(I, DT_REL)->d_un.d_ptr = 0x7fff0000; })
        << Relocations;
    QTest::newRow("dynamic segment past the end")
        << Asm << Movable << TDamage([](QByteArray &I) { SegmentOfType(I, PT_DYNAMIC)->p_filesz = 0x7fffffff; })
        << Relocations;
    // In a 32-bit file a packed entry is one word of 4 bytes; 8 is the size in 64-bit files.
    QTest::newRow("packed relocation entries of 8 bytes")
        << QByteArray(FIXTURE_RELR_PATH) << Movable
        << TDamage([](QByteArray &I) { DynamicEntry(I, DT_RELRENT)->d_un.d_val = 8; }) << Relocations;
}

void TRoutineFactsTest::refusedFiles()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);
    QFETCH(TDamage, Damage);
    QFETCH(QString, Expected);

    QByteArray Image = FileImage(Path.constData());
    // The damages write through unchecked pointers into the image, so an empty one must stop the
    // test here.
    QVERIFY(!Image.isEmpty());
    Damage(Image);
    TRoutineFacts Facts;
    const QString Error = ReadRoutineFacts(Image, Routine, &Facts);
    // Only the beginning is compared, which leaves room for details after it. An empty text in the
    // failure output means that the file was accepted.
    QVERIFY2(Error.startsWith(Expected), qPrintable(Error));
    QVERIFY(Facts.Bytes.isEmpty());
}

// Random words written over the headers and tables the reader follows: it
// answers, refusal or facts, without reading outside the image, and facts
// it gives are consistent with the image.
void TRoutineFactsTest::damagedFilesAreReadSafely()
{
    // A fixed seed gives the same damages on every run, so a failing round can be repeated.
    const quint32 Seed = 23;
    qInfo("seed %u", Seed);
    QRandomGenerator Random(Seed);
    QByteArray Original = FileImage(FIXTURE_ASM_PATH);
    QVERIFY(!Original.isEmpty());
    struct TRegion { uint32_t Offset, Size; };
    const Elf32_Ehdr *Elf = Header(Original);
    const Elf32_Phdr *Dynamic = SegmentOfType(Original, PT_DYNAMIC);
    const Elf32_Shdr *Symbols = SectionOfType(Original, SHT_DYNSYM);
    // The offsets and sizes are copied from the intact file, so every round aims at the real
    // tables even after an earlier write has changed the headers that locate them.
    const TRegion Regions[] = {
        {0, sizeof(Elf32_Ehdr)},
        {Elf->e_phoff, uint32_t(Elf->e_phnum * sizeof(Elf32_Phdr))},
        {Elf->e_shoff, uint32_t(Elf->e_shnum * sizeof(Elf32_Shdr))},
        {Dynamic->p_offset, Dynamic->p_filesz},
        {Symbols->sh_offset, Symbols->sh_size},
    };
    int Read = 0;
    for (int Round = 0; Round < 4000; ++Round) {
        // Each round starts from the intact file, so damage does not add up from one round to the
        // next.
        QByteArray Image = Original;
        const int Writes = 1 + Random.bounded(4);
        for (int Write = 0; Write < Writes; ++Write) {
            const TRegion &Region = Regions[Random.bounded(int(std::size(Regions)))];
            // Rounded down to a multiple of 4 from the region's start, so that a write replaces
            // whole words: a draw of 27 becomes 24.
            const uint32_t Offset = Region.Offset + Random.bounded(Region.Size) / 4 * 4;
            // Half of the words are below 256. Such values can pass as counts, indexes or sizes
            // and lead the reader further in, where a random 32-bit value is mostly refused early.
            const uint32_t Word = Random.bounded(2) ? Random.generate() : Random.bounded(0x100u);
            // Cut off at the image's end, so that the test itself does not write past the buffer.
            std::memcpy(Image.data() + Offset, &Word, std::min<size_t>(4, Image.size() - Offset));
        }
        // One routine with a relocation and one without; two reads in each of 4000 rounds make the
        // 8000 reported at the end.
        for (const char *Routine : {"Tarvesk_Fixture_RelocationInside", "Tarvesk_Fixture_Movable"}) {
            TRoutineFacts Facts;
            if (!ReadRoutineFacts(Image, Routine, &Facts).isEmpty())
                continue;
            ++Read;
            // Damage to st_size can yield facts, but not for an empty routine or for one above the
            // copying limit.
            QVERIFY(!Facts.Bytes.isEmpty() && uint32_t(Facts.Bytes.size()) <= LargestCopiedRoutine);
            QCOMPARE(Image.mid(Facts.FileOffset, Facts.Bytes.size()), Facts.Bytes);
            for (const TRoutineRelocation &Relocation : Facts.Relocations)
                QVERIFY(Relocation.Offset < uint32_t(Facts.Bytes.size()));
        }
    }
    // Reported and not checked. A count near 0 would mean that hardly any damaged file got as far
    // as the checks on the facts.
    qInfo("%d of 8000 reads gave facts", Read);
}

QTEST_APPLESS_MAIN(TRoutineFactsTest)
#include "tst_RoutineFacts.moc"
