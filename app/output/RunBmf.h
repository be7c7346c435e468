#pragma once
// The run in Bencher's Metric Format (--bmf FILE with -B), a reporter of
// the run record for the services that track measures over time: per
// candidate that ran, its measures runtime_figure, floor_figure and
// ns_per_call, each a value with the repetitions' range where they give
// one.  Failures have no entry.
#include "RunRecord.h"

#include <QByteArray>
#include <QList>

QByteArray BenchmarkBmf(const QList<TCandidateOutcome> &Outcomes, const TBenchmarkScale &Scale);
QByteArray RunBmf(const TRunRecord &Record);
