/*
 * Reads kernel text files whole, trailing newline included; a file that cannot be opened gives an
 * empty string rather than an error.
 */
#include "SystemLoad.h"

#include <glob.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadWhole(const char *Path)
{
    std::ifstream File(Path);
    if (!File.is_open())
        return std::string();
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

} // namespace

std::vector<std::string> FrequencyGovernors()
{
    std::vector<std::string> Governors;
    glob_t Found;
    if (glob("/sys/devices/system/cpu/cpu[0-9]*/cpufreq/scaling_governor", 0, nullptr, &Found) == 0) {
        // glob sorts by name, so cpu10 comes before cpu2: a position in the list is not a
        // processor number.
        for (size_t Index = 0; Index < Found.gl_pathc; ++Index)
            Governors.push_back(ReadWhole(Found.gl_pathv[Index]));
    }
    globfree(&Found);
    return Governors;
}

std::string LoadAverageText()
{
    return ReadWhole("/proc/loadavg");
}
