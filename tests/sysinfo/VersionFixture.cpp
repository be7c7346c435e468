// A program whose own file the version reader is tried on: prints the
// version it reads from itself.
#include "SystemInfoUnit.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", ProgramVersion().c_str());
    return 0;
}
