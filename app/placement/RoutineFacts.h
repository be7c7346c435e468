#pragma once
// What the file of a 32-bit shared object says about one of its routines:
// where its bytes are, how many there are, and which dynamic relocations the
// loader would write into them.  Read from the file's image, never from the
// loaded object, so that the bytes that are checked are the bytes that are
// copied.  Every read is bounds-checked: the file comes from outside.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A dynamic relocation that writes into the routine.
struct TRoutineRelocation {
    uint32_t Offset;   // first byte it writes, from the routine's first byte
    uint32_t Type;     // R_386_...
};

// A named stretch of the object's address space: a function symbol, or an
// allocated section, to name the target of a call in a refusal.
struct TObjectRange {
    QByteArray Name;
    uint32_t Address;
    uint32_t Size;
};

struct TRoutineFacts {
    QByteArray Name;
    uint32_t Address = 0;      // virtual address in the object (st_value)
    uint32_t FileOffset = 0;   // where Bytes begin in the file
    QByteArray Bytes;          // st_size bytes
    // Up to 15 bytes of its section after the last byte (the longest x86
    // instruction), to show an instruction that runs past the routine.
    QByteArray Following;
    // Every dynamic relocation that writes into Bytes, by offset; from the
    // dynamic segment and the relocation sections alike.
    std::vector<TRoutineRelocation> Relocations;
    // The object's function symbols (dynamic and, when present, local)
    // before its allocated sections.
    std::vector<TObjectRange> Ranges;
};

// Reads the facts of the function Name of the dynamic symbol table from
// Image (the whole file).  Answers why it cannot; empty when Facts is
// filled.  A routine of size 0 (assembly without .size), one outside its
// section, or a file whose relocations cannot all be read is refused: what
// cannot be read cannot be shown to be absent.
QString ReadRoutineFacts(const QByteArray &Image, const QByteArray &Name, TRoutineFacts *Facts);

// The name of the range that holds Address, a function before a section;
// empty when none does.
QByteArray NameOfAddress(const TRoutineFacts &Facts, uint32_t Address);

// "R_386_32", "R_386_RELATIVE", ...; "type N" for one without a name here.
QString RelocationTypeName(uint32_t Type);

// The largest routine that is copied: 64 copies of it fit comfortably in a
// 32-bit process.
constexpr uint32_t LargestCopiedRoutine = 1u << 20;
