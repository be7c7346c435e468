/*
 * Turns one candidate's outcome into a report line, with the run's kind choosing between a verdict
 * and a figure, and leaves the layout to MakeLine.
 */
#include "ReportLine.h"

#include "ReportLines.h"

namespace {

// An outcome without an alignment gets '?', since front() needs a string that is not empty.
QChar DigitOf(const TCandidateOutcome &Outcome)
{
    return Outcome.Alignment.isEmpty() ? QChar(u'?') : Outcome.Alignment.front();
}

} // namespace

QString ReportLineOf(const TCandidateOutcome &Outcome, TRunKind Kind)
{
    if (Kind == TRunKind::Validation)
        return MakeLine(Outcome.Name, DigitOf(Outcome),
                        Outcome.Passed() ? QStringLiteral("Passed") : QStringLiteral("Failed"));
    // after a completed kernel run the times stand, whatever failed later
    if (!Outcome.Benchmark || Outcome.Benchmark->RepetitionTicks.empty())
        return MakeLine(Outcome.Name, DigitOf(Outcome), FailedRunResult);
    return MakeLine(Outcome.Name, DigitOf(Outcome), QString::number(BenchmarkFigure(*Outcome.Benchmark)));
}
