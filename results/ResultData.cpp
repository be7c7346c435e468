#include "ResultData.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace {

// Lines end with LF or CR LF; a last line without an end is a line too.
QList<QByteArray> SplitLines(const QByteArray &Bytes)
{
    QList<QByteArray> Lines = Bytes.split('\n');
    if (!Lines.isEmpty() && Lines.back().isEmpty())
        Lines.removeLast();
    for (QByteArray &Line : Lines)
        if (Line.endsWith('\r'))
            Line.chop(1);
    return Lines;
}

int LineOfOffset(const QByteArray &Bytes, qsizetype Offset)
{
    return int(Bytes.left(Offset).count('\n')) + 1;
}

class TTextReader {
public:
    TTextReader(const QString &FileName, TReadResult &Result)
        : FileName(FileName), Tag(ProcessorTagOfFileName(FileName)), Result(Result)
    {
    }

    void Read(const QByteArray &Bytes)
    {
        const QList<QByteArray> Lines = SplitLines(Bytes);
        int LineNumber = 0;
        for (const QByteArray &Bytes : Lines) {
            ++LineNumber;
            const QString Line = DecodeLine(Bytes);
            const QRegularExpressionMatch Header = RunHeaderPattern().match(Line);
            if (Header.hasMatch()) {
                if (Open)
                    Truncated(LineNumber - 1);
                Begin(Header, LineNumber);
                continue;
            }
            switch (State) {
            case TState::BeforeFirst:
                if (Line.isEmpty())
                    continue;
                Problem(LineNumber, QStringLiteral("not a result file: no block header"));
                return;
            case TState::BetweenBlocks:
                if (Line.isEmpty())
                    continue;
                Problem(LineNumber, QStringLiteral("a line outside any block"));
                State = TState::Skipping;
                continue;
            case TState::Skipping:
                continue;
            case TState::MachineLine: {
                const QRegularExpressionMatch Machine = MachineHeaderPattern().match(Line);
                State = TState::Report;
                if (Machine.hasMatch()) {
                    Block().Os = Machine.captured(1);
                    Block().Processor = Machine.captured(2);
                    continue;
                }
                Problem(LineNumber, QStringLiteral("the machine line does not parse"));
                if (Line.isEmpty())
                    Close();
                continue;
            }
            case TState::Report: {
                if (Line.isEmpty()) {
                    Close();
                    continue;
                }
                TResultEntry Entry;
                if (ReadResultEntry(Line, Entry))
                    Block().Entries.append(Entry);
                else
                    Problem(LineNumber, QStringLiteral("not a report line: \"%1\"").arg(Line));
                continue;
            }
            }
        }
        if (Open)
            Truncated(LineNumber);
        else if (State == TState::BeforeFirst)
            Problem(LineNumber > 0 ? LineNumber : 1,
                QStringLiteral("not a result file: no block header"));
    }

private:
    enum class TState { BeforeFirst, MachineLine, Report, BetweenBlocks, Skipping };

    void Begin(const QRegularExpressionMatch &Header, int LineNumber)
    {
        TResultBlock New;
        New.FileName = FileName;
        New.Index = ++Count;
        New.Line = LineNumber;
        New.Kind = Header.captured(3) == QLatin1String("validation") ? TBlockKind::Validation
                                                                    : TBlockKind::Benchmark;
        New.Date = Header.captured(1);
        New.ProcessorTag = Tag;
        // the floor figures have a result file of their own
        if (New.Kind == TBlockKind::Benchmark && IsFloorResultFile(FileName))
            New.FigureName = QStringLiteral("floor");
        Result.Blocks.append(New);
        Open = true;
        State = TState::MachineLine;
    }

    // What a truncated block holds is still shown; the message says it is
    // incomplete.
    void Truncated(int LineNumber)
    {
        Problem(LineNumber, QStringLiteral("truncated block: the block begun on line %1 has no "
                                           "closing empty line")
                                .arg(Block().Line));
        Close();
    }

    void Close()
    {
        Open = false;
        State = TState::BetweenBlocks;
    }

    TResultBlock &Block() { return Result.Blocks.back(); }

    void Problem(int LineNumber, const QString &Message)
    {
        Result.Problems.append({FileName, LineNumber, Message});
    }

    QString FileName;
    QString Tag;
    TReadResult &Result;
    TState State = TState::BeforeFirst;
    bool Open = false;
    int Count = 0;
};

// The line each element of the top-level array Key begins on.  The JSON
// reader gives no positions, and a fault in one entry has to be shown where
// the entry is.
QList<int> ElementLines(const QByteArray &Bytes, const QByteArray &Key)
{
    QList<int> Lines;
    int Depth = 0;
    int Line = 1;
    bool InArray = false;
    QByteArray LastKey;
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
        const char C = Bytes[I];
        if (C == '\n') {
            ++Line;
        } else if (C == '"') {
            const qsizetype Start = I + 1;
            for (++I; I < Bytes.size() && Bytes[I] != '"'; ++I)
                if (Bytes[I] == '\\')
                    ++I;
            if (Depth == 1)
                LastKey = Bytes.mid(Start, I - Start);
        } else if (C == '{' || C == '[') {
            if (Depth == 2 && InArray)
                Lines.append(Line);
            ++Depth;
            if (Depth == 2 && C == '[' && LastKey == Key)
                InArray = true;
        } else if (C == '}' || C == ']') {
            --Depth;
            if (Depth == 1)
                InArray = false;
        }
    }
    return Lines;
}

