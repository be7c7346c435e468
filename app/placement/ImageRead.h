#pragma once
// Reading a value out of a file's bytes without trusting the file: every
// read of the tool's own ELF readers (the loader's, the routine facts') goes
// through here, so that no offset a file gives can reach past its end.
#include <QByteArray>

#include <cstdint>
#include <cstring>

// False, and Value untouched, when sizeof(T) bytes from Offset do not lie
// inside Image.
template <typename T>
bool ReadAt(const QByteArray &Image, uint64_t Offset, T *Value)
{
    if (Offset > uint64_t(Image.size()) || uint64_t(Image.size()) - Offset < sizeof(T))
        return false;
    std::memcpy(Value, Image.constData() + Offset, sizeof(T));
    return true;
}
