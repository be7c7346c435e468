#pragma once
// The program's one exception type: every failure is raised with a message
// text, caught per candidate by the Validate and Benchmark commands, and
// otherwise shown by the application's default error report.
#include <stdexcept>
#include <string>

struct TarveskError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
