#include "ResultData.h"

#include "LayoutRecord.h"
#include "ResultRuns.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int LineOfOffset(const QByteArray &Bytes, qsizetype Offset)
{
    return int(Bytes.left(Offset).count('\n')) + 1;
}

// Where the bytes come from: up to Size bytes into Data, 0 at the end, -1
// on a fault (with the reason).
using TReadSome = std::function<qint64(char *Data, qint64 Size, QString &Error)>;

// Lines of a file in pieces of bounded size.  Lines end with LF or CR LF; a
// last line without an end is a line too.  A line longer than TextLineLimit
// is passed over up to its end and given as an empty, overlong line.
class TLineReader {
public:
    explicit TLineReader(TReadSome ReadSome) : ReadSome(std::move(ReadSome)) {}

    // The next line, valid until the next call; false at the end of the
    // bytes or at a fault (Error() then says which).
    bool Next(QByteArrayView &Line, bool &Overlong)
    {
        Overlong = false;
        for (;;) {
            const qsizetype End = Buffer.indexOf('\n', Scanned);
            if (End >= 0) {
                if (Skipping || End - Start > TextLineLimit) {
                    // the end of an overlong line
                    Skipping = false;
                    Start = Scanned = End + 1;
                    Overlong = true;
                    Line = QByteArrayView();
                    return true;
                }
                Line = QByteArrayView(Buffer.constData() + Start, End - Start);
                if (Line.endsWith('\r'))
                    Line.chop(1);
                Start = Scanned = End + 1;
                return true;
            }
            if (Buffer.size() - Start > TextLineLimit) {
                Skipping = true;
                Start = Scanned = Buffer.size();
            } else {
                Scanned = Buffer.size();
            }
            if (AtEnd) {
                if (Start >= Buffer.size() && !Skipping)
                    return false;
                Overlong = Skipping;
                Skipping = false;
                Line = Overlong ? QByteArrayView()
                                : QByteArrayView(Buffer.constData() + Start, Buffer.size() - Start);
                if (Line.endsWith('\r'))
                    Line.chop(1);
                Start = Scanned = Buffer.size();
                return true;
            }
            if (!Fill())
                return false;
        }
    }

    // The first byte other than white space or a byte order mark, looked
    // at without taking it; 0 when the first piece holds none.
    char FirstSignificant()
    {
        while (!AtEnd && Buffer.size() < TextLineLimit && Fill()) {
        }
        QByteArrayView Text(Buffer.constData(), Buffer.size());
        Text = Text.trimmed();
        if (Text.startsWith("\xEF\xBB\xBF"))
            Text = Text.sliced(3).trimmed();
        return Text.isEmpty() ? 0 : Text.front();
    }

    // Everything not read yet, for a reader that needs it whole; the
    // reader has nothing left after it.
    std::optional<QByteArray> Rest()
    {
        while (!AtEnd)
            if (!Fill())
                return std::nullopt;
        Buffer.remove(0, Start);
        Start = Scanned = 0;
        return std::exchange(Buffer, QByteArray());
    }

    const QString &Error() const { return Fault; }

private:
    // Appends the next piece; false at a fault.
    bool Fill()
    {
        if (Start > 0 && Start >= Buffer.size() / 2) {
            Buffer.remove(0, Start);
            Scanned -= Start;
            Start = 0;
        }
        constexpr qint64 Piece = 1 << 20;
        const qsizetype Old = Buffer.size();
        Buffer.resize(Old + Piece);
        const qint64 Read = ReadSome(Buffer.data() + Old, Piece, Fault);
        Buffer.resize(Old + std::max<qint64>(Read, 0));
        if (Read < 0)
            return false;
        AtEnd = Read == 0;
        return true;
    }

    TReadSome ReadSome;
    QByteArray Buffer;
    qsizetype Start = 0;     // the first byte not handed out
    qsizetype Scanned = 0;   // no line end before this
    bool AtEnd = false;
    bool Skipping = false;   // inside an overlong line
    QString Fault;
};

// The faults of one file: the first ProblemLimit one by one, then one count.
class TProblemCounter {
public:
    TProblemCounter(const QString &FileName, TResultReceiver &Receiver)
        : FileName(FileName), Receiver(Receiver)
    {
    }

