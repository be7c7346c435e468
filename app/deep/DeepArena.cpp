/*
 * Keeps one memory file mapped twice, so that a text written through the writable view appears at
 * the same offset in a read-only view between two inaccessible pages. Reserve must have made room
 * before Place computes offsets from Capacity, and Surround works on the text placed last. When
 * Reserve has to grow the arena it maps everything anew, which ends the validity of addresses
 * handed out earlier and forgets the placed text.
 */
#include "DeepArena.h"

#include "Error.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Bytes a text needs beyond its own: the length word, the terminator and
// two readable bytes; and the alignment's gap of at most 63.
constexpr size_t TextOverhead = 4 + 3;
constexpr size_t AlignmentGap = 63;
constexpr size_t SurroundingBytes = 64;

} // namespace

TTextArena::TTextArena()
    : PageSize(size_t(sysconf(_SC_PAGESIZE)))
{
}

TTextArena::~TTextArena()
{
    Unmap();
}

void TTextArena::Unmap()
{
    // Each resource is tested by itself because Map also comes here when only some of them exist.
    // Readable lies inside Reserved and goes with it. Capacity gives both sizes, so it may be
    // cleared only after the unmapping.
    if (Reserved != nullptr)
        munmap(Reserved, Capacity + 2 * PageSize);
    if (Writable != nullptr)
        munmap(Writable, Capacity);
    if (MemoryFile >= 0)
        close(MemoryFile);
    Reserved = Readable = Writable = nullptr;
    MemoryFile = -1;
    Capacity = 0;
    PlacedText = nullptr;
    PlacedLength = 0;
}

void TTextArena::Map(size_t Wanted)
{
    Unmap();
    const auto Fail = [this](const char *What) {
        // The reason is read first, since the calls in Unmap may change errno.
        const std::string Reason = std::strerror(errno);
        Unmap();
        throw TarveskError(std::string("The deep validation cannot map its texts: ") + What + " failed (" + Reason + ")");
    };
    MemoryFile = memfd_create("tarvesk-deep-texts", MFD_CLOEXEC);
    if (MemoryFile < 0)
        Fail("memfd_create");
    if (ftruncate(MemoryFile, off_t(Wanted)) != 0)
        Fail("ftruncate");
    // This claims the whole range without access; the fixed mapping below then replaces only its
    // middle, so the first and last page stay inaccessible.
    void *Whole = mmap(nullptr, Wanted + 2 * PageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Whole == MAP_FAILED)
        Fail("mmap");
    Reserved = static_cast<char *>(Whole);
    // Set together with Reserved, so that a failure in a later step unmaps the right number of
    // bytes.
    Capacity = Wanted;
    void *Reader = mmap(Reserved + PageSize, Wanted, PROT_READ, MAP_SHARED | MAP_FIXED, MemoryFile, 0);
    if (Reader == MAP_FAILED)
        Fail("mmap");
    Readable = static_cast<char *>(Reader);
    void *Writer = mmap(nullptr, Wanted, PROT_READ | PROT_WRITE, MAP_SHARED, MemoryFile, 0);
    if (Writer == MAP_FAILED)
        Fail("mmap");
    Writable = static_cast<char *>(Writer);
}

void TTextArena::Reserve(int32_t Length)
{
    // With 4096-byte pages a length of 8192 needs 8192 + 7 + 63 + 128 = 8390 bytes, which still
    // fits in three pages.
    const size_t Needed = size_t(std::max(Length, 0)) + TextOverhead + AlignmentGap + 2 * SurroundingBytes;
    if (Needed <= Capacity)
        return;
    // at least three pages, so that every length up to two pages fits the first time
    const size_t Pages = std::max<size_t>((Needed + PageSize - 1) / PageSize, 3);
    Map(Pages * PageSize);
}

const char *TTextArena::Place(const TDeepText &Text, TPlacement Placement)
{
    if (Text.Null) {
        PlacedText = nullptr;
        PlacedLength = 0;
        return nullptr;
    }
    const int32_t Length = Text.Length();
    const size_t Footprint = size_t(Length) + TextOverhead;
    size_t First;   // the length word's offset in the readable bytes
    if (Placement.Side == TTextSide::End) {
        // Flush at the end, the second readable byte after the terminator is the last one before
        // the inaccessible page.
        First = Capacity - Footprint;
        if (Placement.Alignment >= 0) {
            const uintptr_t Address = uintptr_t(Readable + First + 4);
            // Moves down to the wanted address modulo 64. With a capacity of 12288 and a length of
            // 10, the text would begin at offset 12275, which is 51 past a multiple of 64;
            // alignment 0 moves it to 12224.
            First -= (Address - uintptr_t(Placement.Alignment)) % 64;
        }
    } else {
        First = 0;
        if (Placement.Alignment >= 0) {
            const uintptr_t Address = uintptr_t(Readable + 4);
            // The difference may wrap below zero, but the remainder by 64 stays right: alignment 0
            // against a page start plus 4 gives 60, which puts the text at offset 64.
            First += (uintptr_t(Placement.Alignment) - Address) % 64;
        }
    }
    char *Writer = Writable + First;
    std::memcpy(Writer, &Length, 4);
    Text.Materialise(Writer + 4);
    Writer[4 + Length] = 0;
    PlacedText = Readable + First + 4;
    PlacedLength = Length;
    return PlacedText;
}

void TTextArena::Surround(uint8_t Byte)
{
    if (PlacedText == nullptr)
        return;
    const size_t LengthWord = size_t(PlacedText - Readable) - 4;
    const size_t Before = std::min(LengthWord, SurroundingBytes);
    std::memset(Writable + LengthWord - Before, Byte, Before);
    const size_t AfterTerminator = LengthWord + 4 + size_t(PlacedLength) + 1;
    // A text flush at the end has exactly its two spare bytes left here, and one flush at the
    // start has none before its length word, so neither fill leaves the arena.
    const size_t After = std::min(Capacity - AfterTerminator, 2 + SurroundingBytes);
    std::memset(Writable + AfterTerminator, Byte, After);
}