double MillisecondsPer(const QString &Unit)
{
    if (Unit == QLatin1String("ns"))
        return 1e-6;
    if (Unit == QLatin1String("us"))
        return 1e-3;
    if (Unit == QLatin1String("s"))
        return 1e3;
    return 1.0;
}

// The figures are half the milliseconds, rounded half to even like the
// runtime figure of the window.
double FigureOfMilliseconds(double Milliseconds)
{
    return std::nearbyint(Milliseconds / 2.0);
}

void ReadEntryOrigin(const QJsonObject &Item, TResultEntry &Entry)
{
    const QJsonValue Placement = Item.value(QLatin1String("tarvesk_placement"));
    if (Placement.isDouble())
        Entry.Placement = Placement.toInt(-1);
    const QString Code = Item.value(QLatin1String("tarvesk_code_sha256")).toString();
    if (!Code.isEmpty())
        Entry.CodeSha256 = Code;
}

// A failure carries no time, so it stands in a list of its own; it is the
// candidate's outcome all the same, after the figures as the sorted report
// puts them.
void ReadFailures(const QByteArray &Bytes, const QString &FileName, const QJsonObject &Root, TResultBlock &Block,
                  TResultEntry::TOutcome Outcome, TReadResult &Result)
{
    const QJsonArray Failures = Root.value(QLatin1String("tarvesk_failures")).toArray();
    const QList<int> FailureLines = ElementLines(Bytes, "tarvesk_failures");
    for (qsizetype I = 0; I < Failures.size(); ++I) {
        const QJsonObject Item = Failures[I].toObject();
        const QString Name = Item.value(QLatin1String("name")).toString();
        if (Name.isEmpty()) {
            Result.Problems.append({FileName, I < FailureLines.size() ? FailureLines[I] : 1,
                QStringLiteral("a failure without name")});
            continue;
        }
        TResultEntry Entry{Name, Item.value(QLatin1String("alignment")).toString(), Outcome, 0};
        const QJsonValue Placement = Item.value(QLatin1String("placement"));
        if (Placement.isDouble())
            Entry.Placement = Placement.toInt(-1);
        Entry.Error = Item.value(QLatin1String("error")).toString();
        Block.Entries.append(Entry);
    }
}

