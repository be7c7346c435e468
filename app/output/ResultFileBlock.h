#pragma once
// The result file block of a run, a reporter of the run record: the two
// header lines (ResultFormat.h) from the run's context, the report's lines,
// and an empty line.
#include "ResultFile.h"
#include "RunRecord.h"

#include <QString>
#include <QStringList>

// The block's lines: HeaderFormat is ValidationHeaderFormat or
// BenchmarkHeaderFormat.
QStringList ResultFileBlockLines(const TRunContext &Context, const QString &HeaderFormat,
                                 const QStringList &ReportLines);
// The block of a record, its header by the record's kind.
QStringList ResultFileBlockLines(const TRunRecord &Record);

// Appends the record's block to FileName (AppendResultFileBlock) and notes
// in the record where it went.
void AppendRunBlock(const QString &FileName, TRunRecord &Record);
