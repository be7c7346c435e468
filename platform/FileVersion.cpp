#include "FileVersion.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <optional>

// The build defines _FILE_OFFSET_BITS=64; without it fstat would fail on
// 64-bit inode numbers and the version would read 0.0.0.
static_assert(sizeof(off_t) == 8, "the 64-bit file interfaces are required (_FILE_OFFSET_BITS=64)");

namespace {

// ---------------------------------------------------------------------------
// Reading the file: every read is checked against the file's size first, so
// an offset or size taken from the file can never reach past its end.

class TFileReader {
public:
    explicit TFileReader(const std::string &FileName)
        : Descriptor(open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK))
    {
        struct stat Status;
        // Only regular files: a FIFO or a device could block or never end.
        if (Descriptor >= 0 && fstat(Descriptor, &Status) == 0 && S_ISREG(Status.st_mode))
            Size = uint64_t(Status.st_size);
    }
    ~TFileReader()
    {
        if (Descriptor >= 0)
            close(Descriptor);
    }
    TFileReader(const TFileReader &) = delete;
    TFileReader &operator=(const TFileReader &) = delete;

    uint64_t Length() const { return Size; }

    bool Contains(uint64_t Offset, uint64_t Length) const
    {
        return Offset <= Size && Length <= Size - Offset;
    }

    bool Read(uint64_t Offset, void *Buffer, size_t Length) const
    {
        if (Descriptor < 0 || !Contains(Offset, Length))
            return false;
        auto *Bytes = static_cast<char *>(Buffer);
        while (Length > 0) {
            const ssize_t Got = pread(Descriptor, Bytes, Length, off_t(Offset));
            if (Got <= 0)
                return false;  // the file shrank under us, or a read error
            Bytes += Got;
            Offset += uint64_t(Got);
            Length -= size_t(Got);
        }
        return true;
    }

private:
    int Descriptor;
    uint64_t Size = 0;
};

// ---------------------------------------------------------------------------
// The ELF layout, for both classes and both byte orders.

template <typename TValue>
TValue InFileOrder(TValue Value, bool Swapped)
{
    if (!Swapped)
        return Value;
    if constexpr (sizeof(TValue) == 2)
        return TValue(__builtin_bswap16(Value));
    else if constexpr (sizeof(TValue) == 4)
        return TValue(__builtin_bswap32(Value));
    else
        return TValue(__builtin_bswap64(Value));
}

struct TElf32 {
    using THeader = Elf32_Ehdr;
    using TSection = Elf32_Shdr;
};
struct TElf64 {
    using THeader = Elf64_Ehdr;
    using TSection = Elf64_Shdr;
};

// Where a note section lies, in this machine's byte order.
struct TNoteSection {
    uint64_t Offset, Size, Alignment;
};

constexpr char PackagingOwner[] = "FDO";
// Package metadata is a line or two of JSON; a larger claim is not one.
constexpr uint64_t LargestMetadata = 64 * 1024;

uint64_t RoundUp(uint64_t Value, uint64_t Alignment)
{
    return (Value + Alignment - 1) / Alignment * Alignment;
}

// The JSON text of the packaging note in one note section, if it holds one.
std::optional<std::string> FindPackagingNote(const TFileReader &File, const TNoteSection &Notes, bool Swapped)
{
    if (!File.Contains(Notes.Offset, Notes.Size))
        return std::nullopt;
    // Notes are padded to 4 bytes, or to 8 in sections aligned so.
    const uint64_t Padding = Notes.Alignment == 8 ? 8 : 4;
    const uint64_t End = Notes.Offset + Notes.Size;
    uint64_t Note = Notes.Offset;
    // Both classes share the note header's layout: three 32-bit words.
    while (End - Note >= sizeof(Elf32_Nhdr)) {
        Elf32_Nhdr Header;
        if (!File.Read(Note, &Header, sizeof Header))
            return std::nullopt;
        const uint32_t NameSize = InFileOrder(Header.n_namesz, Swapped);
        const uint32_t DescriptorSize = InFileOrder(Header.n_descsz, Swapped);
        const uint32_t Type = InFileOrder(Header.n_type, Swapped);
        const uint64_t Name = Note + sizeof Header;
        const uint64_t NameSpan = RoundUp(NameSize, Padding);
        if (NameSpan > End - Name)
            return std::nullopt;
        const uint64_t Descriptor = Name + NameSpan;
        const uint64_t DescriptorSpan = RoundUp(DescriptorSize, Padding);
        if (DescriptorSpan > End - Descriptor)
            return std::nullopt;

        if (Type == NT_FDO_PACKAGING_METADATA && NameSize == sizeof PackagingOwner
            && DescriptorSize <= LargestMetadata) {
            char Owner[sizeof PackagingOwner];
            if (File.Read(Name, Owner, sizeof Owner) && std::memcmp(Owner, PackagingOwner, sizeof Owner) == 0) {
                std::string Json(size_t(DescriptorSize), '\0');
                if (!File.Read(Descriptor, Json.data(), Json.size()))
                    return std::nullopt;
                // The linker ends the text with a NUL; the JSON stops there.
                Json.resize(std::strlen(Json.c_str()));
                return Json;
            }
        }
        Note = Descriptor + DescriptorSpan;
    }
    return std::nullopt;
}

