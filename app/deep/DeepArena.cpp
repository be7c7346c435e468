#include "DeepArena.h"

#include "Error.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Bytes a text needs beyond its own: the length word, the terminator and
// two readable bytes; and the alignment's gap of at most 63.
constexpr size_t TextOverhead = 4 + 3;
constexpr size_t AlignmentGap = 63;
constexpr size_t SurroundingBytes = 64;

constexpr uintptr_t LowMark = 0x10000;
constexpr uintptr_t StraddleMark = 0x80000000u;

size_t PageBytes()
{
    return size_t(sysconf(_SC_PAGESIZE));
}

uintptr_t RoundDown(uintptr_t Value, size_t Page)
{
    return Value / Page * Page;
}

uintptr_t RoundUp(uintptr_t Value, size_t Page)
{
    return RoundDown(Value + Page - 1, Page);
}

// The readable bytes of a window for texts of Length bytes: at least three
// pages, so that every length up to two pages fits the first time, and a
// page more than the text needs, for a text that begins near the end of
// the first page.
size_t WindowCapacity(int32_t Length, size_t Page)
{
    const size_t Needed = size_t(std::max(Length, 0)) + TextOverhead + AlignmentGap + 2 * SurroundingBytes + Page;
    return std::max<size_t>(RoundUp(Needed, Page), 3 * Page);
}

// Where the kernel refuses an address for a reason of its own (below its
// lowest address for any process), rather than because it is in use.
bool RefusedByTheKernel(int Error)
{
    return Error == EPERM || Error == EACCES;
}

} // namespace

uint32_t UserAddressSpaceTop()
{
    static const uint32_t Top = [] {
        const size_t Page = PageBytes();
        for (const uint32_t Candidate : {0xFFFFE000u, 0xC0000000u, 0xB0000000u, 0x80000000u, 0x40000000u}) {
            void *Want = reinterpret_cast<void *>(uintptr_t(Candidate) - Page);
            void *Got = mmap(Want, Page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (Got == MAP_FAILED) {
                if (errno == EEXIST)   // in use, so below the top
                    return Candidate;
                continue;
            }
            munmap(Got, Page);
            if (Got == Want)
                return Candidate;
        }
        return 0u;
    }();
    return Top;
}

uint32_t AddressClassMark(TAddressClass Class)
{
    switch (Class) {
    case TAddressClass::Anywhere:
        break;
    case TAddressClass::Low:
        return uint32_t(LowMark);
    case TAddressClass::Straddle:
        return uint32_t(StraddleMark);
    case TAddressClass::High:
        return UserAddressSpaceTop();
    }
    return 0;
}

TTextArena::TTextArena()
    : PageSize(PageBytes())
{
}

TTextArena::~TTextArena()
{
    Unmap();
}

void TTextArena::Unmap()
{
    Hide(Anywhere);
    Hide(Pinned);
    if (Writable != nullptr)
        munmap(Writable, MemorySize);
    if (MemoryFile >= 0)
        close(MemoryFile);
    Writable = nullptr;
    MemoryFile = -1;
    MemorySize = 0;
    Current = nullptr;
    PlacedText = nullptr;
    PlacedLength = 0;
}

void TTextArena::MakeMemory(size_t Size)
{
    const auto Fail = [this](const char *What) {
        const std::string Reason = std::strerror(errno);
        Unmap();
        throw TarveskError(std::string("The deep validation cannot map its texts: ") + What + " failed (" + Reason + ")");
    };
    if (MemoryFile < 0)
        MemoryFile = memfd_create("tarvesk-deep-texts", MFD_CLOEXEC);
    if (MemoryFile < 0)
        Fail("memfd_create");
    // growing the memory keeps the windows on its first bytes as they are
    if (ftruncate(MemoryFile, off_t(Size)) != 0)
        Fail("ftruncate");
    if (Writable != nullptr)
        munmap(Writable, MemorySize);
    Writable = nullptr;
    MemorySize = Size;
    void *Writer = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, MemoryFile, 0);
    if (Writer == MAP_FAILED)
        Fail("mmap");
    Writable = static_cast<char *>(Writer);
}

bool TTextArena::Show(TWindow &Window, uintptr_t Readable, size_t Capacity, bool Lower, bool Upper)
{
    const size_t Below = Lower ? PageSize : 0;
    const size_t Size = Capacity + Below + (Upper ? PageSize : 0);
    void *Want = Readable == 0 ? nullptr : reinterpret_cast<void *>(Readable - Below);
    const int Pinned = Readable == 0 ? 0 : MAP_FIXED_NOREPLACE;
    void *Whole = mmap(Want, Size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | Pinned, -1, 0);
    if (Whole == MAP_FAILED)
        return false;
    if (Want != nullptr && Whole != Want) {   // a kernel that takes the address as a hint only
        munmap(Whole, Size);
        errno = EEXIST;
        return false;
    }
    char *Reader = static_cast<char *>(Whole) + Below;
    if (mmap(Reader, Capacity, PROT_READ, MAP_SHARED | MAP_FIXED, MemoryFile, 0) == MAP_FAILED) {
        const int Error = errno;
        munmap(Whole, Size);
        errno = Error;
        return false;
    }
    Window.Mapped = static_cast<char *>(Whole);
    Window.MappedSize = Size;
    Window.Readable = Reader;
    Window.Capacity = Capacity;
    return true;
}

