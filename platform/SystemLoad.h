#pragma once
// What the system says about how busy and how steady the processors are:
// the frequency governors and the load average, as the kernel exposes them.
#include <string>
#include <vector>

// The contents of every processor's cpufreq scaling_governor file, one per
// processor; empty when the kernel exposes no
// frequency scaling (a virtual machine, a kernel without cpufreq).
std::vector<std::string> FrequencyGovernors();

// The text of /proc/loadavg; empty when it cannot be read.
std::string LoadAverageText();
