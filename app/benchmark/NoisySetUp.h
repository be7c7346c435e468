#pragma once
// Signs that the machine will disturb a benchmark run: a frequency governor
// that lets the clock wander, a hypervisor between the program and the
// processor, a refused priority raise.  (Other work that takes the
// processor's clocks shows in the clock the run had: the kernel's
// ClockWarning.)  Each check answers the warning text to show, or an empty text.
// They only warn: figures are measured and written as always.
#include "ThreadPriority.h"

#include <QString>
#include <QStringList>

// Governors: the contents of each processor's scaling_governor file (none
// when the kernel exposes no frequency scaling).
QString GovernorWarning(const QStringList &Governors);
// Whether the processor says it runs under a hypervisor: the hypervisor
// bit, leaf 1 ECX bit 31 of the identification query.
bool HypervisorPresent();
QString HypervisorWarning();
QString PriorityWarning(TPriorityChange Outcome);

// The governor, load and hypervisor warnings for this machine as it is now.
QStringList NoisySetUpWarnings();
