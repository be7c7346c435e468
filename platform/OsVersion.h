#pragma once
// What the running system says about itself: the kernel release from uname
// and the distribution's name from os-release.
#include <string>
#include <string_view>
#include <vector>

struct TOsVersion {
    std::string KernelRelease;  // uname's release, for example "6.1.0-18-amd64"
    std::string PrettyName;     // os-release's PRETTY_NAME
};

// Raises the OS-call error when uname fails.  A system without os-release,
// or one whose os-release names nothing, is "Linux", as os-release(5) says.
TOsVersion QueryOsVersion();

// The places os-release lives, in the order they are consulted: the first
// one that exists is used alone, whether or not it sets PRETTY_NAME.
extern const std::vector<std::string> OsReleaseFiles;

// PRETTY_NAME from the first existing file of Files, or "Linux".
std::string ReadOsPrettyName(const std::vector<std::string> &Files);

// PRETTY_NAME of an os-release text (shell-style assignments, quoted or not),
// or an empty text when it sets none.
std::string ParseOsReleasePrettyName(std::string_view Content);