    void Add(int Line, const QString &Message)
    {
        if (++Count <= ProblemLimit) {
            Receiver.Problem({FileName, Line, Message});
            return;
        }
        LastLine = Line;
    }

    // At the end of the file.
    void Finish()
    {
        if (Count > ProblemLimit)
            Receiver.Problem({FileName, LastLine,
                QStringLiteral("%1 more faults up to this line are not shown").arg(Count - ProblemLimit)});
    }

private:
    QString FileName;
    TResultReceiver &Receiver;
    int Count = 0;
    int LastLine = 0;
};

// A line quoted in a fault: long ones shortened, so that a fault of a huge
// line is not huge itself.
QString Quoted(const QString &Line)
{
    constexpr qsizetype Shown = 200;
    if (Line.size() <= Shown)
        return QStringLiteral("\"%1\"").arg(Line);
    return QStringLiteral("\"%1...\" (%2 characters)").arg(Line.left(Shown)).arg(Line.size());
}

const QString &AlignmentText(char Digit)
{
    static const std::array<QString, 16> Texts = [] {
        std::array<QString, 16> Made;
        for (int Index = 0; Index < 16; ++Index)
            Made[size_t(Index)] = QString(QLatin1Char("0123456789ABCDEF"[Index]));
        return Made;
    }();
    return Texts[size_t(Digit <= '9' ? Digit - '0' : Digit - 'A' + 10)];
}

class TTextReader {
public:
    TTextReader(const QString &FileName, TResultReceiver &Receiver, TProblemCounter &Problems)
        : FileName(FileName), Tag(ProcessorTagOfFileName(FileName)), Receiver(Receiver), Problems(Problems)
    {
    }

    void Read(TLineReader &Lines)
    {
        QByteArrayView Bytes;
        bool Overlong = false;
        int LineNumber = 0;
        while (Lines.Next(Bytes, Overlong)) {
            ++LineNumber;
            // Only a line of "[" ... "." can be a header: the rest is not
            // decoded twice.
            if (!Overlong && Bytes.startsWith('[') && Bytes.endsWith("\".")) {
                if (const std::optional<TRunHeader> Header = ReadRunHeader(DecodeLine(Bytes))) {
                    if (Open)
                        Truncated(LineNumber - 1);
                    Begin(*Header, LineNumber);
                    continue;
                }
            }
            switch (State) {
            case TState::BeforeFirst:
                if (Bytes.isEmpty() && !Overlong)
                    continue;
                Problem(LineNumber, QStringLiteral("not a result file: no block header"));
                return;
            case TState::BetweenBlocks:
                if (Bytes.isEmpty() && !Overlong)
                    continue;
                Problem(LineNumber, QStringLiteral("a line outside any block"));
                State = TState::Skipping;
                continue;
            case TState::Skipping:
                continue;
            case TState::MachineLine: {
                const std::optional<TMachineHeader> Machine =
                    Overlong ? std::nullopt : ReadMachineHeader(DecodeLine(Bytes));
                State = TState::Report;
                if (Machine) {
                    Pending.Os = Shared(Machine->Os);
                    Pending.Processor = Shared(Machine->Processor);
                }
                FillRunFacts(Pending);
                Receiver.BeginBlock(Pending);
                if (Machine)
                    continue;
                Problem(LineNumber, QStringLiteral("the machine line does not parse"));
                if (Bytes.isEmpty() && !Overlong)
                    Close();
                continue;
            }
            case TState::Report: {
                if (Bytes.isEmpty() && !Overlong) {
                    Close();
                    continue;
                }
                if (Overlong) {
                    Problem(LineNumber, QStringLiteral("a line longer than %1 MiB").arg(TextLineLimit >> 20));
                    continue;
                }
                TEntryParts Parts;
                switch (SplitResultEntry(Bytes, Parts)) {
                case TEntryReading::Entry:
                    AddEntry(Bytes, Parts);
                    break;
                case TEntryReading::NotAnEntry:
                    Problem(LineNumber, QStringLiteral("not a report line: %1").arg(Quoted(DecodeLine(Bytes))));
                    break;
                case TEntryReading::FigureOutOfRange:
                    Problem(LineNumber, QStringLiteral("the figure is beyond the 32-bit range (at most %1): %2")
                                            .arg(LargestFigure)
                                            .arg(Quoted(DecodeLine(Bytes))));
                    break;
                }
                continue;
            }
            }
        }
        if (!Lines.Error().isEmpty()) {
            // what was read before the fault still counts, but only to be shown
            if (Open) {
                Receiver.BlockCutShort();
                Close();
            }
            Problems.Add(0, QStringLiteral("cannot read: %1").arg(Lines.Error()));
        } else if (Open) {
            Truncated(LineNumber);
        } else if (State == TState::BeforeFirst) {
            Problem(LineNumber > 0 ? LineNumber : 1, QStringLiteral("not a result file: no block header"));
        }
    }

private:
    enum class TState { BeforeFirst, MachineLine, Report, BetweenBlocks, Skipping };

