/*
 * Gathers from the bytes of a 32-bit x86 ELF shared object what is needed to judge and copy one of
 * its functions: its code, the relocations that touch it and the named address ranges around it.
 * ReadRoutineFacts checks the ELF header, loads both header tables into a TElfFile, finds the
 * function among the dynamic symbols and feeds one TRelocationCollector from the sections and from
 * the dynamic segment. It fills Facts only after the last check, so an error leaves Facts as it
 * was. NameOfAddress and RelocationTypeName turn the facts into names for messages.
 */
#include "RoutineFacts.h"

#include "ImageRead.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace {

// True when Size bytes from Offset lie inside the image.
bool Inside(const QByteArray &Image, uint64_t Offset, uint64_t Size)
{
    // Compares Size with what is left after Offset, because a sum of the two could wrap. In an
    // image of 100 bytes, offset 96 has room for 4 bytes but not for 5.
    return Offset <= uint64_t(Image.size()) && Size <= uint64_t(Image.size()) - Offset;
}

// Image is a reference, so the caller's bytes must outlive this object. Header has to be filled
// before ReadHeaders, which takes the place and shape of both tables from it.
struct TElfFile {
    const QByteArray &Image;
    Elf32_Ehdr Header;
    std::vector<Elf32_Shdr> Sections;
    std::vector<Elf32_Phdr> Segments;
};

// Count entries of at least sizeof(T) bytes each, EntrySize apart.
template <typename T>
bool ReadTable(const QByteArray &Image, uint32_t Offset, uint32_t Count, uint32_t EntrySize, std::vector<T> *Table)
{
    // Larger entries are accepted and their extra bytes skipped. An empty table succeeds whatever
    // its offset and entry size say.
    if (Count > 0 && EntrySize < sizeof(T))
        return false;
    for (uint32_t Index = 0; Index < Count; ++Index) {
        T Entry;
        if (!ReadAt(Image, uint64_t(Offset) + uint64_t(Index) * EntrySize, &Entry))
            return false;
        Table->push_back(Entry);
    }
    return true;
}

bool ReadHeaders(TElfFile *File)
{
    const Elf32_Ehdr &Header = File->Header;
    return ReadTable(File->Image, Header.e_shoff, Header.e_shnum, Header.e_shentsize, &File->Sections)
        && ReadTable(File->Image, Header.e_phoff, Header.e_phnum, Header.e_phentsize, &File->Segments);
}

// The zero-terminated string at Index of string table Strings; false when
// it does not end inside the table and the file.
bool ReadString(const TElfFile &File, uint32_t Strings, uint32_t Index, QByteArray *Text)
{
    // Strings is a section number taken from the file, so it is checked before it is used as an
    // index.
    if (Strings >= File.Sections.size())
        return false;
    const Elf32_Shdr &Table = File.Sections[Strings];
    // After this test Start points into the image and Room is at least 1, which the pointer
    // arithmetic and the search below rely on.
    if (Index >= Table.sh_size || !Inside(File.Image, Table.sh_offset, Table.sh_size))
        return false;
    const char *Start = File.Image.constData() + Table.sh_offset + Index;
    const size_t Room = Table.sh_size - Index;
    // The search is limited to the rest of the table, so an unterminated last string is refused
    // instead of running on into other data.
    const void *End = std::memchr(Start, 0, Room);
    if (End == nullptr)
        return false;
    *Text = QByteArray(Start, int(static_cast<const char *>(End) - Start));
    return true;
}

// Calls Visit(Symbol, Name) for every defined, named function of the
// symbol tables of type Type.  False when such a table cannot be read.
template <typename F>
bool ForEachFunction(const TElfFile &File, uint32_t Type, F Visit)
{
    // A file without a table of this type gives true with no visits; the caller has to notice that
    // nothing was found.
    for (const Elf32_Shdr &Table : File.Sections) {
        if (Table.sh_type != Type)
            continue;
        // The entry size is also the step of the loop below, so refusing small ones rules out a
        // step of 0, which would never end.
        if (Table.sh_entsize < sizeof(Elf32_Sym) || !Inside(File.Image, Table.sh_offset, Table.sh_size))
            return false;
        for (uint64_t Offset = 0; Offset + Table.sh_entsize <= Table.sh_size; Offset += Table.sh_entsize) {
            Elf32_Sym Symbol;
            if (!ReadAt(File.Image, uint64_t(Table.sh_offset) + Offset, &Symbol))
                return false;
            QByteArray Name;
            // Section numbers from SHN_LORESERVE on are special values such as SHN_ABS, not places
            // in the section table. A symbol whose name cannot be read is passed over and does not
            // fail the table.
            if (ELF32_ST_TYPE(Symbol.st_info) != STT_FUNC || Symbol.st_shndx == SHN_UNDEF
                || Symbol.st_shndx >= SHN_LORESERVE || !ReadString(File, Table.sh_link, Symbol.st_name, &Name)
                || Name.isEmpty())
                continue;
            Visit(Symbol, Name);
        }
    }
    return true;
}

