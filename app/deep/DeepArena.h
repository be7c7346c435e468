#pragma once
// Where the deep validation puts its texts: a stretch of pages between two
// inaccessible pages (a window), seen by the candidate through a read-only
// view and written by the tool through a second, writable view of the same
// memory.  So a text's pages are never writable where the candidate sees
// them, a write into the text faults at once, and putting a new text in
// place costs no change of protection.
//
// A text lies flush against one of the two inaccessible pages, or as close
// to it as its requested alignment allows (TPlacement): an over-read at the
// end or a read before the length word then touches the page at once.  A
// text across a page boundary begins near the end of the window's first
// page and runs on into the second.
//
// The window lies wherever the kernel maps it, or at the addresses of a
// class (TAddressClass), mapped with MAP_FIXED_NOREPLACE so that nothing of
// the process is ever replaced:
// - low: the readable pages from 0x10000, the inaccessible page below it
//   (or, where the kernel keeps that page from every process, nothing);
// - straddle: 0x80000000 just after the text's first half (as near as its
//   alignment allows, within 32 bytes), whatever the side; the
//   inaccessible pages at the page boundaries around its readable bytes and
//   their neighbours;
// - high: the readable pages up to the top of the user address space, above
//   which nothing can ever be mapped.
// The kernel may refuse a class's window, when something of the process
// lies there already or the address space ends lower: then no text is
// placed.
#include "DeepCase.h"

#include <cstddef>
#include <cstdint>

class TTextArena {
public:
    TTextArena();
    ~TTextArena();
    TTextArena(const TTextArena &) = delete;
    TTextArena &operator=(const TTextArena &) = delete;

    // Makes room for texts of Length bytes anywhere, and the memory behind
    // the windows of the classes.  Raises TarveskError when the memory
    // cannot be had; never call it where a fault guard may jump.
    void Reserve(int32_t Length);

    // Puts Text in place (length word, bytes, terminator); Text() is then
    // the address the candidate is handed, null for the null text.  Needs
    // the room (Reserve).  False when the kernel refused the placement's
    // address class (nothing placed).  Maps a class's window when it needs
    // one, by system calls only, so it may be called inside a fault guard.
    bool Place(const TDeepText &Text, TPlacement Placement);

    // Sets the bytes next to the readable ones to Byte: the two after the
    // terminator and up to 64 more on both sides, as far as the window goes.
    // The deep validation makes them the searched character, so that a
    // candidate that counts a byte beyond the text is wrong at once.
    void Surround(uint8_t Byte);

    const char *Text() const { return PlacedText; }
    int32_t Length() const { return PlacedLength; }

private:
    // Readable pages between inaccessible ones; the readable view shows the
    // memory's first Capacity bytes.
    struct TWindow {
        char *Mapped = nullptr;     // the whole mapping, inaccessible pages included
        size_t MappedSize = 0;
        char *Readable = nullptr;
        size_t Capacity = 0;
    };

    void MakeMemory(size_t Size);
    void Unmap();
    // Maps Window with its readable bytes at Readable (null: where the
    // kernel likes) and an inaccessible page below when Lower, above when
    // Upper.  False, with errno, when the kernel refuses the address.
    bool Show(TWindow &Window, uintptr_t Readable, size_t Capacity, bool Lower, bool Upper);
    void Hide(TWindow &Window);
    // Makes Pinned the window of Class with the readable bytes given (kept
    // when it is that already); false when the kernel refuses it.
    bool ShowClass(TAddressClass Class, uintptr_t Readable, size_t Capacity);

    size_t PageSize = 0;
    int MemoryFile = -1;
    size_t MemorySize = 0;
    char *Writable = nullptr;      // the tool's view of all the memory
    TWindow Anywhere;              // the texts anywhere
    TWindow Pinned;                // the last class's window
    TAddressClass PinnedClass = TAddressClass::Anywhere;
    const TWindow *Current = nullptr;
    const char *PlacedText = nullptr;
    int32_t PlacedLength = 0;
};

// The first address above the user address space (0xFFFFE000 for a 32-bit
// process on a 64-bit kernel, 0xC0000000 on most 32-bit kernels), found by
// asking the kernel for a page below each; 0 when none could be found.
uint32_t UserAddressSpaceTop();

// The address a class is about: 0x10000, 0x80000000, the top; 0 for anywhere.
uint32_t AddressClassMark(TAddressClass Class);