    void Begin(const TRunHeader &Header, int LineNumber)
    {
        Pending = TResultBlock();
        Pending.FileName = FileName;
        Pending.Index = ++Count;
        Pending.Line = LineNumber;
        Pending.Kind = Header.Validation ? TBlockKind::Validation : TBlockKind::Benchmark;
        Pending.Date = Header.Date;
        Pending.ProcessorTag = Tag;
        // the floor figures have a result file of their own
        if (Pending.Kind == TBlockKind::Benchmark && IsFloorResultFile(FileName))
            Pending.FigureName = QStringLiteral("floor");
        Open = true;
        State = TState::MachineLine;
    }

    // Every line of a file names one of a few candidates: each name's text
    // is made once and shared by its entries, so that an entry takes no
    // room of its own for it.
    void AddEntry(QByteArrayView Bytes, const TEntryParts &Parts)
    {
        const QByteArrayView Name = Bytes.first(Parts.NameLength);
        auto Found = Names.constFind(QByteArray::fromRawData(Name.data(), Name.size()));
        if (Found == Names.cend())
            Found = Names.insert(Name.toByteArray(), DecodeLine(Name));
        TResultEntry Entry;
        Entry.Name = *Found;
        Entry.Alignment = AlignmentText(Parts.Alignment);
        Entry.Outcome = Parts.Outcome;
        Entry.Value = Parts.Figure;
        Receiver.AddEntry(Entry);
    }

    // The processor and OS texts repeat from block to block.
    QString Shared(const QString &Text)
    {
        auto Found = Texts.constFind(Text);
        if (Found == Texts.cend())
            Found = Texts.insert(Text, Text);
        return *Found;
    }

    // What a truncated block holds is still shown; the message says it is
    // incomplete.
    void Truncated(int LineNumber)
    {
        // a header right after a header: the block has no machine line
        if (State == TState::MachineLine) {
            FillRunFacts(Pending);
            Receiver.BeginBlock(Pending);
        }
        Problem(LineNumber, QStringLiteral("truncated block: the block begun on line %1 has no "
                                           "closing empty line")
                                .arg(Pending.Line));
        Receiver.BlockCutShort();
        Close();
    }

    void Close()
    {
        Receiver.EndBlock();
        Open = false;
        State = TState::BetweenBlocks;
    }

    void Problem(int LineNumber, const QString &Message) { Problems.Add(LineNumber, Message); }