// The order matters, since NameOfAddress takes the first range that fits: dynamic symbols, then
// the full symbol table, then sections. An address in a known function gets the function's name,
// and only an address in none falls back to a section such as .text.
std::vector<TObjectRange> ObjectRanges(const TElfFile &File)
{
    std::vector<TObjectRange> Ranges;
    auto Add = [&Ranges](const Elf32_Sym &Symbol, const QByteArray &Name) {
        Ranges.push_back({Name, Symbol.st_value, Symbol.st_size});
    };
    // Only for naming: a table that cannot be read names nothing.
    ForEachFunction(File, SHT_DYNSYM, Add);
    ForEachFunction(File, SHT_SYMTAB, Add);
    for (const Elf32_Shdr &Section : File.Sections) {
        QByteArray Name;
        if ((Section.sh_flags & SHF_ALLOC) != 0 && Section.sh_size > 0
            && ReadString(File, File.Header.e_shstrndx, Section.sh_name, &Name) && !Name.isEmpty())
            Ranges.push_back({Name, Section.sh_addr, Section.sh_size});
    }
    return Ranges;
}

// How many bytes a relocation of Type writes.
uint32_t RelocationWidth(uint32_t Type)
{
    switch (Type) {
    case R_386_NONE:
        return 0;
    case R_386_16:
    case R_386_PC16:
        return 2;
    case R_386_8:
    case R_386_PC8:
        return 1;
    // Types not listed are taken to write one 32-bit word.
    default:
        return 4;
    }
}

// Keeps the relocations that touch one routine, given by its virtual address and size. The tables
// hold virtual addresses too; what is stored is the offset from the routine's first byte, as
// CheckMovable compares it with instruction offsets.
class TRelocationCollector {
public:
    TRelocationCollector(uint32_t Start, uint32_t Size) : Start(Start), Size(Size) {}

    void Add(uint32_t Address, uint32_t Type)
    {
        // The 64-bit ends cannot wrap at the top of the address space. For a routine at 0x1100 of
        // 0x20 bytes, a 4-byte relocation at 0x10fc ends at 0x1100 and is dropped, one at 0x10fe
        // reaches into the routine and is kept, and one at 0x1120 is dropped.
        const uint64_t First = Address, End = First + RelocationWidth(Type);
        if (End <= Start || First >= uint64_t(Start) + Size)
            return;
        // A relocation that begins before the routine is recorded at offset 0, so that it counts
        // against the first instruction.
        Found.push_back({uint32_t(std::max<uint64_t>(First, Start) - Start), Type});
    }

    // A table of Elf32_Rel or Elf32_Rela entries of Stride bytes each.
    template <typename TEntry>
    bool AddTable(const QByteArray &Image, uint64_t Offset, uint64_t TableSize, uint64_t Stride)
    {
        // A Stride of 0 is refused here too, which the loop needs in order to advance.
        if (Stride < sizeof(TEntry) || !Inside(Image, Offset, TableSize))
            return false;
        // A remainder shorter than one entry is ignored.
        for (uint64_t At = 0; At + Stride <= TableSize; At += Stride) {
            TEntry Entry;
            if (!ReadAt(Image, Offset + At, &Entry))
                return false;
            Add(Entry.r_offset, ELF32_R_TYPE(Entry.r_info));
        }
        return true;
    }

    // Packed relative relocations: an even word is an address, an odd word
    // a bitmap of the 31 words that follow the last address covered.
    bool AddRelrTable(const QByteArray &Image, uint64_t Offset, uint64_t TableSize)
    {
        if (!Inside(Image, Offset, TableSize))
            return false;
        // The address of the word that bit 1 of the next bitmap stands for; an address entry sets
        // it and each bitmap moves it on.
        uint64_t Next = 0;
        for (uint64_t At = 0; At + 4 <= TableSize; At += 4) {
            uint32_t Entry;
            if (!ReadAt(Image, Offset + At, &Entry))
                return false;
            if ((Entry & 1) == 0) {
                Add(Entry, R_386_RELATIVE);
                Next = uint64_t(Entry) + 4;
                continue;
            }
            // Bit 0 only marks the entry as a bitmap, so bit 1 is the first word. After the
            // address 0x2000, Next is 0x2004; the bitmap 0x5 has bit 2 set and so adds 0x2008.
            for (int Bit = 1; Bit < 32; ++Bit) {
                if ((Entry >> Bit) & 1)
                    Add(uint32_t(Next + uint64_t(Bit - 1) * 4), R_386_RELATIVE);
            }
            // Moves on by all 31 words, set or not, so that several bitmaps can follow one
            // address: 0x2004 becomes 0x2080.
            Next += 31 * 4;
        }
        return true;
    }