void TTextArena::Hide(TWindow &Window)
{
    if (Window.Mapped != nullptr)
        munmap(Window.Mapped, Window.MappedSize);
    if (Current == &Window)
        Current = nullptr;
    Window = TWindow();
}

bool TTextArena::ShowClass(TAddressClass Class, uintptr_t Readable, size_t Capacity)
{
    if (Pinned.Mapped != nullptr && PinnedClass == Class && uintptr_t(Pinned.Readable) == Readable
        && Pinned.Capacity == Capacity)
        return true;
    Hide(Pinned);
    PinnedClass = Class;
    const bool Upper = Class != TAddressClass::High;   // above the high window nothing can be mapped
    if (Show(Pinned, Readable, Capacity, true, Upper))
        return true;
    // the page below 0x10000 may be one the kernel keeps from every process
    return Class == TAddressClass::Low && RefusedByTheKernel(errno) && Show(Pinned, Readable, Capacity, false, Upper);
}

void TTextArena::Reserve(int32_t Length)
{
    const size_t Capacity = WindowCapacity(Length, PageSize);
    // a straddling text's window may reach a page further on either side
    if (MemorySize < Capacity + 2 * PageSize)
        MakeMemory(Capacity + 2 * PageSize);
    if (Anywhere.Capacity >= Capacity)
        return;
    Hide(Anywhere);
    if (!Show(Anywhere, 0, Capacity, true, true)) {
        const std::string Reason = std::strerror(errno);
        Unmap();
        throw TarveskError("The deep validation cannot map its texts: mmap failed (" + Reason + ")");
    }
}

bool TTextArena::Place(const TDeepText &Text, TPlacement Placement)
{
    PlacedText = nullptr;
    PlacedLength = 0;
    if (Text.Null)
        return true;
    const int32_t Length = Text.Length();
    const size_t Footprint = size_t(Length) + TextOverhead;
    const size_t Capacity = WindowCapacity(Length, PageSize);
    std::optional<size_t> First;   // the length word's offset in the window's readable bytes
    switch (Placement.At) {
    case TAddressClass::Anywhere:
        Current = &Anywhere;
        break;
    case TAddressClass::Low:
        if (!ShowClass(TAddressClass::Low, LowMark, Capacity))
            return false;
        Current = &Pinned;
        break;
    case TAddressClass::High: {
        const uintptr_t Top = UserAddressSpaceTop();
        if (Top < Capacity + PageSize || !ShowClass(TAddressClass::High, Top - Capacity, Capacity))
            return false;
        Current = &Pinned;
        break;
    }
    case TAddressClass::Straddle: {
        // the middle byte at the mark, or as near as the alignment allows, whatever the side
        const uintptr_t Middle = StraddleMark - uintptr_t((Length + 1) / 2);
        uintptr_t Address = Middle;
        if (Placement.Alignment >= 0) {
            Address -= (Address - uintptr_t(Placement.Alignment)) % 64;
            if (Middle - Address > 32)
                Address += 64;
        }
        const uintptr_t Low = RoundDown(Address - 4 - SurroundingBytes, PageSize);
        const uintptr_t High = RoundUp(Address + uintptr_t(Length) + 3 + SurroundingBytes, PageSize);
        if (!ShowClass(TAddressClass::Straddle, Low, High - Low))
            return false;
        Current = &Pinned;
        First = Address - 4 - Low;
        break;
    }
    }
    const TWindow &Window = *Current;
    if (!First) {
        switch (Placement.Side) {
        case TTextSide::End:
            First = Window.Capacity - Footprint;
            if (Placement.Alignment >= 0) {
                const uintptr_t Address = uintptr_t(Window.Readable + *First + 4);
                *First -= (Address - uintptr_t(Placement.Alignment)) % 64;
            }
            break;
        case TTextSide::Start:
            First = 0;
            if (Placement.Alignment >= 0) {
                const uintptr_t Address = uintptr_t(Window.Readable + 4);
                *First += (uintptr_t(Placement.Alignment) - Address) % 64;
            }
            break;
        case TTextSide::Across:
            First = std::max<size_t>(size_t(Placement.PageOffset) % PageSize, 4) - 4;
            break;
        }
    }
    char *Writer = Writable + *First;
    std::memcpy(Writer, &Length, 4);
    Text.Materialise(Writer + 4);
    Writer[4 + Length] = 0;
    PlacedText = Window.Readable + *First + 4;
    PlacedLength = Length;
    return true;
}

void TTextArena::Surround(uint8_t Byte)
{
    if (PlacedText == nullptr || Current == nullptr)
        return;
    const TWindow &Window = *Current;
    const size_t LengthWord = size_t(PlacedText - Window.Readable) - 4;
    const size_t Before = std::min(LengthWord, SurroundingBytes);
    std::memset(Writable + LengthWord - Before, Byte, Before);
    const size_t AfterTerminator = LengthWord + 4 + size_t(PlacedLength) + 1;
    const size_t After = std::min(Window.Capacity - AfterTerminator, 2 + SurroundingBytes);
    std::memset(Writable + AfterTerminator, Byte, After);
}
