#include "RunStore.h"

#include "ResultStore.h"

#include <QSet>

TRunProvenance ProvenanceOf(const TRunRecord &Record)
{
    const TRunContext &Context = Record.Context;
    TRunProvenance Provenance;
    Provenance.ToolVersion = Context.FullVersionText();
    Provenance.ToolBuild = Context.ProgramDigest;
    Provenance.Kernel = Context.Machine.Kernel;
    Provenance.Microcode = Context.Machine.Microcode;
    Provenance.Smt = Context.Machine.Smt;
    for (const TCandidateOutcome &Outcome : Record.Outcomes)
        if (!Outcome.CodeSha256.isEmpty())
            Provenance.CodeSha256.insert(Outcome.Name, Outcome.CodeSha256);
    return Provenance;
}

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
    // wall clock to the second, which says no zone), the machine as --machine
    // named it, else as the processor description names it without its
    // clock (as a reader of the file names it).
    const QTime Time = Context.Time.time();
    Block.RunTime = QDateTime(Context.Time.date(), QTime(Time.hour(), Time.minute(), Time.second()), Qt::UTC);
    Block.MachineName = Context.MachineNamed
        ? Context.MachineName
        : QString::fromStdString(Context.Processor.Name + Context.Processor.Counts).trimmed();
    Block.Fingerprint = Context.Fingerprint;
    Block.Provenance = ProvenanceOf(Record);
    // the report's lines are the block's; a line of another form is none of
    // its entries, as for a reader of the file.  What the lines cannot say,
    // the record does: which outcomes only their workers reported.
    QSet<QString> SelfReported;
    for (const TCandidateOutcome &Outcome : Record.Outcomes) {
        if (Outcome.SelfReported)
            SelfReported.insert(Outcome.Name);
    }
    for (const QString &Line : Record.ReportLines) {
        TResultEntry Entry;
        if (ReadResultEntry(Line, Entry)) {
            Entry.SelfReported = SelfReported.contains(Entry.Name);
            Block.Entries.append(Entry);
        }
    }
    return Block;
}

TFallible<void> StoreRunRecord(const QString &DatabaseUrl, const TRunRecord &Record)
{
    return StoreBlocks(DatabaseUrl, {ResultBlockOf(Record)});
}