    // The same table is usually reached both through its section and through the dynamic segment,
    // so its entries arrive twice. Sorting brings equal ones together for std::unique; two types
    // at one offset both stay.
    std::vector<TRoutineRelocation> Result()
    {
        auto Less = [](const TRoutineRelocation &L, const TRoutineRelocation &R) {
            return L.Offset != R.Offset ? L.Offset < R.Offset : L.Type < R.Type;
        };
        auto Same = [](const TRoutineRelocation &L, const TRoutineRelocation &R) {
            return L.Offset == R.Offset && L.Type == R.Type;
        };
        std::sort(Found.begin(), Found.end(), Less);
        Found.erase(std::unique(Found.begin(), Found.end(), Same), Found.end());
        return Found;
    }

private:
    uint32_t Start, Size;
    std::vector<TRoutineRelocation> Found;
};

bool CollectFromSections(const TElfFile &File, TRelocationCollector *Collector)
{
    // Only allocated tables are the loader's; a non-allocated .rel.text
    // (ld --emit-relocs) holds link-time relocations that are already applied.
    for (const Elf32_Shdr &Section : File.Sections) {
        if ((Section.sh_flags & SHF_ALLOC) == 0)
            continue;
        // Stays true for sections of other types, which are simply passed over.
        bool Read = true;
        if (Section.sh_type == SHT_REL)
            Read = Collector->AddTable<Elf32_Rel>(File.Image, Section.sh_offset, Section.sh_size, sizeof(Elf32_Rel));
        else if (Section.sh_type == SHT_RELA)
            Read = Collector->AddTable<Elf32_Rela>(File.Image, Section.sh_offset, Section.sh_size, sizeof(Elf32_Rela));
        else if (Section.sh_type == SHT_RELR)
            Read = Collector->AddRelrTable(File.Image, Section.sh_offset, Section.sh_size);
        if (!Read)
            return false;
    }
    return true;
}

// The file offset of Size bytes at virtual address Address, inside the
// file part of one loadable segment.
bool FileOffsetOf(const TElfFile &File, uint32_t Address, uint32_t Size, uint64_t *Offset)
{
    // Only p_filesz counts, not p_memsz, because the rest of a segment has no bytes in the file.
    // With p_vaddr 0x3000 and p_offset 0x2000, address 0x3010 is found at file offset 0x2010.
    for (const Elf32_Phdr &Segment : File.Segments) {
        if (Segment.p_type != PT_LOAD || Address < Segment.p_vaddr)
            continue;
        const uint64_t Into = uint64_t(Address) - Segment.p_vaddr;
        if (Into + Size <= Segment.p_filesz) {
            *Offset = uint64_t(Segment.p_offset) + Into;
            return true;
        }
    }
    return false;
}

