#pragma once
// Texts for the contract tests, both ending against an inaccessible page.
//
// TTestText is a guarded text (the terminator and two readable bytes, then
// the guard page) whose length word and the two bytes after the terminator
// can be set: the contract leaves those two bytes unspecified, and a length
// word below the number of bytes behind it is how the program builds its
// zero-length check.
//
// TUnreadableBytes has a readable length word and not a single readable
// byte after it, for the routines that promise to read no byte at all.
#include "GuardedText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

class TTestText {
public:
    explicit TTestText(const QByteArray &Bytes, std::optional<int32_t> LengthWord = {},
                       const QByteArray &Filler = {})
        : Guarded(std::string_view(Bytes.constData(), size_t(Bytes.size())))
    {
        // The guarded mapping is writable; only the view it hands out is const.
        char *Text = const_cast<char *>(Guarded.Data());
        if (LengthWord)
            std::memcpy(Text - 4, &*LengthWord, sizeof(int32_t));
        for (int Index = 0; Index < Filler.size() && Index < 2; ++Index)
            Text[Bytes.size() + 1 + Index] = Filler[Index];
    }

    const char *Data() const { return Guarded.Data(); }

private:
    TGuardedText Guarded;
};

class TUnreadableBytes {
public:
    explicit TUnreadableBytes(int32_t LengthWord)
    {
        Page = size_t(sysconf(_SC_PAGESIZE));
        void *Mapping = mmap(nullptr, 2 * Page, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Mapping == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        Base = static_cast<char *>(Mapping);
        if (mprotect(Base + Page, Page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
        std::memcpy(Base + Page - 4, &LengthWord, sizeof LengthWord);
    }
    TUnreadableBytes(const TUnreadableBytes &) = delete;
    TUnreadableBytes &operator=(const TUnreadableBytes &) = delete;
    ~TUnreadableBytes() { munmap(Base, 2 * Page); }

    // The first byte lies on the inaccessible page.
    const char *Data() const { return Base + Page; }

private:
    char *Base = nullptr;
    size_t Page = 0;
};
