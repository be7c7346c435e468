/*
 * Builds a run's text block from its context and report lines, appends it to a file and records
 * where it went. The overload for a record picks the header format by kind and hands over to the
 * general one.
 */
#include "ResultFileBlock.h"

#include "ResultFormat.h"

QStringList ResultFileBlockLines(const TRunContext &Context, const QString &HeaderFormat,
                                 const QStringList &ReportLines)
{
    QStringList Lines;
    Lines.append(ResultHeaderLine1(HeaderFormat, Context.DateText, Context.TimeText, Context.ProgramFileName,
                                   Context.VersionText(), Context.CompilerSettings));
    Lines.append(ResultHeaderLine2(Context.Os, Context.ProcessorText(), Context.InstructionSet));
    Lines.append(ReportLines);
    Lines.append(QString());
    return Lines;
}

QStringList ResultFileBlockLines(const TRunRecord &Record)
{
    return ResultFileBlockLines(Record.Context,
                                QLatin1String(Record.Kind == TRunKind::Validation ? ValidationHeaderFormat
                                                                                  : BenchmarkHeaderFormat),
                                Record.ReportLines);
}

void AppendRunBlock(const QString &FileName, TRunRecord &Record)
{
    // The record takes the name and position after the append has returned, so an exception from
    // it leaves the old ones standing.
    const TBlockPosition Position = AppendResultFileBlock(FileName, ResultFileBlockLines(Record));
    Record.ResultFileName = FileName;
    Record.Position = Position;
}
