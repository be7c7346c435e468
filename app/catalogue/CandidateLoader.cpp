/*
 * Finds the global functions with the candidate prefix in a 32-bit x86 shared object and enters
 * them in the catalogue. ReadCandidateObject does the parsing: it reads the file, checks the
 * header, locates the dynamic symbol table and collects the names. From that reading,
 * LoadCandidates adds either placed copies or the entries of the object mapped by the dynamic
 * loader, while AddWorkerEntries and LayOutCandidates register entries without mapping the object
 * through that loader. Inside, a reason travels as text and an empty text means success; callers
 * must look at Error before they use a reading's routines.
 */
#include "CandidateLoader.h"

#include "CandidateSelection.h"
#include "ImageRead.h"
#include "RoutineFacts.h"
#include "RoutinePlacements.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

const QByteArray NamePrefix = QByteArrayLiteral("Tarvesk_");

// The read stands first, so the fields are looked at only after it succeeds. Position-independent
// executables are ET_DYN too and pass this test.
bool IsSharedObject32(const QByteArray &Image, Elf32_Ehdr *Header)
{
    return ReadAt(Image, 0, Header) && std::memcmp(Header->e_ident, ELFMAG, SELFMAG) == 0
        && Header->e_ident[EI_CLASS] == ELFCLASS32 && Header->e_ident[EI_DATA] == ELFDATA2LSB
        && Header->e_type == ET_DYN && Header->e_machine == EM_386;
}

// Where a dynamic symbol table lies in the file: its symbols and its
// string table, as file offsets and sizes.
struct TSymbolTable {
    // Offsets are 64 bits wide so that sums of the file's 32-bit fields cannot wrap. SymbolSize is
    // the stride the file states, which may be larger than Elf32_Sym.
    uint64_t SymbolsAt = 0, SymbolsSize = 0, SymbolSize = 0;
    uint64_t StringsAt = 0, StringsSize = 0;
};

// The first SHT_DYNSYM section.  False when the section headers cannot be
// read or hold none.
bool TableFromSections(const QByteArray &Image, const Elf32_Ehdr &Header, TSymbolTable *Table)
{
    // A header entry may be larger than the structure, because the file's own size is used as the
    // stride, but not smaller. False sends the caller on to the dynamic segment.
    if (Header.e_shoff == 0 || Header.e_shnum == 0 || Header.e_shentsize < sizeof(Elf32_Shdr))
        return false;
    for (uint32_t Section = 0; Section < Header.e_shnum; ++Section) {
        Elf32_Shdr Symbols;
        if (!ReadAt(Image, uint64_t(Header.e_shoff) + uint64_t(Section) * Header.e_shentsize, &Symbols))
            return false;
        if (Symbols.sh_type != SHT_DYNSYM)
            continue;
        Elf32_Shdr Strings;
        // For a symbol table section, sh_link is the index of the section that holds its names.
        if (Symbols.sh_link >= Header.e_shnum
            || !ReadAt(Image, uint64_t(Header.e_shoff) + uint64_t(Symbols.sh_link) * Header.e_shentsize, &Strings))
            return false;
        *Table = {Symbols.sh_offset, Symbols.sh_size, Symbols.sh_entsize, Strings.sh_offset, Strings.sh_size};
        return true;
    }
    return false;
}

// The file offset of a virtual address inside a loaded segment.
bool FileOffsetOf(const QByteArray &Image, const Elf32_Ehdr &Header, uint32_t Address, uint64_t *Offset)
{
    for (uint32_t Segment = 0; Segment < Header.e_phnum; ++Segment) {
        Elf32_Phdr Program;
        if (!ReadAt(Image, uint64_t(Header.e_phoff) + uint64_t(Segment) * Header.e_phentsize, &Program))
            return false;
        // The bound is p_filesz, not the size in memory: the zero-filled tail of a segment has no
        // bytes in the file. With p_vaddr 0x2000, p_offset 0x1000 and p_filesz 0x500, address
        // 0x2010 lies at 0x1010 and address 0x2500 has no offset. The first comparison keeps the
        // subtraction from wrapping.
        if (Program.p_type == PT_LOAD && Address >= Program.p_vaddr
            && uint64_t(Address) - Program.p_vaddr < Program.p_filesz) {
            *Offset = uint64_t(Program.p_offset) + (Address - Program.p_vaddr);
            return true;
        }
    }
    return false;
}