    QString FileName;
    QString Tag;
    TResultReceiver &Receiver;
    TProblemCounter &Problems;
    TResultBlock Pending;   // the header of the block begun last
    QHash<QByteArray, QString> Names;
    QHash<QString, QString> Texts;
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

// The writer's figures are 32-bit integers.
bool IsFigure(double Figure)
{
    return Figure >= double(-LargestFigure - 1) && Figure <= double(LargestFigure);
}

void ReadEntryOrigin(const QJsonObject &Item, TResultEntry &Entry)
{
    const QJsonValue Placement = Item.value(QLatin1String("tarvesk_placement"));
    if (Placement.isDouble())
        Entry.Placement = Placement.toInt(-1);
    const QString Code = Item.value(QLatin1String("tarvesk_code_sha256")).toString();
    if (!Code.isEmpty())
        Entry.CodeSha256 = Code;
    // kept as the writer wrote it, when it is a layout at all
    const QJsonValue Layout = Item.value(QLatin1String("tarvesk_layout"));
    if (Layout.isObject() && LayoutFromJson(Layout.toObject()))
        Entry.Layout = QString::fromUtf8(QJsonDocument(Layout.toObject()).toJson(QJsonDocument::Compact));
    // a validation's mark, or a benchmark's (Google Benchmark's own fields
    // have no prefix)
    Entry.SelfReported = Item.value(QLatin1String("self_reported")).toBool()
        || Item.value(QLatin1String("tarvesk_self_reported")).toBool();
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
        ReadEntryOrigin(Item, Entry);
        Block.Entries.append(Entry);
    }
}

// A JSON file's block without its entries, from its context: run time and
// machine once, the machine as tarvesk_machine names it where the file
// has it.
TResultBlock JsonBlockHeader(const QJsonObject &Context, const QString &FileName, TBlockKind Kind)
{
    TResultBlock Block;
    Block.FileName = FileName;
    Block.Index = 1;
    Block.Line = 1;
    Block.Kind = Kind;
    Block.Date = Context.value(QLatin1String("date")).toString();
    Block.Processor = Context.value(QLatin1String("tarvesk_processor")).toString();
    Block.ProcessorTag = Context.value(QLatin1String("tarvesk_processor_tag")).toString();
    if (Block.ProcessorTag.isEmpty())
        Block.ProcessorTag = Context.value(QLatin1String("host_name")).toString();
    Block.Os = Context.value(QLatin1String("tarvesk_os")).toString();
    const QJsonObject Identity = Context.value(QLatin1String("tarvesk_machine")).toObject();
    Block.Fingerprint = Identity.value(QLatin1String("fingerprint")).toString();
    const QString Figure = Context.value(QLatin1String("tarvesk_figure")).toString();
    if (!Figure.isEmpty())
        Block.FigureName = Figure;
    FillRunFacts(Block);
    const QString Machine = Identity.value(QLatin1String("name")).toString().trimmed();
    if (!Machine.isEmpty())
        Block.MachineName = Machine;
    Block.Provenance.ToolVersion = Context.value(QLatin1String("tarvesk_version")).toString();
    Block.Provenance.ToolBuild = Context.value(QLatin1String("tarvesk_build")).toString();
    Block.Provenance.Kernel = Identity.value(QLatin1String("kernel")).toString();
    Block.Provenance.Microcode = Identity.value(QLatin1String("microcode")).toString();
    Block.Provenance.Smt = Identity.value(QLatin1String("smt")).toString();
    return Block;
}

// Each entry's code, where the file names it, in the block's provenance.
void CollectCode(TResultBlock &Block)
{
    for (const TResultEntry &Entry : Block.Entries)
        if (!Entry.CodeSha256.isEmpty())
            Block.Provenance.CodeSha256.insert(Entry.Name, Entry.CodeSha256);
}

// The validations of a JSON file into Block, each candidate's outcome.
void ReadJsonValidations(const QByteArray &Bytes, const QString &FileName, const QJsonObject &Root,
                         TResultBlock &Block, TReadResult &Result)
{
    const QJsonArray Items = Root.value(QLatin1String("validations")).toArray();
    const QList<int> Lines = ElementLines(Bytes, "validations");
    auto LineOf = [&](qsizetype Index) { return Index < Lines.size() ? Lines[Index] : 1; };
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
}