// The tables the loader applies, as the dynamic segment names them.
bool CollectFromDynamicSegment(const TElfFile &File, TRelocationCollector *Collector)
{
    // The entries that describe one table may come in any order, so they are gathered here first
    // and the tables are read after the loop. Present is kept apart from Address, so no address
    // has to mean "missing".
    struct TTable {
        uint32_t Address = 0, Size = 0, Entry = 0;
        bool Present = false;
    } Rel, Rela, Relr, Plt;
    uint32_t PltKind = DT_REL;
    for (const Elf32_Phdr &Segment : File.Segments) {
        if (Segment.p_type != PT_DYNAMIC)
            continue;
        if (!Inside(File.Image, Segment.p_offset, Segment.p_filesz))
            return false;
        for (uint64_t At = 0; At + sizeof(Elf32_Dyn) <= Segment.p_filesz; At += sizeof(Elf32_Dyn)) {
            Elf32_Dyn Entry;
            if (!ReadAt(File.Image, uint64_t(Segment.p_offset) + At, &Entry))
                return false;
            const uint32_t Value = Entry.d_un.d_val;
            // This break stands outside the switch and therefore ends the loop: DT_NULL closes the
            // dynamic array, and what follows it is not read.
            if (Entry.d_tag == DT_NULL)
                break;
            switch (Entry.d_tag) {
            case DT_REL: Rel.Address = Value; Rel.Present = true; break;
            case DT_RELSZ: Rel.Size = Value; break;
            case DT_RELENT: Rel.Entry = Value; break;
            case DT_RELA: Rela.Address = Value; Rela.Present = true; break;
            case DT_RELASZ: Rela.Size = Value; break;
            case DT_RELAENT: Rela.Entry = Value; break;
            case DT_RELR: Relr.Address = Value; Relr.Present = true; break;
            case DT_RELRSZ: Relr.Size = Value; break;
            case DT_RELRENT: Relr.Entry = Value; break;
            case DT_JMPREL: Plt.Address = Value; Plt.Present = true; break;
            case DT_PLTRELSZ: Plt.Size = Value; break;
            case DT_PLTREL: PltKind = Value; break;
            default: break;
            }
        }
    }
    auto Locate = [&File](const TTable &Table, uint64_t *Offset) {
        return FileOffsetOf(File, Table.Address, Table.Size, Offset);
    };
    uint64_t Offset = 0;
    // A missing or empty table is no error, but one that is named and cannot be located fails the
    // whole read. An absent entry size means the standard one.
    if (Rel.Present && Rel.Size > 0
        && (!Locate(Rel, &Offset)
            || !Collector->AddTable<Elf32_Rel>(File.Image, Offset, Rel.Size, Rel.Entry ? Rel.Entry : sizeof(Elf32_Rel))))
        return false;
    if (Rela.Present && Rela.Size > 0
        && (!Locate(Rela, &Offset)
            || !Collector->AddTable<Elf32_Rela>(File.Image, Offset, Rela.Size,
                                                Rela.Entry ? Rela.Entry : sizeof(Elf32_Rela))))
        return false;
    // AddRelrTable steps by 4 bytes, so any other stated entry size is refused.
    if (Relr.Present && Relr.Size > 0
        && ((Relr.Entry != 0 && Relr.Entry != 4) || !Locate(Relr, &Offset)
            || !Collector->AddRelrTable(File.Image, Offset, Relr.Size)))
        return false;
    if (Plt.Present && Plt.Size > 0) {
        if (!Locate(Plt, &Offset))
            return false;
        // DT_PLTREL says which of the two entry forms the PLT's table has; any value but DT_RELA
        // is read as Elf32_Rel.
        const bool Read = PltKind == DT_RELA
            ? Collector->AddTable<Elf32_Rela>(File.Image, Offset, Plt.Size, sizeof(Elf32_Rela))
            : Collector->AddTable<Elf32_Rel>(File.Image, Offset, Plt.Size, sizeof(Elf32_Rel));
        if (!Read)
            return false;
    }
    return true;
}

} // namespace