// The number of symbols a GNU hash table covers: past the highest bucket's
// chain, whose last entry has its low bit set.
bool GnuHashSymbolCount(const QByteArray &Image, uint64_t At, uint32_t *Count)
{
    uint32_t Buckets, SymbolOffset, BloomSize, Shift;
    if (!ReadAt(Image, At, &Buckets) || !ReadAt(Image, At + 4, &SymbolOffset) || !ReadAt(Image, At + 8, &BloomSize)
        || !ReadAt(Image, At + 12, &Shift))
        return false;
    // Four header words take 16 bytes, and the Bloom filter's words are 4 bytes each in a 32-bit
    // object. The buckets follow the filter, and the chains follow the buckets.
    const uint64_t BucketsAt = At + 16 + uint64_t(BloomSize) * 4;
    uint32_t Highest = 0;
    for (uint32_t Bucket = 0; Bucket < Buckets; ++Bucket) {
        uint32_t First;
        if (!ReadAt(Image, BucketsAt + uint64_t(Bucket) * 4, &First))
            return false;
        Highest = std::max(Highest, First);
    }
    // An empty bucket holds 0. When no bucket reaches SymbolOffset nothing is hashed, and the
    // table is known to hold just the symbols before that offset.
    if (Highest < SymbolOffset) {
        *Count = SymbolOffset;
        return true;
    }
    const uint64_t ChainsAt = BucketsAt + uint64_t(Buckets) * 4;
    // The chain array has no words for the symbols before SymbolOffset, hence the subtraction.
    // With an offset of 5 and a highest bucket of 9 the walk starts at chain word 4; if the word
    // of symbol 11 is the first with its low bit set, the count is 12. A chain without an end mark
    // stops when a read fails.
    for (uint32_t Symbol = Highest;; ++Symbol) {
        uint32_t Hash;
        if (!ReadAt(Image, ChainsAt + uint64_t(Symbol - SymbolOffset) * 4, &Hash))
            return false;
        if (Hash & 1) {
            *Count = Symbol + 1;
            return true;
        }
    }
}

// An object stripped of its section headers still has the table the
// dynamic loader itself reads, named by its dynamic segment.
bool TableFromDynamicSegment(const QByteArray &Image, const Elf32_Ehdr &Header, TSymbolTable *Table)
{
    if (Header.e_phoff == 0 || Header.e_phentsize < sizeof(Elf32_Phdr))
        return false;
    for (uint32_t Segment = 0; Segment < Header.e_phnum; ++Segment) {
        Elf32_Phdr Program;
        if (!ReadAt(Image, uint64_t(Header.e_phoff) + uint64_t(Segment) * Header.e_phentsize, &Program))
            return false;
        if (Program.p_type != PT_DYNAMIC)
            continue;
        // The symbol size starts at the standard one, for an object that names none.
        uint32_t SymbolsAddress = 0, StringsAddress = 0, StringsSize = 0, SymbolSize = sizeof(Elf32_Sym);
        uint32_t HashAddress = 0, GnuHashAddress = 0;
        // The tags may come in any order, so all are gathered before one is used. DT_NULL ends the
        // list even when the segment is longer.
        for (uint32_t Offset = 0; Offset + sizeof(Elf32_Dyn) <= Program.p_filesz; Offset += sizeof(Elf32_Dyn)) {
            Elf32_Dyn Entry;
            if (!ReadAt(Image, uint64_t(Program.p_offset) + Offset, &Entry) || Entry.d_tag == DT_NULL)
                break;
            switch (Entry.d_tag) {
            case DT_SYMTAB: SymbolsAddress = Entry.d_un.d_ptr; break;
            case DT_STRTAB: StringsAddress = Entry.d_un.d_ptr; break;
            case DT_STRSZ: StringsSize = Entry.d_un.d_val; break;
            case DT_SYMENT: SymbolSize = Entry.d_un.d_val; break;
            case DT_HASH: HashAddress = Entry.d_un.d_ptr; break;
            case DT_GNU_HASH: GnuHashAddress = Entry.d_un.d_ptr; break;
            default: break;
            }
        }
        // The dynamic entries hold virtual addresses, which must be turned into file offsets
        // before anything can be read through them.
        uint64_t SymbolsAt, StringsAt, HashAt;
        uint32_t Count = 0;
        if (SymbolsAddress == 0 || StringsAddress == 0 || !FileOffsetOf(Image, Header, SymbolsAddress, &SymbolsAt)
            || !FileOffsetOf(Image, Header, StringsAddress, &StringsAt))
            return false;
        // The dynamic segment does not state how many symbols there are, so the count comes from a
        // hash table. DT_HASH is preferred because it stores the count; if it is absent or its
        // address lies in no segment's file bytes, the GNU table is walked instead.
        if (HashAddress != 0 && FileOffsetOf(Image, Header, HashAddress, &HashAt)) {
            if (!ReadAt(Image, HashAt + 4, &Count))   // nchain: one per symbol
                return false;
        } else if (GnuHashAddress == 0 || !FileOffsetOf(Image, Header, GnuHashAddress, &HashAt)
                   || !GnuHashSymbolCount(Image, HashAt, &Count)) {
            return false;
        }
        *Table = {SymbolsAt, uint64_t(Count) * SymbolSize, SymbolSize, StringsAt, StringsSize};
        return true;
    }
    return false;
}

