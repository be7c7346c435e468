#pragma once
// A text in the form every candidate is handed: the 32-bit length word in
// the four bytes before the first byte, the bytes, a zero terminator, and two
// further readable bytes (the four-at-a-time candidates read up to them).
// The empty text is the null address.
#include <cstdint>
#include <string_view>
#include <vector>

class TCandidateText {
public:
    TCandidateText() = default;
    explicit TCandidateText(std::string_view Bytes) { Assign(Bytes); }

    // The address of the first byte, or null for the empty text.
    const char *Data() const { return Storage.empty() ? nullptr : Storage.data() + LengthWordSize; }
    char *Bytes() { return Storage.empty() ? nullptr : Storage.data() + LengthWordSize; }
    int32_t Length() const { return Storage.empty() ? 0 : int32_t(Storage.size() - Overhead); }

    void Clear() { Storage.clear(); }
    void Assign(std::string_view Bytes);
    void Assign(int32_t Count, uint8_t Byte);
    void Append(uint8_t Byte);
    void Prepend(uint8_t Byte);

    // Overwrites the length word without touching the bytes behind it, as
    // the zero-length check needs.
    void SetStoredLength(int32_t Length);

private:
    static constexpr size_t LengthWordSize = 4;
    static constexpr size_t Overhead = LengthWordSize + 3;   // terminator and two bytes
    void StoreLength();
    std::vector<char> Storage;
};
