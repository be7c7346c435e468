#include "FileVersion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

class TElfFile {
public:
    explicit TElfFile(const TFileReader &Reader) : File(Reader) {}

    bool ReadHeader()
    {
        uint8_t Ident[16];
        if (!File.Read(0, Ident, sizeof Ident) || std::memcmp(Ident, "\x7F" "ELF", 4) != 0)
            return false;
        if (Ident[4] != 1 && Ident[4] != 2)
            return false;
        if (Ident[5] != 1 && Ident[5] != 2)
            return false;
        Is64 = Ident[4] == 2;
        BigEndian = Ident[5] == 2;

        const auto SectionTable = Field(Is64 ? 0x28 : 0x20, Is64 ? 8 : 4);
        const auto EntrySize = Field(Is64 ? 0x3A : 0x2E, 2);
        const auto Count = Field(Is64 ? 0x3C : 0x30, 2);
        if (!SectionTable || !EntrySize || !Count || *SectionTable == 0)
            return false;
        SectionTableOffset = *SectionTable;
        SectionEntrySize = *EntrySize;
        SectionCount = *Count;
        if (SectionEntrySize < (Is64 ? 64u : 40u))
            return false;
        // More sections than a 16-bit count holds: the count is in the
        // first section header's size field.
        if (SectionCount == 0) {
            const auto Extended = Field(SectionTableOffset + (Is64 ? 32 : 20), Is64 ? 8 : 4);
            if (!Extended)
                return false;
            SectionCount = *Extended;
        }
        // The whole table must lie in the file; dividing avoids an overflow.
        if (!File.Contains(SectionTableOffset, 0)
            || SectionCount > (File.Length() - SectionTableOffset) / SectionEntrySize)
            return false;
        return true;
    }

    struct TSection {
        uint32_t Type;
        uint64_t Offset, Size, Alignment;
    };

    std::optional<TSection> Section(uint64_t Index) const
    {
        const uint64_t Header = SectionTableOffset + Index * SectionEntrySize;
        const auto Type = Field(Header + 4, 4);
        const auto Offset = Field(Header + (Is64 ? 24 : 16), Is64 ? 8 : 4);
        const auto Size = Field(Header + (Is64 ? 32 : 20), Is64 ? 8 : 4);
        const auto Alignment = Field(Header + (Is64 ? 48 : 32), Is64 ? 8 : 4);
        if (!Type || !Offset || !Size || !Alignment)
            return std::nullopt;
        return TSection{uint32_t(*Type), *Offset, *Size, *Alignment};
    }

    uint64_t Sections() const { return SectionCount; }

    // An unsigned field of Width bytes at Offset, in the file's byte order.
    std::optional<uint64_t> Field(uint64_t Offset, unsigned Width) const
    {
        uint8_t Bytes[8];
        if (!File.Read(Offset, Bytes, Width))
            return std::nullopt;
        uint64_t Value = 0;
        for (unsigned Index = 0; Index < Width; ++Index) {
            const unsigned Byte = BigEndian ? Index : Width - 1 - Index;
            Value = (Value << 8) | Bytes[Byte];
        }
        return Value;
    }

    const TFileReader &Reader() const { return File; }

private:
    const TFileReader &File;
    bool Is64 = false;
    bool BigEndian = false;
    uint64_t SectionTableOffset = 0;
    uint64_t SectionEntrySize = 0;
    uint64_t SectionCount = 0;
};

constexpr uint32_t SectionTypeNote = 7;
constexpr uint32_t NotePackagingMetadata = 0xCAFE1A7E;
constexpr char PackagingOwner[] = "FDO";
// Package metadata is a line or two of JSON; a larger claim is not one.
constexpr uint64_t LargestMetadata = 64 * 1024;

uint64_t RoundUp(uint64_t Value, uint64_t Alignment)
{
    return (Value + Alignment - 1) / Alignment * Alignment;
}

