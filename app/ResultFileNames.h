#pragma once
// The texts start-up derives from the build and the processor for the
// result files: the processor tag and the names of the files.  The names
// are bare, so the files lie in the current folder.
#include <QString>

struct TResultFileNames {
    QString Validation, Benchmark, Results;
    // Benchmark All's file under floor timing: the two kinds of figure
    // never share a file.
    QString BenchmarkFloor;
};

// The target name alone for a specific processor, else target, vendor,
// family and model.
QString MakeProcessorTag();
TResultFileNames MakeResultFileNames(const QString &ProcessorTag);
