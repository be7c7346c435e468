#pragma once
// The program as a validation worker of a parallel Validate All: it
// validates one catalogue entry with the random sequence at the state its
// parent gave it, sends its progress while the suite runs and then its
// result on standard output, and shows nothing else.
#include "ParallelValidation.h"

class TSession;

// Returns the exit code; raises "Invalid Function Number" for an entry the
// catalogue does not have.
int RunValidationWorker(TSession &Session, const TValidationWorkerRequest &Request);