// Explicit ASCII ranges do not depend on the locale, as isalnum does, and they accept a negative
// char without trouble.
bool IsRoutineNameCharacter(char Character)
{
    return (Character >= 'a' && Character <= 'z') || (Character >= 'A' && Character <= 'Z')
        || (Character >= '0' && Character <= '9') || Character == '_';
}

// A name as a message may show it: anything but printable ASCII escaped.
QString ShownName(const QByteArray &Name)
{
    QString Shown;
    for (const char Character : Name.left(80)) {
        // Without the cast a byte such as 0xE9 would be negative where char is signed, and would
        // print as \xFFFFFFE9 instead of \xE9.
        const auto Code = uint8_t(Character);
        Shown += Code >= 0x20 && Code < 0x7F ? QString(QLatin1Char(Character))
                                            : QString::asprintf("\\x%02X", unsigned(Code));
    }
    return Name.size() > 80 ? Shown + QStringLiteral("...") : Shown;
}

// The defined global functions of the table whose names begin with the
// prefix, in name order.  An empty text when the table reads; else why not.
QString CandidateSymbols(const QByteArray &Image, const TSymbolTable &Table, std::vector<TObjectRoutine> *Routines)
{
    // This also keeps a stated entry size of 0 from stopping the loop below from advancing.
    if (Table.SymbolSize < sizeof(Elf32_Sym))
        return QStringLiteral("its dynamic symbol table cannot be read");
    for (uint64_t Offset = 0; Offset + Table.SymbolSize <= Table.SymbolsSize; Offset += Table.SymbolSize) {
        Elf32_Sym Symbol;
        if (!ReadAt(Image, Table.SymbolsAt + Offset, &Symbol))
            return QStringLiteral("its dynamic symbol table cannot be read");
        // Undefined symbols are imports with no code here. Weak and local functions are passed
        // over too, as is a symbol whose name lies outside the string table.
        if (ELF32_ST_TYPE(Symbol.st_info) != STT_FUNC || ELF32_ST_BIND(Symbol.st_info) != STB_GLOBAL
            || Symbol.st_shndx == SHN_UNDEF || Symbol.st_name >= Table.StringsSize)
            continue;
        const uint64_t NameAt = Table.StringsAt + Symbol.st_name;
        if (NameAt >= uint64_t(Image.size()))
            return QStringLiteral("its dynamic symbol table cannot be read");
        const char *Start = Image.constData() + NameAt;
        // The name may lack its terminator, so the scan is limited to what remains of the string
        // table or of the file, whichever is shorter.
        const uint64_t Room = std::min<uint64_t>(uint64_t(Image.size()) - NameAt, Table.StringsSize - Symbol.st_name);
        const QByteArray Name(Start, int(qstrnlen(Start, uint(Room))));
        if (!Name.startsWith(NamePrefix))
            continue;
        // Once a name has the prefix it counts as meant for the catalogue, so a malformed one
        // refuses the whole file instead of being skipped. The bare prefix is refused as well.
        if (Name.size() == NamePrefix.size() || Name.size() > RoutineNameLengthLimit
            || !std::all_of(Name.begin(), Name.end(), IsRoutineNameCharacter))
            return QStringLiteral("the routine name \"%1\" is not %2 followed by at most %3 letters, digits and "
                                  "underscores")
                .arg(ShownName(Name), QString::fromLatin1(NamePrefix))
                .arg(RoutineNameLengthLimit - NamePrefix.size());
        Routines->push_back({Name, Symbol.st_value, Symbol.st_size});
    }
    // Sorting puts equal names side by side, so comparing neighbours finds every duplicate. It
    // also fixes the order in which the entries are added later.
    std::sort(Routines->begin(), Routines->end(),
              [](const TObjectRoutine &Left, const TObjectRoutine &Right) { return Left.Name < Right.Name; });
    for (size_t Index = 1; Index < Routines->size(); ++Index) {
        if ((*Routines)[Index - 1].Name == (*Routines)[Index].Name)
            return QStringLiteral("%1 is defined twice in the file").arg(QString::fromLatin1((*Routines)[Index].Name));
    }
    return QString();
}