// The packaging note's JSON text in a file of this class.
template <typename TClass>
std::optional<std::string> FindPackagingNoteOfClass(const TFileReader &File, bool Swapped)
{
    typename TClass::THeader Header;
    if (!File.Read(0, &Header, sizeof Header))
        return std::nullopt;
    const uint64_t TableOffset = InFileOrder(Header.e_shoff, Swapped);
    const uint64_t EntrySize = InFileOrder(Header.e_shentsize, Swapped);
    uint64_t Count = InFileOrder(Header.e_shnum, Swapped);
    if (TableOffset == 0 || EntrySize < sizeof(typename TClass::TSection))
        return std::nullopt;
    typename TClass::TSection Section;
    // More sections than a 16-bit count holds: the count is in the first
    // section header's size field.
    if (Count == 0) {
        if (!File.Read(TableOffset, &Section, sizeof Section))
            return std::nullopt;
        Count = InFileOrder(Section.sh_size, Swapped);
    }
    // The whole table must lie in the file; dividing avoids an overflow.
    if (!File.Contains(TableOffset, 0) || Count > (File.Length() - TableOffset) / EntrySize)
        return std::nullopt;
    for (uint64_t Index = 0; Index < Count; ++Index) {
        if (!File.Read(TableOffset + Index * EntrySize, &Section, sizeof Section))
            return std::nullopt;
        if (InFileOrder(Section.sh_type, Swapped) != SHT_NOTE)
            continue;
        const TNoteSection Notes{InFileOrder(Section.sh_offset, Swapped), InFileOrder(Section.sh_size, Swapped),
                                 InFileOrder(Section.sh_addralign, Swapped)};
        if (auto Json = FindPackagingNote(File, Notes, Swapped))
            return Json;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The "version" member of the note's JSON.  The note is the build's own
// one-line object, so the scan checks only what finding that member needs:
// one object with balanced brackets, every text closed, nothing after it.
// Values are not parsed, and no escape is decoded.

bool IsBlank(char Character)
{
    return Character == ' ' || Character == '\t' || Character == '\n' || Character == '\r';
}

size_t SkipBlanks(std::string_view Text, size_t At)
{
    while (At < Text.size() && IsBlank(Text[At]))
        ++At;
    return At;
}

// Just past the text whose opening quote is at At, or npos when it never
// closes.
size_t PastString(std::string_view Text, size_t At)
{
    for (++At; At < Text.size(); ++At) {
        if (Text[At] == '\\')
            ++At;  // an escaped quote does not close the text
        else if (Text[At] == '"')
            return At + 1;
    }
    return std::string_view::npos;
}

// The top-level "version" member when it is a text, as written (the last
// one, if the member repeats).
std::optional<std::string_view> TopLevelVersion(std::string_view Json)
{
    size_t At = SkipBlanks(Json, 0);
    if (At == Json.size() || Json[At] != '{')
        return std::nullopt;
    std::optional<std::string_view> Version;
    // A count, not a recursion: any depth of nesting costs no stack.
    size_t Depth = 0;
    while (At < Json.size()) {
        const char Character = Json[At];
        if (Character == '"') {
            const size_t End = PastString(Json, At);
            if (End == std::string_view::npos)
                return std::nullopt;
            const std::string_view Quoted = Json.substr(At + 1, End - At - 2);
            At = SkipBlanks(Json, End);
            // A text followed by a colon is a member's name.
            if (Depth == 1 && Quoted == "version" && At < Json.size() && Json[At] == ':') {
                At = SkipBlanks(Json, At + 1);
                Version.reset();
                if (At < Json.size() && Json[At] == '"') {
                    const size_t ValueEnd = PastString(Json, At);
                    if (ValueEnd == std::string_view::npos)
                        return std::nullopt;
                    Version = Json.substr(At + 1, ValueEnd - At - 2);
                    At = ValueEnd;
                }
            }
            continue;
        }
        if (Character == '{' || Character == '[') {
            ++Depth;
        } else if (Character == '}' || Character == ']') {
            if (--Depth == 0)
                return SkipBlanks(Json, At + 1) == Json.size() ? Version : std::nullopt;
        }
        ++At;
    }
    return std::nullopt;  // the object never closes
}

} // namespace

TFileVersion ParsePackageVersion(std::string_view Json)
{
    const std::optional<std::string_view> Text = TopLevelVersion(Json);
    if (!Text)
        return {};
    uint32_t Parts[4] = {};
    size_t Position = 0;
    int Count = 0;
    while (Count < 4 && Position < Text->size() && (*Text)[Position] >= '0' && (*Text)[Position] <= '9') {
        uint32_t Part = 0;
        while (Position < Text->size() && (*Text)[Position] >= '0' && (*Text)[Position] <= '9') {
            Part = Part * 10 + uint32_t((*Text)[Position++] - '0');
            if (Part > 0xFFFF)
                return {};
        }
        Parts[Count++] = Part;
        // Only a dot followed by a digit continues the version.
        if (Position + 1 < Text->size() && (*Text)[Position] == '.' && (*Text)[Position + 1] >= '0'
            && (*Text)[Position + 1] <= '9')
            ++Position;
        else
            break;
    }
    if (Count == 0)
        return {};
    return TFileVersion{Parts[0], Parts[1], Parts[2], Parts[3]};
}

TFileVersion ReadFileVersion(const std::string &FileName)
{
    const TFileReader File(FileName);
    unsigned char Ident[EI_NIDENT];
    if (!File.Read(0, Ident, sizeof Ident) || std::memcmp(Ident, ELFMAG, SELFMAG) != 0)
        return {};
    if (Ident[EI_DATA] != ELFDATA2LSB && Ident[EI_DATA] != ELFDATA2MSB)
        return {};
    const bool Swapped = (Ident[EI_DATA] == ELFDATA2MSB) != (std::endian::native == std::endian::big);
    std::optional<std::string> Json;
    if (Ident[EI_CLASS] == ELFCLASS32)
        Json = FindPackagingNoteOfClass<TElf32>(File, Swapped);
    else if (Ident[EI_CLASS] == ELFCLASS64)
        Json = FindPackagingNoteOfClass<TElf64>(File, Swapped);
    return Json ? ParsePackageVersion(*Json) : TFileVersion{};
}