void ReadJson(const QByteArray &Bytes, const QString &FileName, TReadResult &Result)
{
    QJsonParseError Error;
    const QJsonDocument Document = QJsonDocument::fromJson(Bytes, &Error);
    if (Error.error != QJsonParseError::NoError) {
        Result.Problems.append({FileName, LineOfOffset(Bytes, Error.offset),
            QStringLiteral("not a result file: %1").arg(Error.errorString())});
        return;
    }
    const QJsonObject Root = Document.object();
    const bool IsBenchmark = Root.value(QLatin1String("benchmarks")).isArray();
    const bool IsValidation = Root.value(QLatin1String("validations")).isArray();
    if (!Root.value(QLatin1String("context")).isObject() || IsBenchmark == IsValidation) {
        Result.Problems.append({FileName, 1,
            QStringLiteral("not a result file: no context with benchmarks or validations")});
        return;
    }
    const QJsonObject Context = Root.value(QLatin1String("context")).toObject();
    TResultBlock Block;
    Block.FileName = FileName;
    Block.Index = 1;
    Block.Line = 1;
    Block.Kind = IsBenchmark ? TBlockKind::Benchmark : TBlockKind::Validation;
    Block.Date = Context.value(QLatin1String("date")).toString();
    Block.Processor = Context.value(QLatin1String("tarvesk_processor")).toString();
    Block.ProcessorTag = Context.value(QLatin1String("tarvesk_processor_tag")).toString();
    if (Block.ProcessorTag.isEmpty())
        Block.ProcessorTag = Context.value(QLatin1String("host_name")).toString();
    Block.Os = Context.value(QLatin1String("tarvesk_os")).toString();
    const QString Figure = Context.value(QLatin1String("tarvesk_figure")).toString();
    if (!Figure.isEmpty())
        Block.FigureName = Figure;

    const QByteArray Key = IsBenchmark ? "benchmarks" : "validations";
    const QJsonArray Items = Root.value(QLatin1String(Key)).toArray();
    const QList<int> Lines = ElementLines(Bytes, Key);
    auto LineOf = [&](qsizetype Index) { return Index < Lines.size() ? Lines[Index] : 1; };

    if (IsValidation) {
        for (qsizetype I = 0; I < Items.size(); ++I) {
            const QJsonObject Item = Items[I].toObject();
            const QString Name = Item.value(QLatin1String("name")).toString();
            const QJsonValue Passed = Item.value(QLatin1String("passed"));
            if (Name.isEmpty() || !Passed.isBool()) {
                Result.Problems.append({FileName, LineOf(I),
                    QStringLiteral("a validation without name or outcome")});
                continue;
            }
            TResultEntry Entry{Name, Item.value(QLatin1String("alignment")).toString(),
                Passed.toBool() ? TResultEntry::Passed : TResultEntry::Failed, 0};
            ReadEntryOrigin(Item, Entry);
            Block.Entries.append(Entry);
        }
        ReadFailures(Bytes, FileName, Root, Block, TResultEntry::Failed, Result);
        Result.Blocks.append(Block);
        return;
    }

    // Per candidate, in the order run: the aggregate the report used, the
    // smallest repetition where no aggregate is there, or its failure.
    struct TCandidate {
        QString Name, Alignment;
        bool Failed = false;
        std::optional<double> Aggregate, Iteration;
        TResultEntry Origin;
    };
    QList<TCandidate> Candidates;
    QHash<QString, qsizetype> IndexOf;
    const QString Wanted = Block.FigureName == QLatin1String("floor") ? QStringLiteral("floor")
                                                                        : QStringLiteral("min");
    for (qsizetype I = 0; I < Items.size(); ++I) {
        const QJsonObject Item = Items[I].toObject();
        QString Name = Item.value(QLatin1String("run_name")).toString();
        if (Name.isEmpty())
            Name = Item.value(QLatin1String("name")).toString();
        const bool Failed = Item.value(QLatin1String("error_occurred")).toBool();
        const QJsonValue Time = Item.value(QLatin1String("real_time"));
        if (Name.isEmpty() || (!Failed && !Time.isDouble())) {
            Result.Problems.append({FileName, LineOf(I),
                QStringLiteral("a benchmark entry without name or time")});
            continue;
        }
        if (!IndexOf.contains(Name)) {
            IndexOf.insert(Name, Candidates.size());
            Candidates.append({Name, {}, false, {}, {}, {}});
        }
        TCandidate &Candidate = Candidates[IndexOf.value(Name)];
        const QString Alignment = Item.value(QLatin1String("tarvesk_alignment")).toString();
        if (!Alignment.isEmpty())
            Candidate.Alignment = Alignment;
        ReadEntryOrigin(Item, Candidate.Origin);
        if (Failed) {
            Candidate.Failed = true;
            continue;
        }
        const double Milliseconds = Time.toDouble()
            * MillisecondsPer(Item.value(QLatin1String("time_unit")).toString());
        if (Item.value(QLatin1String("run_type")).toString() == QLatin1String("aggregate")) {
            if (Item.value(QLatin1String("aggregate_name")).toString() == Wanted)
                Candidate.Aggregate = Milliseconds;
        } else if (!Candidate.Iteration || Milliseconds < *Candidate.Iteration) {
            Candidate.Iteration = Milliseconds;
        }
    }
    for (const TCandidate &Candidate : Candidates) {
        const std::optional<double> Milliseconds =
            Candidate.Aggregate ? Candidate.Aggregate : Candidate.Iteration;
        TResultEntry Entry = Candidate.Origin;
        Entry.Name = Candidate.Name;
        Entry.Alignment = Candidate.Alignment;
        if (Candidate.Failed || !Milliseconds) {
            Entry.Outcome = TResultEntry::FailedRun;
        } else {
            Entry.Outcome = TResultEntry::Figure;
            Entry.Value = FigureOfMilliseconds(*Milliseconds);
        }
        Block.Entries.append(Entry);
    }
    ReadFailures(Bytes, FileName, Root, Block, TResultEntry::FailedRun, Result);
    Result.Blocks.append(Block);
}

} // namespace

QString TResultBlock::Machine() const
{
    if (!Processor.isEmpty())
        return Processor;
    if (!ProcessorTag.isEmpty())
        return ProcessorTag;
    return QFileInfo(FileName).fileName();
}

QString TReadProblem::Text() const
{
    if (Line > 0)
        return QStringLiteral("%1:%2: %3").arg(FileName).arg(Line).arg(Message);
    return QStringLiteral("%1: %2").arg(FileName, Message);
}

QString DecodeLine(const QByteArray &Bytes)
{
    QStringDecoder Decoder(QStringDecoder::Utf8);
    const QString Text = Decoder(Bytes);
    if (!Decoder.hasError())
        return Text;
    return QString::fromLatin1(Bytes);
}

TReadResult ReadResultBytes(const QByteArray &Bytes, const QString &FileName)
{
    TReadResult Result;
    QByteArray Start = Bytes.trimmed();
    if (Start.startsWith("\xEF\xBB\xBF"))
        Start = Start.mid(3).trimmed();
    if (Start.startsWith('{'))
        ReadJson(Bytes, FileName, Result);
    else
        TTextReader(FileName, Result).Read(Bytes);
    return Result;
}

TReadResult ReadResultFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        TReadResult Result;
        Result.Problems.append({FileName, 0, QStringLiteral("cannot open: %1").arg(File.errorString())});
        return Result;
    }
    return ReadResultBytes(File.readAll(), FileName);
}