// The JSON text of the packaging note in one note section, if it holds one.
std::optional<std::string> FindPackagingNote(const TElfFile &Elf, const TElfFile::TSection &Notes)
{
    if (!Elf.Reader().Contains(Notes.Offset, Notes.Size))
        return std::nullopt;
    // Notes are padded to 4 bytes, or to 8 in sections aligned so.
    const uint64_t Padding = Notes.Alignment == 8 ? 8 : 4;
    const uint64_t End = Notes.Offset + Notes.Size;
    uint64_t Note = Notes.Offset;
    while (End - Note >= 12) {
        const auto NameSize = Elf.Field(Note, 4);
        const auto DescriptorSize = Elf.Field(Note + 4, 4);
        const auto Type = Elf.Field(Note + 8, 4);
        if (!NameSize || !DescriptorSize || !Type)
            return std::nullopt;
        const uint64_t Name = Note + 12;
        const uint64_t NameSpan = RoundUp(*NameSize, Padding);
        if (NameSpan > End - Name)
            return std::nullopt;
        const uint64_t Descriptor = Name + NameSpan;
        const uint64_t DescriptorSpan = RoundUp(*DescriptorSize, Padding);
        if (DescriptorSpan > End - Descriptor)
            return std::nullopt;

        if (*Type == NotePackagingMetadata && *NameSize == sizeof PackagingOwner
            && *DescriptorSize <= LargestMetadata) {
            char Owner[sizeof PackagingOwner];
            if (Elf.Reader().Read(Name, Owner, sizeof Owner)
                && std::memcmp(Owner, PackagingOwner, sizeof Owner) == 0) {
                std::string Json(size_t(*DescriptorSize), '\0');
                if (!Elf.Reader().Read(Descriptor, Json.data(), Json.size()))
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

// ---------------------------------------------------------------------------
// Just enough JSON to find the top-level "version" member, strictly: a text
// that is not a valid object yields nothing.

class TJsonReader {
public:
    explicit TJsonReader(std::string_view Json) : Text(Json) {}

    // The top-level object's "version" member when it is a string (the last
    // one, if the member repeats).
    std::optional<std::string> TopLevelVersion()
    {
        std::optional<std::string> Version;
        SkipBlanks();
        if (!Take('{'))
            return std::nullopt;
        SkipBlanks();
        if (!Take('}')) {
            for (;;) {
                SkipBlanks();
                std::string Key;
                if (!String(&Key))
                    return std::nullopt;
                SkipBlanks();
                if (!Take(':'))
                    return std::nullopt;
                SkipBlanks();
                if (Key == "version" && Peek() == '"') {
                    std::string Value;
                    if (!String(&Value))
                        return std::nullopt;
                    Version = Value;
                } else if (Key == "version") {
                    if (!Value(1))
                        return std::nullopt;
                    Version.reset();
                } else if (!Value(1)) {
                    return std::nullopt;
                }
                SkipBlanks();
                if (Take('}'))
                    break;
                if (!Take(','))
                    return std::nullopt;
            }
        }
        SkipBlanks();
        if (Position != Text.size())
            return std::nullopt;
        return Version;
    }

private:
    // Deep nesting is refused rather than followed down the stack.
    static constexpr int DeepestNesting = 64;

    char Peek() const { return Position < Text.size() ? Text[Position] : '\0'; }

    bool Take(char Expected)
    {
        if (Position < Text.size() && Text[Position] == Expected) {
            ++Position;
            return true;
        }
        return false;
    }

    void SkipBlanks()
    {
        while (Position < Text.size()
               && (Text[Position] == ' ' || Text[Position] == '\t' || Text[Position] == '\n' || Text[Position] == '\r'))
            ++Position;
    }

    bool Literal(std::string_view Word)
    {
        if (Text.substr(Position, Word.size()) != Word)
            return false;
        Position += Word.size();
        return true;
    }

    static void AppendUtf8(std::string *Out, uint32_t CodePoint)
    {
        if (CodePoint < 0x80) {
            *Out += char(CodePoint);
        } else if (CodePoint < 0x800) {
            *Out += char(0xC0 | (CodePoint >> 6));
            *Out += char(0x80 | (CodePoint & 0x3F));
        } else if (CodePoint < 0x10000) {
            *Out += char(0xE0 | (CodePoint >> 12));
            *Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
            *Out += char(0x80 | (CodePoint & 0x3F));
        } else {
            *Out += char(0xF0 | (CodePoint >> 18));
            *Out += char(0x80 | ((CodePoint >> 12) & 0x3F));
            *Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
            *Out += char(0x80 | (CodePoint & 0x3F));
        }
    }

    bool HexQuad(uint32_t *Value)
    {
        if (Text.size() - Position < 4)
            return false;
        *Value = 0;
        for (int Index = 0; Index < 4; ++Index) {
            const char Digit = Text[Position++];
            *Value <<= 4;
            if (Digit >= '0' && Digit <= '9')
                *Value |= uint32_t(Digit - '0');
            else if (Digit >= 'a' && Digit <= 'f')
                *Value |= uint32_t(Digit - 'a' + 10);
            else if (Digit >= 'A' && Digit <= 'F')
                *Value |= uint32_t(Digit - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool String(std::string *Out)
    {
        if (!Take('"'))
            return false;
        while (Position < Text.size()) {
            const char Character = Text[Position++];
            if (Character == '"')
                return true;
            if (static_cast<unsigned char>(Character) < 0x20)
                return false;
            if (Character != '\\') {
                *Out += Character;
                continue;
            }
            if (Position >= Text.size())
                return false;
            const char Escape = Text[Position++];
            switch (Escape) {
            case '"': *Out += '"'; break;
            case '\\': *Out += '\\'; break;
            case '/': *Out += '/'; break;
            case 'b': *Out += '\b'; break;
            case 'f': *Out += '\f'; break;
            case 'n': *Out += '\n'; break;
            case 'r': *Out += '\r'; break;
            case 't': *Out += '\t'; break;
            case 'u': {
                uint32_t CodePoint;
                if (!HexQuad(&CodePoint))
                    return false;
                if (CodePoint >= 0xD800 && CodePoint < 0xDC00) {
                    uint32_t Low;
                    if (!Literal("\\u") || !HexQuad(&Low) || Low < 0xDC00 || Low >= 0xE000)
                        return false;
                    CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Low - 0xDC00);
                } else if (CodePoint >= 0xDC00 && CodePoint < 0xE000) {
                    return false;
                }
                AppendUtf8(Out, CodePoint);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool Number()
    {
        const size_t Start = Position;
        Take('-');
        if (Take('0')) {
        } else if (Peek() >= '1' && Peek() <= '9') {
            while (Peek() >= '0' && Peek() <= '9')
                ++Position;
        } else {
            return false;
        }
        if (Take('.')) {
            if (!(Peek() >= '0' && Peek() <= '9'))
                return false;
            while (Peek() >= '0' && Peek() <= '9')
                ++Position;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (!(Peek() >= '0' && Peek() <= '9'))
                return false;
            while (Peek() >= '0' && Peek() <= '9')
                ++Position;
        }
        return Position > Start;
    }

    bool Value(int Depth)
    {
        if (Depth > DeepestNesting)
            return false;
        switch (Peek()) {
        case '"': {
            std::string Ignored;
            return String(&Ignored);
        }
        case '{':
        case '[': {
            const char Close = Peek() == '{' ? '}' : ']';
            const bool IsObject = Close == '}';
            ++Position;
            SkipBlanks();
            if (Take(Close))
                return true;
            for (;;) {
                SkipBlanks();
                if (IsObject) {
                    std::string Ignored;
                    if (!String(&Ignored))
                        return false;
                    SkipBlanks();
                    if (!Take(':'))
                        return false;
                    SkipBlanks();
                }
                if (!Value(Depth + 1))
                    return false;
                SkipBlanks();
                if (Take(Close))
                    return true;
                if (!Take(','))
                    return false;
            }
        }
        case 't': return Literal("true");
        case 'f': return Literal("false");
        case 'n': return Literal("null");
        default: return Number();
        }
    }

    std::string_view Text;
    size_t Position = 0;
};

} // namespace

TFileVersion ParsePackageVersion(std::string_view Json)
{
    const std::optional<std::string> Text = TJsonReader(Json).TopLevelVersion();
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
    const TFileReader Reader(FileName);
    TElfFile Elf(Reader);
    if (!Elf.ReadHeader())
        return {};
    for (uint64_t Index = 0; Index < Elf.Sections(); ++Index) {
        const auto Section = Elf.Section(Index);
        if (!Section)
            return {};
        if (Section->Type != SectionTypeNote)
            continue;
        if (const auto Json = FindPackagingNote(Elf, *Section))
            return ParsePackageVersion(*Json);
    }
    return {};
}
