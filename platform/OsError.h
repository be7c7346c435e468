#pragma once
// The error an operating-system call raises when it fails: the error number
// and the system's own text for it, or a plain sentence when the call left no
// error number behind.
#include "Error.h"

#include <string>

// "System Error.  Code: <n>.\r\n<text>" for a non-zero number, otherwise
// "A call to an OS function failed".
std::string OsErrorMessage(int Code);

// Raises TarveskError with OsErrorMessage(Code).  Calls that report failure
// through their result (the pthread family) pass that result.
[[noreturn]] void RaiseOsError(int Code);

// Raises TarveskError for the error number the failing call left in errno.
[[noreturn]] void RaiseLastOsError();