// Answers an empty string on success, else the reason as text.
QString ReadRoutineFacts(const QByteArray &Image, const QByteArray &Name, TRoutineFacts *Facts)
{
    const QString Shown = QString::fromLatin1(Name);
    TElfFile File{Image, {}, {}, {}};
    Elf32_Ehdr &Header = File.Header;
    // The order of the tests matters: the header's fields mean something only once ReadAt has
    // filled it and the magic bytes match.
    if (!ReadAt(Image, 0, &Header) || std::memcmp(Header.e_ident, ELFMAG, SELFMAG) != 0
        || Header.e_ident[EI_CLASS] != ELFCLASS32 || Header.e_ident[EI_DATA] != ELFDATA2LSB
        || Header.e_type != ET_DYN || Header.e_machine != EM_386)
        return QStringLiteral("not a 32-bit x86 ELF shared object");
    if (!ReadHeaders(&File))
        return QStringLiteral("its section or program headers cannot be read");

    Elf32_Sym Routine{};
    bool Found = false;
    // The walk goes on after a match, but Found keeps the first symbol of that name.
    const bool Readable = ForEachFunction(File, SHT_DYNSYM, [&](const Elf32_Sym &Symbol, const QByteArray &SymbolName) {
        if (!Found && SymbolName == Name) {
            Routine = Symbol;
            Found = true;
        }
    });
    if (!Readable)
        return QStringLiteral("its dynamic symbol table cannot be read");
    if (!Found)
        return QStringLiteral("%1 is no function of its dynamic symbol table").arg(Shown);
    if (Routine.st_size == 0)
        return QStringLiteral("%1: its size in the dynamic symbol table is 0 (an assembly routine needs a .size line)")
            .arg(Shown);
    if (Routine.st_size > LargestCopiedRoutine)
        return QStringLiteral("%1: %2 bytes; copies are made of routines of up to %3 bytes")
            .arg(Shown).arg(Routine.st_size).arg(LargestCopiedRoutine);

    // The bytes come from the section the symbol names, which must hold
    // all of them.
    const Elf32_Shdr *Section = Routine.st_shndx < File.Sections.size() ? &File.Sections[Routine.st_shndx] : nullptr;
    // SHT_PROGBITS makes sure that the section has bytes in the file. The address is compared
    // before the subtraction, which would wrap for a symbol below its section, and the sum is
    // 64-bit for the same reason.
    if (Section == nullptr || Section->sh_type != SHT_PROGBITS || (Section->sh_flags & SHF_EXECINSTR) == 0
        || Routine.st_value < Section->sh_addr
        || uint64_t(Routine.st_value) - Section->sh_addr + Routine.st_size > Section->sh_size)
        return QStringLiteral("%1 does not lie inside an executable section of the file").arg(Shown);
    const uint64_t Into = uint64_t(Routine.st_value) - Section->sh_addr;
    const uint64_t Offset = uint64_t(Section->sh_offset) + Into;
    // The section header itself may point past the end of the file, so the resulting range is
    // checked against the image as well.
    if (!Inside(Image, Offset, Routine.st_size))
        return QStringLiteral("%1 does not lie inside the file").arg(Shown);

    TRelocationCollector Collector(Routine.st_value, Routine.st_size);
    // Both sources are read, since either may name a table that the other lacks; the collector
    // removes the doubles.
    if (!CollectFromSections(File, &Collector) || !CollectFromDynamicSegment(File, &Collector))
        return QStringLiteral("its dynamic relocations cannot be read");

    Facts->Name = Name;
    Facts->Address = Routine.st_value;
    Facts->FileOffset = uint32_t(Offset);
    Facts->Bytes = Image.mid(qsizetype(Offset), qsizetype(Routine.st_size));
    // Neither difference can go below 0, as the checks above have shown that the routine ends
    // inside both its section and the file.
    const uint64_t AfterInSection = Section->sh_size - Into - Routine.st_size;
    const uint64_t AfterInFile = uint64_t(Image.size()) - Offset - Routine.st_size;
    // An x86 instruction has at most 15 bytes, so this is enough for CheckMovable to decode one
    // that starts in the routine's last byte.
    Facts->Following = Image.mid(qsizetype(Offset + Routine.st_size),
                                 qsizetype(std::min<uint64_t>({15, AfterInSection, AfterInFile})));
    Facts->Relocations = Collector.Result();
    Facts->Ranges = ObjectRanges(File);
    return QString();
}

QByteArray NameOfAddress(const TRoutineFacts &Facts, uint32_t Address)
{
    for (const TObjectRange &Range : Facts.Ranges) {
        // The test for equality lets a symbol of size 0 match its own address. The other half
        // subtracts instead of adding, so a range at the top of the address space does not wrap.
        if (Address == Range.Address || (Address > Range.Address && Address - Range.Address < Range.Size))
            return Range.Name;
    }
    return QByteArray();
}

QString RelocationTypeName(uint32_t Type)
{
    // Indexed by the type number, so the two null entries must stay to keep the later names in
    // place: type 8 is R_386_RELATIVE and type 20 is R_386_16.
    static const char *const Names[] = {"R_386_NONE", "R_386_32", "R_386_PC32", "R_386_GOT32", "R_386_PLT32",
        "R_386_COPY", "R_386_GLOB_DAT", "R_386_JMP_SLOT", "R_386_RELATIVE", "R_386_GOTOFF", "R_386_GOTPC",
        "R_386_32PLT", nullptr, nullptr, "R_386_TLS_TPOFF", "R_386_TLS_IE", "R_386_TLS_GOTIE", "R_386_TLS_LE",
        "R_386_TLS_GD", "R_386_TLS_LDM", "R_386_16", "R_386_PC16", "R_386_8", "R_386_PC8"};
    if (Type < std::size(Names) && Names[Type] != nullptr)
        return QString::fromLatin1(Names[Type]);
    switch (Type) {
    case R_386_TLS_DTPMOD32: return QStringLiteral("R_386_TLS_DTPMOD32");
    case R_386_TLS_DTPOFF32: return QStringLiteral("R_386_TLS_DTPOFF32");
    case R_386_TLS_TPOFF32: return QStringLiteral("R_386_TLS_TPOFF32");
    case R_386_IRELATIVE: return QStringLiteral("R_386_IRELATIVE");
    default: return QStringLiteral("type %1").arg(Type);
    }
}
