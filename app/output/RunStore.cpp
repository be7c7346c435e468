#include "RunStore.h"

#include "ResultStore.h"

TResultBlock ResultBlockOf(const TRunRecord &Record)
{
    const TRunContext &Context = Record.Context;
    TResultBlock Block;
    Block.FileName = Record.ResultFileName;
    Block.Index = Record.Position.Index;
    Block.Line = Record.Position.Line;
    Block.Kind = Record.Kind == TRunKind::Validation ? TBlockKind::Validation : TBlockKind::Benchmark;
    // the header's "[date time]"
    Block.Date = Context.DateText + u' ' + Context.TimeText;
    Block.Processor = Context.ProcessorText();
    Block.ProcessorTag = Context.ProcessorTag;
    Block.Os = Context.Os;
    if (Record.Kind == TRunKind::Benchmark && Record.Floor)
        Block.FigureName = QStringLiteral("floor");
    // The run's own time and machine: the time as the files give it (the
    // wall clock to the second, which says no zone), the machine as the
    // processor description names it without its clock.
    const QTime Time = Context.Time.time();
    Block.RunTime = QDateTime(Context.Time.date(), QTime(Time.hour(), Time.minute(), Time.second()), Qt::UTC);
    Block.MachineName = QString::fromStdString(Context.Processor.Name + Context.Processor.Counts).trimmed();
    // the report's lines are the block's; a line of another form is none of
    // its entries, as for a reader of the file
    for (const QString &Line : Record.ReportLines) {
        TResultEntry Entry;
        if (ReadResultEntry(Line, Entry))
            Block.Entries.append(Entry);
    }
    return Block;
}

TFallible<void> StoreRunRecord(const QString &DatabaseUrl, const TRunRecord &Record)
{
    return StoreBlocks(DatabaseUrl, {ResultBlockOf(Record)});
}
