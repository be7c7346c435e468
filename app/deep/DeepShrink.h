#pragma once
// Makes a failing case smaller while it still fails the same way: a
// shorter text, a count and a start index nearer 1 (start 1 preferred, the
// count taking over what the start skipped), fewer distinct characters,
// EAX's upper bits clear, the text flush against its page and anywhere,
// and the call without signals or other threads.
#include "DeepRunner.h"

struct TShrunkCase {
    TDeepCase Case;
    TCallOutcome Outcome;
    int32_t Trials = 0;
};

// Found failed with Outcome.  A case that ran into the time limit is left
// as it is: every smaller input that also hangs would cost the whole limit.
TShrunkCase ShrinkCase(TDeepRunner &Runner, const TDeepCase &Found, const TCallOutcome &Outcome);

// Whether Outcome is the failure Original is: the same kind, the same
// breach for the convention, the same signal for a fault.
bool SameFailure(const TCallOutcome &Outcome, const TCallOutcome &Original);
