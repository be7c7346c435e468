#pragma once
// A candidate text that ends against an inaccessible page: the zero
// terminator and the two readable bytes after it are the last bytes before a
// PROT_NONE page, so a candidate that reads one byte further faults at once
// instead of passing by luck.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

class TGuardedText {
public:
    explicit TGuardedText(std::string_view Bytes, int32_t StoredLength = -1)
    {
        const size_t Page = size_t(sysconf(_SC_PAGESIZE));
        const size_t Needed = 4 + Bytes.size() + 3;
        const size_t Readable = (Needed + Page - 1) / Page * Page;
        MappedSize = Readable + Page;
        void *Mapping = mmap(nullptr, MappedSize, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Mapping == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        Base = static_cast<char *>(Mapping);
        if (mprotect(Base + Readable, Page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
        char *Start = Base + Readable - Needed;
        const int32_t Length = StoredLength >= 0 ? StoredLength : int32_t(Bytes.size());
        std::memcpy(Start, &Length, 4);
        std::memcpy(Start + 4, Bytes.data(), Bytes.size());
        // terminator and the two bytes after it are already zero
        Text = Start + 4;
    }
    TGuardedText(const TGuardedText &) = delete;
    TGuardedText &operator=(const TGuardedText &) = delete;
    ~TGuardedText() { munmap(Base, MappedSize); }

    const char *Data() const { return Text; }

private:
    char *Base = nullptr;
    size_t MappedSize = 0;
    const char *Text = nullptr;
};
