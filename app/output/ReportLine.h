#pragma once
// A candidate's report line, a reporter of its outcome: name TAB digit TAB
// Passed or Failed for a validation, the figure or Failed TAB 9999 for a
// benchmark (ReportLines.h makes the line).
#include "RunRecord.h"

#include <QString>

QString ReportLineOf(const TCandidateOutcome &Outcome, TRunKind Kind);