// The whole file, if it is a regular file of a size that can be read;
// never waits for a writer, as a FIFO would make it.
QString ReadWholeFile(const QString &FileName, QByteArray *Image)
{
    const QByteArray Path = QFile::encodeName(FileName);
    // O_NONBLOCK lets the open of a FIFO return at once, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. Both matter because the kind of file is known only after the
    // open.
    const int Fd = ::open(Path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0)
        return QStringLiteral("cannot read the file: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat Status;
    QString Why;
    // Asks about the open descriptor, not the path, so the file that is checked is the one that is
    // read.
    if (::fstat(Fd, &Status) != 0)
        Why = QStringLiteral("cannot read the file: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    else if (S_ISDIR(Status.st_mode))
        Why = QStringLiteral("cannot read the file: it is a folder");
    else if (!S_ISREG(Status.st_mode))
        Why = QStringLiteral("not a regular file");
    else if (Status.st_size > LoadedObjectSizeLimit)
        Why = QStringLiteral("the file is larger than %1 MiB").arg(LoadedObjectSizeLimit >> 20);
    if (Why.isEmpty()) {
        Image->resize(qsizetype(Status.st_size));
        qsizetype Done = 0;
        // A read may deliver less than was asked for, so it is repeated until the size found above
        // is reached. A signal just repeats the call, while an end of file before that size means
        // that the file shrank. Bytes appended in the meantime are not read.
        while (Done < Image->size()) {
            const ssize_t Read = ::read(Fd, Image->data() + Done, size_t(Image->size() - Done));
            if (Read < 0 && errno == EINTR)
                continue;
            if (Read <= 0) {
                Why = QStringLiteral("cannot read the file: %1")
                          .arg(Read < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("it became shorter"));
                break;
            }
            Done += Read;
        }
    }
    ::close(Fd);
    return Why;
}

} // namespace

// Checks only that the file can be read whole; whether it is a shared object is not looked at
// here.
TFallible<QByteArray> ReadObjectFile(const QString &FileName)
{
    QByteArray Image;
    if (const QString Why = ReadWholeFile(FileName, &Image); !Why.isEmpty())
        return TFailure{Why};
    return Image;
}

QString LoadRefusal(const QString &FileName, const QString &Reason)
{
    return QStringLiteral("--load \"%1\": %2").arg(QDir::toNativeSeparators(FileName), Reason);
}

TObjectReading ReadCandidateObject(const QString &FileName)
{
    TObjectReading Reading;
    // Clears the routines because CandidateSymbols may have collected some before it failed. The
    // image stays in the reading.
    auto Refuse = [&](const QString &Reason) {
        Reading.Error = LoadRefusal(FileName, Reason);
        Reading.Routines.clear();
        return Reading;
    };
    if (const QString Why = ReadWholeFile(FileName, &Reading.Image); !Why.isEmpty())
        return Refuse(Why);
    Elf32_Ehdr Header;
    if (!IsSharedObject32(Reading.Image, &Header))
        return Refuse(QStringLiteral("not a 32-bit x86 ELF shared object"));
    TSymbolTable Table;
    // The section headers are tried first, and the dynamic segment only when they yield no table.
    // Each function writes Table only when it succeeds, so a failed first attempt leaves nothing
    // behind.
    if (!TableFromSections(Reading.Image, Header, &Table) && !TableFromDynamicSegment(Reading.Image, Header, &Table))
        return Refuse(Header.e_shnum == 0 ? QStringLiteral("it has no section headers, and its dynamic segment "
                                                           "names no readable symbol table")
                                          : QStringLiteral("its dynamic symbol table cannot be read"));
    if (const QString Why = CandidateSymbols(Reading.Image, Table, &Reading.Routines); !Why.isEmpty())
        return Refuse(Why);
    if (Reading.Routines.empty())
        return Refuse(QStringLiteral("holds no global function whose name begins with %1")
                          .arg(QString::fromLatin1(NamePrefix)));
    // One name already in the catalogue refuses the whole file, and this happens before any entry
    // is added.
    const QStringList Known = CatalogueEntryNames();
    for (const TObjectRoutine &Routine : Reading.Routines) {
        if (Known.contains(QString::fromLatin1(Routine.Name)))
            return Refuse(QStringLiteral("%1 is already in the catalogue").arg(QString::fromLatin1(Routine.Name)));
    }
    return Reading;
}

// Reads and checks the file before dlopen, because mapping an object runs its constructors: one
// refused by the reading never gets that far. On success the handle is neither closed nor
// returned, so the object stays mapped and the addresses remain valid.
TLoadedRoutines LoadObject(const QString &FileName)
{
    TLoadedRoutines Loaded;
    const TObjectReading Reading = ReadCandidateObject(FileName);
    if (!Reading.Error.isEmpty()) {
        Loaded.Error = Reading.Error;
        return Loaded;
    }
    // A path without a slash would be looked up in the library path instead.
    const QByteArray Path = QFile::encodeName(FileName.contains(QLatin1Char('/')) ? FileName
                                                                                  : QStringLiteral("./") + FileName);
    // RTLD_NOW makes an unresolved symbol fail here with a message rather than at the first call
    // of a routine. RTLD_LOCAL keeps the object's names from resolving symbols of objects loaded
    // later.
    void *Handle = dlopen(Path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr) {
        Loaded.Error = LoadRefusal(FileName, QStringLiteral("cannot be loaded: %1").arg(QString::fromLocal8Bit(dlerror())));
        return Loaded;
    }
    // The link map belongs to the dynamic loader and must not be freed.
    link_map *Map = nullptr;
    if (dlinfo(Handle, RTLD_DI_LINKMAP, &Map) != 0 || Map == nullptr) {
        dlclose(Handle);
        Loaded.Error = LoadRefusal(FileName, QStringLiteral("cannot be loaded: its load address is unknown"));
        return Loaded;
    }
    // The symbol's value from the file, moved by the load address: the
    // entry of this object itself, whatever else the process defines.
    Loaded.Routines = Reading.Routines;
    // Addresses runs parallel to Routines, index by index. A load address of 0xF7000000 and a
    // symbol value of 0x1230 give 0xF7001230.
    for (const TObjectRoutine &Routine : Reading.Routines)
        Loaded.Addresses.push_back(uint32_t(Map->l_addr + Routine.Value));
    return Loaded;
}

// Turns each routine of the reading into one or more placed copies. On failure Copies may already
// hold those of earlier routines, so a caller must use it only when the returned text is empty.
QString PlaceRoutines(const QString &FileName, const TObjectReading &Reading, int Placements,
                      std::vector<TPlacedRoutine> *Copies)
{
    // every routine is placed before any is added: a file joins whole or not at all
    const QStringList Known = CatalogueEntryNames();
    for (const TObjectRoutine &Routine : Reading.Routines) {
        std::vector<TPlacedEntry> Placed;
        if (const QString Why = PlaceRoutine(Reading.Image, Routine.Name, Placements, &Placed); !Why.isEmpty())
            return LoadRefusal(FileName, Why);
        for (const TPlacedEntry &Copy : Placed) {
            // ReadCandidateObject compared only the names in the file; the copies carry names from
            // PlaceRoutine, which need their own check.
            if (Known.contains(Copy.Name))
                return LoadRefusal(FileName, QStringLiteral("%1 is already in the catalogue").arg(Copy.Name));
            Copies->push_back({Copy.Name, Copy.Entry, Copy.Code});
        }
    }
    return QString();
}

// With a positive Placements the entries are copies built from the file's image and dlopen is not
// used; with 0 or less the object is mapped and its own code is entered. Either way the catalogue
// is touched only after every check here has passed.
TFallible<void> LoadCandidates(const QString &FileName, int Placements)
{
    if (Placements > 0) {
        const TObjectReading Reading = ReadCandidateObject(FileName);
        if (!Reading.Error.isEmpty())
            return TFailure{Reading.Error};
        std::vector<TPlacedRoutine> Copies;
        if (const QString Why = PlaceRoutines(FileName, Reading, Placements, &Copies); !Why.isEmpty())
            return TFailure{Why};
        for (const TPlacedRoutine &Copy : Copies)
            AddCatalogueEntry(Copy.Name, Copy.Entry, FileName, Copy.Code);
        return {};
    }
    const TLoadedRoutines Loaded = LoadObject(FileName);
    if (!Loaded.Error.isEmpty())
        return TFailure{Loaded.Error};
    for (size_t Index = 0; Index < Loaded.Routines.size(); ++Index)
        AddCatalogueEntry(QString::fromLatin1(Loaded.Routines[Index].Name),
                          reinterpret_cast<TCandidateFunction>(uintptr_t(Loaded.Addresses[Index])), FileName);
    return {};
}

// An empty result stands for a failure to read the routine's facts; the reason is dropped.
QByteArray RoutineCode(const TObjectReading &Reading, const TObjectRoutine &Routine)
{
    TRoutineFacts Facts;
    if (!ReadRoutineFacts(Reading.Image, Routine.Name, &Facts).isEmpty())
        return QByteArray();
    return Facts.Bytes;
}

// With a positive Placements, Addresses is ignored and the copies' own entries are registered.
// Otherwise Addresses is matched to the reading's routines by index, so it must follow their name
// order.
TFallible<void> AddWorkerEntries(const QString &FileName, const TObjectReading &Reading, int Placements,
                                 const std::vector<uint32_t> &Addresses)
{
    if (Placements > 0) {
        // the same copies as the workers make, never called here: only
        // their placements, and so their digits, count in this process
        std::vector<TPlacedRoutine> Copies;
        if (const QString Why = PlaceRoutines(FileName, Reading, Placements, &Copies); !Why.isEmpty())
            return TFailure{Why};
        for (const TPlacedRoutine &Copy : Copies)
            AddWorkerEntry(Copy.Name, uint32_t(reinterpret_cast<uintptr_t>(Copy.Entry)), FileName, Copy.Code);
        return {};
    }
    for (size_t Index = 0; Index < Reading.Routines.size(); ++Index) {
        const TObjectRoutine &Routine = Reading.Routines[Index];
        // A routine without a given address falls back to its symbol value from the file, which
        // has not been moved by any load address.
        const uint32_t Address = Index < Addresses.size() ? Addresses[Index] : Routine.Value;
        if (const TFallible<void> Added = AddWorkerEntry(QString::fromLatin1(Routine.Name), Address, FileName,
                                                         RoutineCode(Reading, Routine));
            !Added)
            return TFailure{LoadRefusal(FileName, Added.Failure())};
    }
    return {};
}

// Passes no addresses, so without placements each entry gets its symbol value as its address.
TFallible<void> LayOutCandidates(const QString &FileName, int Placements)
{
    const TObjectReading Reading = ReadCandidateObject(FileName);
    if (!Reading.Error.isEmpty())
        return TFailure{Reading.Error};
    return AddWorkerEntries(FileName, Reading, Placements, {});
}
