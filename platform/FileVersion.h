#pragma once
// The version a program file carries.  On Linux that is the packaging
// metadata note (".note.package", owner "FDO"): a JSON object written by the
// linker option --package-metadata, whose "version" member holds up to four
// dot-separated numbers such as "1.3.1.55".
#include <cstdint>
#include <string>
#include <string_view>

struct TFileVersion {
    uint32_t Major = 0, Minor = 0, Release = 0, Build = 0;
    friend bool operator==(const TFileVersion &, const TFileVersion &) = default;
};

// The version in the file's packaging note; all zero for a file that is not
// an ELF file, has no such note, or cannot be read.  Every offset and size
// the file states is checked against the file before it is followed.
TFileVersion ReadFileVersion(const std::string &FileName);

// The top-level "version" member of a packaging-metadata JSON object, or
// all zero when the text is not one object or has no usable version.  The
// text is scanned, not validated: brackets must balance and texts close,
// but values are not parsed and escapes not decoded, as the build writes
// the note itself.  The version is its leading numbers: "1.3.1-2" is
// 1.3.1.0; a number beyond 65535 makes it unusable, since a file version
// holds 16 bits per part.
TFileVersion ParsePackageVersion(std::string_view Json);
