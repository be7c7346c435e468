/*
 * Edits one buffer holding a length word, the text and three trailing zeros. Each edit here
 * recomputes the length word from the buffer size, so a value planted through SetStoredLength
 * lasts only until the next edit.
 */
#include "CandidateText.h"

#include <cstring>

void TCandidateText::StoreLength()
{
    SetStoredLength(int32_t(Storage.size() - Overhead));
}

void TCandidateText::SetStoredLength(int32_t Length)
{
    if (!Storage.empty())
        std::memcpy(Storage.data(), &Length, sizeof Length);
}

void TCandidateText::Assign(std::string_view Bytes)
{
    Storage.assign(Bytes.size() + Overhead, 0);
    std::memcpy(Storage.data() + LengthWordSize, Bytes.data(), Bytes.size());
    StoreLength();
}

void TCandidateText::Assign(int32_t Count, uint8_t Byte)
{
    Storage.assign(size_t(Count) + Overhead, 0);
    std::memset(Storage.data() + LengthWordSize, Byte, size_t(Count));
    StoreLength();
}

void TCandidateText::Append(uint8_t Byte)
{
    if (Storage.empty())
        Storage.assign(Overhead, 0);
    // Inserting ahead of the three trailing zeros keeps them last: "ab" grows from 9 to 10 bytes.
    Storage.insert(Storage.end() - 3, char(Byte));
    StoreLength();
}

void TCandidateText::Prepend(uint8_t Byte)
{
    if (Storage.empty())
        Storage.assign(Overhead, 0);
    Storage.insert(Storage.begin() + LengthWordSize, char(Byte));
    StoreLength();
}
