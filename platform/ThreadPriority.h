#pragma once
// Raising the calling thread's scheduling priority one step above normal.
// On Linux that means a nice value one below the one the process started
// with.  An ordinary user may not lower the nice value: that refusal is
// reported as such, so the caller can go on at normal priority; any other
// failure is reported as failure.

enum class TPriorityChange { Raised, RefusedForLackOfPrivilege, Failed };

TPriorityChange RaiseThreadPriorityAboveNormal();
