#include "OsError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string OsErrorMessage(int Code)
{
    if (Code == 0)
        return "A call to an OS function failed";
    char Buffer[256];
    // The GNU strerror_r may return a static text instead of filling Buffer.
    const char *Text = strerror_r(Code, Buffer, sizeof Buffer);
    char Message[512];
    std::snprintf(Message, sizeof Message, "System Error.  Code: %d.\r\n%s", Code, Text);
    return Message;
}

void RaiseOsError(int Code)
{
    throw TarveskError(OsErrorMessage(Code));
}

void RaiseLastOsError()
{
    RaiseOsError(errno);
}
