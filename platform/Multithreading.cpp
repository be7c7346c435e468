#include "Multithreading.h"

#include <fstream>

namespace {

// The first line of a sysfs file; empty when it cannot be read.
std::string FirstLine(const std::string &Path)
{
    std::ifstream File(Path);
    std::string Line;
    if (!File.is_open() || !std::getline(File, Line))
        return std::string();
    return Line;
}

} // namespace

std::string SimultaneousMultithreading(const std::string &CpuFolder)
{
    const std::string Control = FirstLine(CpuFolder + "/smt/control");
    if (Control == "notsupported" || Control == "notimplemented")
        return "not supported";
    const std::string Active = FirstLine(CpuFolder + "/smt/active");
    if (Active == "1")
        return "on";
    if (Active == "0")
        return "off";
    // kernels before 4.19 only list each processor's siblings: "0,8" or
    // "0-1" name two threads of one core, "0" one
    const std::string Siblings = FirstLine(CpuFolder + "/cpu0/topology/thread_siblings_list");
    if (Siblings.empty())
        return std::string();
    return Siblings.find_first_of(",-") != std::string::npos ? "on" : "off";
}
