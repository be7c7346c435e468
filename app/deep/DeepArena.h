#pragma once
// Where the deep validation puts its texts: one stretch of pages between
// two inaccessible pages, seen by the candidate through a read-only view
// and written by the tool through a second, writable view of the same
// memory.  So a text's pages are never writable where the candidate sees
// them, a write into the text faults at once, and putting a new text in
// place costs no change of protection.
//
// A text lies flush against one of the two inaccessible pages, or as close
// to it as its requested alignment allows (TPlacement): an over-read at the
// end or a read before the length word then touches the page at once.
#include "DeepCase.h"

#include <cstddef>
#include <cstdint>

class TTextArena {
public:
    TTextArena();
    ~TTextArena();
    TTextArena(const TTextArena &) = delete;
    TTextArena &operator=(const TTextArena &) = delete;

    // Makes room for texts of Length bytes.  Raises TarveskError when the
    // memory cannot be had; never call it where a fault guard may jump.
    void Reserve(int32_t Length);

    // Puts Text in place (length word, bytes, terminator) and answers the
    // address the candidate is handed, null for the null text.  Needs the
    // room (Reserve).
    const char *Place(const TDeepText &Text, TPlacement Placement);

    // Sets the bytes next to the readable ones to Byte: the two after the
    // terminator and up to 64 more on both sides, as far as the arena goes.
    // The deep validation makes them the searched character, so that a
    // candidate that counts a byte beyond the text is wrong at once.
    void Surround(uint8_t Byte);

    const char *Text() const { return PlacedText; }
    int32_t Length() const { return PlacedLength; }

private:
    void Map(size_t Capacity);
    void Unmap();

    size_t PageSize = 0;
    size_t Capacity = 0;           // readable bytes between the two inaccessible pages
    char *Reserved = nullptr;      // the candidate's view with its two pages
    char *Readable = nullptr;      // its first readable byte
    char *Writable = nullptr;      // the tool's view of the same bytes
    int MemoryFile = -1;
    const char *PlacedText = nullptr;
    int32_t PlacedLength = 0;
};
