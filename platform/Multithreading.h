#pragma once
// Whether the processors run two or more threads per core (simultaneous
// multithreading), as the kernel says: a fact of the machine that changes
// what one thread's figure is, since a sibling thread takes the core's
// time without moving its clock.
#include <string>

// "on" (sibling threads run), "off" (one thread per core: siblings switched
// off or taken offline), "not supported" (the processor, or the kernel, has
// none), or an empty text where the kernel tells nothing.  CpuFolder stands for
// /sys/devices/system/cpu: its smt/active and smt/control, else the first
// processor's thread siblings.
std::string SimultaneousMultithreading(const std::string &CpuFolder = "/sys/devices/system/cpu");