// The benchmarks of a JSON file into Block, one entry per candidate.
void ReadJsonBenchmarks(const QByteArray &Bytes, const QString &FileName, const QJsonObject &Root,
                        TResultBlock &Block, TReadResult &Result)
{
    const QJsonArray Items = Root.value(QLatin1String("benchmarks")).toArray();
    const QList<int> Lines = ElementLines(Bytes, "benchmarks");
    auto LineOf = [&](qsizetype Index) { return Index < Lines.size() ? Lines[Index] : 1; };

    // Per candidate, in the order run: the aggregate the report used, the
    // smallest repetition where no aggregate is there, or its failure.
    struct TCandidate {
        QString Name, Alignment;
        bool Failed = false;
        std::optional<double> Aggregate, Iteration, SlowestIteration;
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
        if (!Failed && !IsFigure(FigureOfMilliseconds(Time.toDouble()
                * MillisecondsPer(Item.value(QLatin1String("time_unit")).toString())))) {
            Result.Problems.append({FileName, LineOf(I),
                QStringLiteral("the time gives a figure beyond the 32-bit range")});
            continue;
        }
        if (!IndexOf.contains(Name)) {
            IndexOf.insert(Name, Candidates.size());
            Candidates.append({Name, {}, false, {}, {}, {}, {}});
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
        } else {
            if (!Candidate.Iteration || Milliseconds < *Candidate.Iteration)
                Candidate.Iteration = Milliseconds;
            if (!Candidate.SlowestIteration || Milliseconds > *Candidate.SlowestIteration)
                Candidate.SlowestIteration = Milliseconds;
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
            if (Candidate.Iteration && *Candidate.Iteration > 0)
                Entry.RepetitionSpread = (*Candidate.SlowestIteration / *Candidate.Iteration - 1) * 100;
        }
        Block.Entries.append(Entry);
    }
    ReadFailures(Bytes, FileName, Root, Block, TResultEntry::FailedRun, Result);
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
    // a comparison's file holds no block: its rounds are no run of the kernel
    if (Root.value(QLatin1String("tarvesk_comparison")).isObject()) {
        QString Why;
        if (std::optional<TStoredComparison> Comparison = ReadComparisonDocument(Bytes, FileName, &Why))
            Result.Comparisons.append(*Comparison);
        else
            Result.Problems.append({FileName, 1, Why});
        return;
    }
    const bool IsBenchmark = Root.value(QLatin1String("benchmarks")).isArray();
    const bool IsValidation = Root.value(QLatin1String("validations")).isArray();
    if (!Root.value(QLatin1String("context")).isObject() || IsBenchmark == IsValidation) {
        Result.Problems.append({FileName, 1,
            QStringLiteral("not a result file: no context with benchmarks or validations")});
        return;
    }
    TResultBlock Block = JsonBlockHeader(Root.value(QLatin1String("context")).toObject(), FileName,
                                         IsBenchmark ? TBlockKind::Benchmark : TBlockKind::Validation);
    if (IsValidation)
        ReadJsonValidations(Bytes, FileName, Root, Block, Result);
    else
        ReadJsonBenchmarks(Bytes, FileName, Root, Block, Result);
    CollectCode(Block);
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

void TBlockReceiver::BeginBlock(const TResultBlock &Header)
{
    Current = Header;
}

void TBlockReceiver::AddEntry(const TResultEntry &Entry)
{
    Current.Entries.append(Entry);
}

void TBlockReceiver::BlockCutShort()
{
    Current.Complete = false;
}

void TBlockReceiver::EndBlock()
{
    // a list grown by appending holds up to twice its entries
    Current.Entries.squeeze();
    Block(std::move(Current));
    Current = TResultBlock();
}

void SendBlocks(const QList<TResultBlock> &Blocks, TResultReceiver &Receiver)
{
    for (const TResultBlock &Block : Blocks) {
        TResultBlock Header = Block;
        Header.Entries.clear();
        Receiver.BeginBlock(Header);
        for (const TResultEntry &Entry : Block.Entries)
            Receiver.AddEntry(Entry);
        Receiver.EndBlock();
    }
}

QString DecodeLine(QByteArrayView Bytes)
{
    // the common case, plain ASCII, needs no decoder
    if (std::all_of(Bytes.begin(), Bytes.end(), [](char Byte) { return uchar(Byte) < 0x80; }))
        return QString::fromLatin1(Bytes.data(), Bytes.size());
    QStringDecoder Decoder(QStringDecoder::Utf8);
    const QString Text = Decoder(Bytes);
    if (!Decoder.hasError())
        return Text;
    return QString::fromLatin1(Bytes.data(), Bytes.size());
}

namespace {

// Reads what Lines gives, as JSON or as text; Size is the whole size when
// known beforehand (a file's), else -1.
void ReadLines(TLineReader &Lines, qint64 Size, const QString &FileName, TResultReceiver &Receiver)
{
    TProblemCounter Problems(FileName, Receiver);
    if (Lines.FirstSignificant() != '{') {
        TTextReader(FileName, Receiver, Problems).Read(Lines);
        Problems.Finish();
        return;
    }
    if (Size > JsonFileLimit) {
        Problems.Add(0, QStringLiteral("a JSON file larger than %1 MiB is not read: JSON is parsed whole")
                            .arg(JsonFileLimit >> 20));
        return;
    }
    const std::optional<QByteArray> Bytes = Lines.Rest();
    if (!Bytes) {
        Problems.Add(0, QStringLiteral("cannot read: %1").arg(Lines.Error()));
        return;
    }
    TReadResult Result;
    ReadJson(*Bytes, FileName, Result);
    for (const TReadProblem &Problem : Result.Problems)
        Problems.Add(Problem.Line, Problem.Message);
    Problems.Finish();
    SendBlocks(Result.Blocks, Receiver);
    for (const TStoredComparison &Comparison : Result.Comparisons)
        Receiver.Comparison(Comparison);
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file's descriptor when it is a regular file, else -1 with the reason.
// It is opened without waiting: opening a FIFO for reading would wait for a
// writer, a terminal or device could do anything; only then is it looked at.
int OpenRegularFile(const QString &FileName, qint64 &Size, QString &Error)
{
    const int Fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) {
        Error = QStringLiteral("cannot open: %1").arg(SystemError());
        return -1;
    }
    struct stat Status;
    if (::fstat(Fd, &Status) != 0) {
        Error = QStringLiteral("cannot open: %1").arg(SystemError());
    } else if (!S_ISREG(Status.st_mode)) {
        Error = QStringLiteral("not a regular file");
    } else {
        // reads of a regular file never wait; the flag was for the open
        ::fcntl(Fd, F_SETFL, ::fcntl(Fd, F_GETFL) & ~O_NONBLOCK);
        Size = Status.st_size;
        return Fd;
    }
    ::close(Fd);
    return -1;
}

} // namespace

void ReadResultBytes(const QByteArray &Bytes, const QString &FileName, TResultReceiver &Receiver)
{
    qsizetype Given = 0;
    TLineReader Lines([&](char *Data, qint64 Size, QString &) {
        const qint64 Count = std::min<qint64>(Size, Bytes.size() - Given);
        std::memcpy(Data, Bytes.constData() + Given, size_t(Count));
        Given += qsizetype(Count);
        return Count;
    });
    ReadLines(Lines, Bytes.size(), FileName, Receiver);
}

void ReadResultFile(const QString &FileName, TResultReceiver &Receiver)
{
    qint64 Size = 0;
    QString Error;
    const int Fd = OpenRegularFile(FileName, Size, Error);
    if (Fd < 0) {
        Receiver.Problem({FileName, 0, Error});
        return;
    }
    TLineReader Lines([Fd](char *Data, qint64 Count, QString &Error) -> qint64 {
        for (;;) {
            const ssize_t Read = ::read(Fd, Data, size_t(Count));
            if (Read >= 0)
                return Read;
            if (errno == EINTR)
                continue;
            Error = SystemError();
            return -1;
        }
    });
    ReadLines(Lines, Size, FileName, Receiver);
    ::close(Fd);
}

void TResultCollector::Problem(const TReadProblem &Problem)
{
    Result.Problems.append(Problem);
}

void TResultCollector::Comparison(const TStoredComparison &Comparison)
{
    Result.Comparisons.append(Comparison);
}

void TResultCollector::Block(TResultBlock &&Block)
{
    Result.Blocks.append(std::move(Block));
}

TReadResult ReadResultBytes(const QByteArray &Bytes, const QString &FileName)
{
    TResultCollector Collector;
    ReadResultBytes(Bytes, FileName, Collector);
    return std::move(Collector.Result);
}

TReadResult ReadResultFile(const QString &FileName)
{
    TResultCollector Collector;
    ReadResultFile(FileName, Collector);
    return std::move(Collector.Result);
}
