#pragma once
// What a command line starts: -C deletes the result files, then -B or -V
// runs unattended in the session, with the settings the command line gave
// it (SettingsOf).  The same for a run without a display, which builds no
// window, and for one the window shows.
#include "CommandLine.h"
#include "Session.h"

#include <optional>

// -C, then Benchmark All (-B) or Validate All (-V) unattended.  The exit
// code of the run, or nothing when the command line asks for no run (the
// window stays).  An error that leaves the run goes to the caller.
std::optional<int> RunStartCommands(TSession &Session, const TSwitches &Switches);
