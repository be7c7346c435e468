// tarvesk-results: compares result files collected from several machines,
// directly or through the results store.  Results go to standard output,
// faults in the files and of the store to standard error; the exit code is
// 1 when a file had a fault or the store failed, and 2 for a bad argument.
#include "Error.h"
#include "ResultFile.h"
#include "ResultFormat.h"
#include "ResultChanges.h"
#include "ResultChart.h"
#include "ResultData.h"
#include "ResultPage.h"
#include "ResultStore.h"
#include "ResultTable.h"
#include "StoreHistory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <variant>

namespace {

const char Usage[] =
    "Usage: tarvesk-results [table] [--relative] [--format markdown|csv|json] SOURCE\n"
    "       tarvesk-results summary SOURCE\n"
    "       tarvesk-results chart --output FILE.png|FILE.svg [--size WxH] SOURCE\n"
    "       tarvesk-results html --output FILE.html [--threshold P] [--p-value P] SOURCE\n"
    "       tarvesk-results changes [--fail] [--threshold P] [--p-value P] [SOURCE]\n"
    "       tarvesk-results import [--db STORE] FILES...\n"
    "       tarvesk-results mark [--db STORE] --machine NAME --date DATE TEXT\n"
    "       tarvesk-results migrate [--db STORE]\n"
    "Compares result files of the Tarvesk B & V Tool from several machines.\n"
    "\n"
    "SOURCE is FILES... or --db STORE, and any of the filters below.  FILES are\n"
    "validation and benchmark result files (the text files that Validate All\n"
    "and Benchmark All append to) and JSON files written with --json, in any\n"
    "mix; every block of every file is one column or chart.  A store holds the\n"
    "blocks of every file imported into it, each block once, and gives them in\n"
    "the order of their dates.\n"
    "\n"
    "  table      one row per candidate, one column per block (the default)\n"
    "  summary    per block: machine, fastest implementation, largest\n"
    "             alignment spread, failures\n"
    "  chart      a bar chart of every benchmark block, one below the other\n"
    "             (at most 40 in one picture: choose with the filters)\n"
    "  html       one self-contained page: the changes found, the latest run\n"
    "             of every machine side by side, per implementation a trend\n"
    "             over time with a line per machine, its noise band and its\n"
    "             changes, and per machine the latest benchmark block's table\n"
    "             and chart, the placement sensitivity, the marks and the\n"
    "             validation outcomes, and every comparison (--compare) as a\n"
    "             table with its intervals drawn; a box filters it by name\n"
    "  changes    per machine, figure and implementation, the change points of\n"
    "             its best figure over the runs: each with the figure before\n"
    "             and after, the relative change with its 95 % interval, the\n"
    "             p-value, whether later runs confirmed it and whether it lies\n"
    "             at a mark of the machine (without FILES it reads the store);\n"
    "             the same of each compared candidate's ratio to its baseline\n"
    "             over the comparisons (--compare) of a machine\n"
    "  import     adds the blocks of FILES that the store does not hold yet,\n"
    "             and the comparisons of the --compare JSON files among them\n"
    "  mark       records in the store that the machine NAME changed at DATE\n"
    "             (a new kernel, another host): changes there are the\n"
    "             machine's, not the code's.  A change of a machine's\n"
    "             fingerprint or OS from one run to the next is such a mark\n"
    "             by itself\n"
    "  migrate    opens the store, making its schema or bringing an older one\n"
    "             to this program's version (which needs the store's owner),\n"
    "             and says the version\n"
    "\n"
    "  --db STORE         the store: an SQLite file (import and changes use\n"
    "                     tarvesk-results.db in the current folder without it),\n"
    "                     or postgresql://user@host:port/name; the password is\n"
    "                     never part of it: libpq takes it from PGPASSWORD or\n"
    "                     ~/.pgpass\n"
    "  --machine TEXT     only blocks whose machine or processor tag holds TEXT\n"
    "  --candidate REGEX  only candidates whose name matches REGEX\n"
    "  --since DATE       only blocks of DATE (2026-12-22) or later\n"
    "  --last N           only the latest N blocks\n"
    "  --relative         each figure as its ratio to the block's fastest\n"
    "  --format FORMAT    markdown (default), csv or json\n"
    "  --output FILE      the chart's file, .png or .svg, or the page's file\n"
    "  --size WxH         the chart's size in pixels (default 1000x700 per block)\n"
    "  --fail             changes: exit code 1 when a change of the code is\n"
    "                     larger than the threshold (a change at a mark is\n"
    "                     the machine's and does not count)\n"
    "  --threshold P      the smallest change in per cent that --fail counts\n"
    "                     (default 0.5)\n"
    "  --p-value P        how sure a change must be: a series of noise alone\n"
    "                     shows one with at most this probability (default\n"
    "                     0.01); each series' noise comes from its own runs,\n"
    "                     so a noisy series needs a larger change\n"
    "  --machine NAME     mark: the machine, by its name or processor tag or a\n"
    "                     part of them that only it holds\n"
    "  --date DATE        mark: when the machine changed (2026-12-22 or\n"
    "                     2026-12-22T14:00:00Z); runs from then on are after it\n"
    "  --help             display this help and exit\n"
    "\n"
    "A fault in a file (not a result file, a truncated block, a line that does\n"
    "not parse, a file that is no regular file, a JSON file over 128 MiB) is\n"
    "reported on standard error with the file and line; the rest is still\n"
    "read, imported and printed, and the exit code is 1.  A store that\n"
    "cannot be opened or written gives exit code 1 too, a bad argument exit\n"
    "code 2.\n";

// Converts to UTF-8 whatever the locale is, and writes by length, not up to a zero byte. No line
// end is added, so callers put their own "\n" into Text.
void Print(FILE *Stream, const QString &Text)
{
    const QByteArray Bytes = Text.toUtf8();
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Stream);
}

// Hands back the exit code, so that Run can report and leave in one statement: return
// BadArgument(...).
int BadArgument(const QString &Message)
{
    Print(stderr, QStringLiteral("tarvesk-results: %1\nTry 'tarvesk-results --help'.\n").arg(Message));
    return 2;
}

// Whether the chart's or the page's file may be written.  The failure says
// why not: it is one of the files read, the store or its journal, a result
// file or a store by its name or its bytes, the lock or a temporary file of
// one of them, or no regular file (after its links).
TFallible<void> CheckOutputAllowed(const QString &Output, const QStringList &Inputs,
                                   const std::optional<TStoreLocation> &Store)
{
    QList<TKeptFile> Kept;
    for (const QString &File : Inputs)
        Kept.append({File, QStringLiteral("an input file")});
    if (Store && Store->Kind == TStoreLocation::SQLite) {
        for (const char *Suffix : {"", "-wal", "-shm", "-journal"})
            Kept.append({Store->FileName + QLatin1String(Suffix), QStringLiteral("the store")});
    }
    if (const TFallible<void> Allowed = CheckReplacementAllowed(Output, Kept); !Allowed)
        return Allowed;
    const QFileInfo Target(QFileInfo(Output).canonicalFilePath().isEmpty() ? Output
                                                                            : QFileInfo(Output).canonicalFilePath());
    const QString Name = Target.fileName();
    if (!ProcessorTagOfFileName(Name).isEmpty())
        return TFailure{QStringLiteral("it is named as a result file")};
    if (Name.startsWith(QLatin1String(".Tarvesk_")) && Name.endsWith(QLatin1String(".lock")))
        return TFailure{QStringLiteral("it is the lock of a result file")};
    if (!Target.exists())
        return {};
    QFile File(Target.filePath());
    if (File.open(QIODevice::ReadOnly) && File.read(16) == QByteArray("SQLite format 3", 16))
        return TFailure{QStringLiteral("it is a results store")};
    if (!ReadResultFile(Target.filePath()).Blocks.isEmpty())
        return TFailure{QStringLiteral("it is a result file")};
    return {};
}

// Prints a file's faults as they are found and passes the rest on.
class TProblemPrinter : public TResultReceiver {
public:
    // Only a reference to Next is kept, so the receiver behind it must outlive the printer.
    explicit TProblemPrinter(TResultReceiver &Next) : Next(Next) {}

    void BeginBlock(const TResultBlock &Header) override { Next.BeginBlock(Header); }
    void AddEntry(const TResultEntry &Entry) override { Next.AddEntry(Entry); }
    void EndBlock() override { Next.EndBlock(); }
    void Problem(const TReadProblem &Problem) override
    {
        Print(stderr, Problem.Text() + QLatin1Char('\n'));
        Faults = true;
    }
    void Comparison(const TStoredComparison &Comparison) override { Next.Comparison(Comparison); }

    // Once set it stays set: one printer serves all files of a run, and a later file without
    // faults must not clear the mark.
    bool Faults = false;

private:
    TResultReceiver &Next;
};

// The summary of each block as soon as it is read.
class TSummaryPrinter : public TBlockReceiver {
public:
    void Problem(const TReadProblem &) override {}

protected:
    // ResultSummary takes a list, so each block goes in as a list of one. The blank line is
    // written before every block but the first, because nobody knows at this point whether another
    // block will follow.
    void Block(TResultBlock &&Block) override
    {
        Print(stdout, (First ? QString() : QStringLiteral("\n")) + ResultSummary({Block}));
        First = false;
    }

private:
    bool First = true;
};

// The charts of the first ChartLimit benchmark blocks, grouped as their
// lines are read, and the number of those left out.
class TChartCollector : public TResultReceiver {
public:
    // The choice is made here for the whole block, and AddEntry and EndBlock follow Drawn. Charts
    // grows only in EndBlock, so its size is the number of charts finished before this block. If
    // ChartLimit is 40 and 43 benchmark blocks arrive, 40 are drawn and LeftOut ends at 3;
    // validation blocks count in neither.
    void BeginBlock(const TResultBlock &Header) override
    {
        Drawn = Header.Kind == TBlockKind::Benchmark && Charts.size() < ChartLimit;
        if (Drawn)
            Block = Header;
        else if (Header.Kind == TBlockKind::Benchmark)
            ++LeftOut;
    }
    void AddEntry(const TResultEntry &Entry) override
    {
        if (Drawn)
            Grouping.Add(Entry);
    }
    // The header saved in BeginBlock supplies the figure name and the title. The same Grouping
    // then serves the next drawn block, which relies on Take leaving it empty.
    void EndBlock() override
    {
        if (!Drawn)
            return;
        Charts.append(Grouping.Take(Block.FigureName));
        Charts.back().Title = ChartTitleOf(Block);
        Drawn = false;
    }
    void Problem(const TReadProblem &) override {}

    QList<TChartData> Charts;
    qsizetype LeftOut = 0;

private:
    bool Drawn = false;
    TResultBlock Block;
    TChartGrouping Grouping;
};

// The blocks of the store through Filter into Sink, in their run order, as
// they are read.
TFallible<void> ReadStore(const TStoreLocation &Location, const TBlockFilter &Filter, TResultReceiver &Sink)
{
    // reading never makes a store: a mistyped name is an error, not an
    // empty table
    if (Location.Kind == TStoreLocation::SQLite && !QFileInfo::exists(Location.FileName))
        return TFailure{QStringLiteral("%1: no such store (import result files into it first)").arg(Location.FileName)};
    TResultStore Store(Location);
    if (const TFallible<void> Read = Store.Read(Filter, Sink); !Read)
        return TFailure{QStringLiteral("%1: %2").arg(Location.Text(), Read.Failure())};
    return {};
}

// Reads the blocks a reading command works on into Sink: the files through
// the filter as they are read, so that only what Sink keeps is held, or the
// blocks of the store.  Done, or why the store could not be read; Faults
// tells whether a file had a fault.
TFallible<void> ReadSource(const QStringList &Files, const std::optional<TStoreLocation> &Location,
    const TBlockFilter &Filter, TResultReceiver &Sink, bool &Faults)
{
    Faults = false;
    if (!Files.isEmpty()) {
        TFilterReceiver Filtered(Filter, Sink);
        TProblemPrinter Printer(Filtered);
        for (const QString &File : Files)
            ReadResultFile(File, Printer);
        Filtered.Finish();
        Faults = Printer.Faults;
        return {};
    }
    return ReadStore(*Location, Filter, Sink);
}

// The library gave up on some names: say so once, since the output then
// lacks what the pattern may have meant to show.
void NoteFailedMatches(const TBlockFilter &Filter)
{
    // The failures are counted while names are matched, so this says something only after the
    // source was read; Run's Read calls it right after ReadSource.
    if (!Filter.Candidate || Filter.Candidate->Failures() == 0)
        return;
    const int Failures = Filter.Candidate->Failures();
    Print(stderr, QStringLiteral("tarvesk-results: --candidate \"%1\": the regular expression gave up on %2 "
                                 "(the longest of %3 characters): %4 as not matching\n")
                      .arg(Filter.Candidate->Expression().pattern(),
                          Failures == 1 ? QStringLiteral("1 name") : QStringLiteral("%1 names").arg(Failures))
                      .arg(Filter.Candidate->LongestFailure())
                      .arg(Failures == 1 ? QStringLiteral("it counts") : QStringLiteral("they count")));
}

// What every command that opens the store does first, alone: a team's
// owner runs it after a new version of the program, and the lab's
// playbook before its runs, so that a run never ends in a store it cannot
// write.
int Migrate(const TStoreLocation &Location)
{
    TResultStore Store(Location);
    if (!Store.IsOpen()) {
        Print(stderr, QStringLiteral("tarvesk-results: %1: %2\n").arg(Location.Text(), Store.Error()));
        return 1;
    }
    Print(stdout, QStringLiteral("%1: schema version %2\n").arg(Location.Text()).arg(Store.SchemaVersion()));
    return 0;
}

int Import(const TStoreLocation &Location, const QStringList &Files)
{
    TResultStore Store(Location);
    if (!Store.IsOpen()) {
        Print(stderr, QStringLiteral("tarvesk-results: %1: %2\n").arg(Location.Text(), Store.Error()));
        return 1;
    }
    QString Error;
    bool Faults = false;
    for (const TFileImport &Import : ImportResultFiles(Store, Files, Error)) {
        for (const TReadProblem &Problem : Import.Problems)
            Print(stderr, Problem.Text() + QLatin1Char('\n'));
        Faults = Faults || !Import.Problems.isEmpty();
        if (Import.Comparisons.Blocks > 0)
            Print(stdout, QStringLiteral("%1: %2 comparison, %3 new\n")
                              .arg(Import.FileName, QString::number(Import.Comparisons.Blocks),
                                  QString::number(Import.Comparisons.Added)));
        else if (Error.isEmpty() || Import.Count.Blocks > 0)
            Print(stdout, QStringLiteral("%1: %2 blocks, %3 new\n")
                              .arg(Import.FileName, QString::number(Import.Count.Blocks),
                                  QString::number(Import.Count.Added)));
    }
    if (!Error.isEmpty()) {
        Print(stderr, QStringLiteral("tarvesk-results: %1: %2\n").arg(Location.Text(), Error));
        return 1;
    }
    return Faults ? 1 : 0;
}

// A reading or importing command as its arguments give it.
struct TCommandLine {
    QString Command = QStringLiteral("table");
    QStringList Files;
    std::optional<TStoreLocation> Location;
    TBlockFilter Filter;
    bool Relative = false;
    bool FailOnChange = false;
    TChangeSettings ChangeSettings;   // changes and html
    QString MarkDate, MarkText;       // mark, with Filter.Machine the machine
    QString FormatName;
    QString OutputName;
    QSize ChartSize;   // empty: by the number of charts
};

// The filters of the reading commands into Line.Filter; the exit code of a
// bad one.
std::optional<int> ParseFilter(const QCommandLineParser &Parser, TCommandLine &Line)
{
    TBlockFilter &Filter = Line.Filter;
    Filter.Machine = Parser.value(QStringLiteral("machine"));
    if (Parser.isSet(QStringLiteral("candidate"))) {
        const QRegularExpression Pattern(Parser.value(QStringLiteral("candidate")));
        if (!Pattern.isValid())
            return BadArgument(QStringLiteral("bad --candidate \"%1\": %2").arg(Parser.value(QStringLiteral("candidate")),
                Pattern.errorString()));
        Filter.Candidate = Pattern;
    }
    if (Parser.isSet(QStringLiteral("since"))) {
        Filter.Since = ParseRunTime(Parser.value(QStringLiteral("since")));
        if (!Filter.Since)
            return BadArgument(QStringLiteral("bad --since \"%1\": a date such as 2026-12-22").arg(Parser.value(QStringLiteral("since"))));
    }
    if (Parser.isSet(QStringLiteral("last"))) {
        bool Number = false;
        Filter.Last = Parser.value(QStringLiteral("last")).toInt(&Number);
        if (!Number || Filter.Last < 1)
            return BadArgument(QStringLiteral("bad --last \"%1\": a number of blocks, 1 or more").arg(Parser.value(QStringLiteral("last"))));
    }
    return std::nullopt;
}

// --format, --output and --size into Line; the exit code of a bad one.
std::optional<int> ParseOutputOptions(const QCommandLineParser &Parser, TCommandLine &Line)
{
    const QString &Command = Line.Command;
    Line.FormatName = Parser.value(QStringLiteral("format"));
    if (Line.FormatName != QLatin1String("markdown") && Line.FormatName != QLatin1String("csv")
        && Line.FormatName != QLatin1String("json"))
        return BadArgument(QStringLiteral("unknown format \"%1\": markdown, csv or json").arg(Line.FormatName));
    Line.OutputName = Parser.value(QStringLiteral("output"));
    const QString &OutputName = Line.OutputName;
    if (Command == QLatin1String("chart")) {
        const QString Suffix = OutputName.section(QLatin1Char('.'), -1).toLower();
        if (OutputName.isEmpty() || !OutputName.contains(QLatin1Char('.'))
            || (Suffix != QLatin1String("png") && Suffix != QLatin1String("svg")))
            return BadArgument(QStringLiteral("chart needs --output FILE.png or FILE.svg"));
        if (Parser.isSet(QStringLiteral("size"))) {
            static const QRegularExpression Pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
            const QRegularExpressionMatch Match = Pattern.match(Parser.value(QStringLiteral("size")));
            if (!Match.hasMatch() || Match.captured(1).toInt() > 20000 || Match.captured(2).toInt() > 20000)
                return BadArgument(QStringLiteral("bad size \"%1\": WIDTHxHEIGHT, each 1 to 20000")
                                       .arg(Parser.value(QStringLiteral("size"))));
            Line.ChartSize = QSize(Match.captured(1).toInt(), Match.captured(2).toInt());
            if (Suffix == QLatin1String("png")
                && qint64(Line.ChartSize.width()) * Line.ChartSize.height() > ChartPixelLimit)
                return BadArgument(QStringLiteral("bad size \"%1\": a PNG picture holds at most %2 million pixels")
                                       .arg(Parser.value(QStringLiteral("size")))
                                       .arg(ChartPixelLimit / 1000000));
        }
    } else if (Command == QLatin1String("html")) {
        if (OutputName.isEmpty())
            return BadArgument(QStringLiteral("html needs --output FILE.html"));
        if (Parser.isSet(QStringLiteral("size")))
            return BadArgument(QStringLiteral("--size belongs to the chart command"));
    } else if (Parser.isSet(QStringLiteral("output")) || Parser.isSet(QStringLiteral("size"))) {
        return BadArgument(QStringLiteral("--output and --size belong to the chart and html commands"));
    }
    return std::nullopt;
}

// --threshold and --p-value of changes and html into Line; the exit code
// of a bad one.
std::optional<int> ParseChangeOptions(const QCommandLineParser &Parser, TCommandLine &Line)
{
    const bool Detecting = Line.Command == QLatin1String("changes") || Line.Command == QLatin1String("html");
    const QString Threshold = QStringLiteral("threshold"), PValue = QStringLiteral("p-value");
    if (!Detecting && (Parser.isSet(Threshold) || Parser.isSet(PValue)))
        return BadArgument(QStringLiteral("--threshold and --p-value belong to the changes and html commands"));
    TChangeSettings &Settings = Line.ChangeSettings;
    if (Parser.isSet(Threshold)) {
        bool Number = false;
        Settings.ThresholdPercent = Parser.value(Threshold).toDouble(&Number);
        if (!Number || !(Settings.ThresholdPercent >= 0) || !std::isfinite(Settings.ThresholdPercent))
            return BadArgument(QStringLiteral("bad --threshold \"%1\": a change in per cent, 0 or more")
                                   .arg(Parser.value(Threshold)));
    }
    if (Parser.isSet(PValue)) {
        bool Number = false;
        Settings.PValue = Parser.value(PValue).toDouble(&Number);
        if (!Number || !(Settings.PValue > 0 && Settings.PValue < 1))
            return BadArgument(QStringLiteral("bad --p-value \"%1\": a probability above 0 and below 1")
                                   .arg(Parser.value(PValue)));
    }
    return std::nullopt;
}

// mark's --machine, --date and text into Line; the exit code of a bad one.
// Every other option is refused.
std::optional<int> ParseMark(const QCommandLineParser &Parser, TCommandLine &Line)
{
    if (!Parser.isSet(QStringLiteral("machine")) || !Parser.isSet(QStringLiteral("date")) || Line.Files.size() != 1
        || Line.Files.front().trimmed().isEmpty())
        return BadArgument(QStringLiteral("mark needs --machine NAME, --date DATE and one TEXT"));
    for (const char *Other : {"relative", "format", "output", "size", "candidate", "since", "last", "fail",
             "threshold", "p-value"})
        if (Parser.isSet(QLatin1String(Other)))
            return BadArgument(QStringLiteral("mark takes only --db, --machine, --date and the text"));
    Line.Filter.Machine = Parser.value(QStringLiteral("machine"));
    Line.MarkDate = Parser.value(QStringLiteral("date"));
    Line.MarkText = Line.Files.takeFirst();
    if (!ParseRunTime(Line.MarkDate))
        return BadArgument(QStringLiteral("bad --date \"%1\": a date such as 2026-12-22").arg(Line.MarkDate));
    return std::nullopt;
}

// The command of Arguments (the program name first), or the exit code of
// a command line that ends here: 0 after --help, 2 for a bad argument.
std::variant<TCommandLine, int> ParseCommandLine(const QStringList &Arguments)
{
    QCommandLineParser Parser;
    const QCommandLineOption Relative(QStringLiteral("relative"));
    const QCommandLineOption Format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"),
        QStringLiteral("markdown"));
    const QCommandLineOption Output(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption Size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption Database(QStringLiteral("db"), QString(), QStringLiteral("STORE"));
    const QCommandLineOption Machine(QStringLiteral("machine"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption Candidate(QStringLiteral("candidate"), QString(), QStringLiteral("REGEX"));
    const QCommandLineOption Since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption Last(QStringLiteral("last"), QString(), QStringLiteral("N"));
    const QCommandLineOption Fail(QStringLiteral("fail"));
    const QCommandLineOption Threshold(QStringLiteral("threshold"), QString(), QStringLiteral("P"));
    const QCommandLineOption PValue(QStringLiteral("p-value"), QString(), QStringLiteral("P"));
    const QCommandLineOption Date(QStringLiteral("date"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption Help(QStringLiteral("help"));
    Parser.addOptions({Relative, Format, Output, Size, Database, Machine, Candidate, Since, Last, Fail, Threshold,
        PValue, Date, Help});
    if (!Parser.parse(Arguments))
        return BadArgument(Parser.errorText());
    if (Parser.isSet(Help)) {
        Print(stdout, QString::fromLatin1(Usage));
        return 0;
    }

    TCommandLine Line;
    Line.Files = Parser.positionalArguments();
    static const QStringList Commands{QStringLiteral("table"), QStringLiteral("summary"),
        QStringLiteral("chart"), QStringLiteral("html"), QStringLiteral("changes"), QStringLiteral("import"),
        QStringLiteral("mark"), QStringLiteral("migrate")};
    if (!Line.Files.isEmpty() && Commands.contains(Line.Files.front()))
        Line.Command = Line.Files.takeFirst();
    const QString &Command = Line.Command;
    const bool Importing = Command == QLatin1String("import");
    const bool Migrating = Command == QLatin1String("migrate");
    const bool Marking = Command == QLatin1String("mark");
    if (Marking) {
        if (const std::optional<int> Bad = ParseMark(Parser, Line))
            return *Bad;
    } else if (Parser.isSet(Date)) {
        return BadArgument(QStringLiteral("--date belongs to the mark command"));
    }
    if (const std::optional<int> Bad = ParseChangeOptions(Parser, Line))
        return *Bad;

    if (Parser.isSet(Database) || Importing || Marking || Migrating
        || (Command == QLatin1String("changes") && Line.Files.isEmpty())) {
        const TFallible<TStoreLocation> Location = ParseStoreLocation(
            Parser.isSet(Database) ? Parser.value(Database) : QString::fromLatin1(DefaultStoreFile));
        if (!Location)
            return BadArgument(QStringLiteral("--db: %1").arg(Location.Failure()));
        Line.Location = *Location;
    }
    if (Marking)
        return Line;
    if (Migrating) {
        const QStringList Given = Parser.optionNames();
        if (!Line.Files.isEmpty()
            || std::any_of(Given.cbegin(), Given.cend(), [](const QString &Name) { return Name != QLatin1String("db"); }))
            return BadArgument(QStringLiteral("migrate takes only --db"));
        return Line;
    }
    if (Importing ? Line.Files.isEmpty() : Line.Files.isEmpty() && !Line.Location)
        return BadArgument(QStringLiteral("no result files given"));
    if (!Importing && !Line.Files.isEmpty() && Parser.isSet(Database))
        return BadArgument(QStringLiteral("give result files or --db, not both"));

    if (const std::optional<int> Bad = ParseFilter(Parser, Line))
        return *Bad;
    if (Importing && (!Line.Filter.IsEmpty() || Parser.isSet(Output)))
        return BadArgument(QStringLiteral("import takes only --db and the files"));
    if (Parser.isSet(Fail) && Command != QLatin1String("changes"))
        return BadArgument(QStringLiteral("--fail belongs to the changes command"));
    Line.Relative = Parser.isSet(Relative);
    Line.FailOnChange = Parser.isSet(Fail);

    if (const std::optional<int> Bad = ParseOutputOptions(Parser, Line))
        return *Bad;
    // the file a command writes is never one it reads, nor one of theirs
    if (!Line.OutputName.isEmpty()) {
        if (const TFallible<void> Allowed = CheckOutputAllowed(Line.OutputName, Line.Files, Line.Location); !Allowed)
            return BadArgument(
                QStringLiteral("--output \"%1\" cannot be written: %2").arg(Line.OutputName, Allowed.Failure()));
    }
    return Line;
}

// Reads the blocks of the command line into Sink, and tells what went
// wrong on standard error; false when the store could not be read.
bool ReadInto(const TCommandLine &Line, TResultReceiver &Sink, bool &Faults)
{
    const TFallible<void> Read = ReadSource(Line.Files, Line.Location, Line.Filter, Sink, Faults);
    NoteFailedMatches(Line.Filter);
    if (!Read)
        Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(Read.Failure()));
    return bool(Read);
}

int RunSummary(const TCommandLine &Line)
{
    TSummaryPrinter Printer;
    bool Faults = false;
    if (!ReadInto(Line, Printer, Faults))
        return 1;
    return Faults ? 1 : 0;
}

// The history of the runs of the command line: the files through the
// filter as they are read, or the store in aggregate; nothing when the
// store could not be read (said on standard error).
std::optional<TResultHistory> ReadHistory(const TCommandLine &Line, bool &Faults)
{
    if (!Line.Files.isEmpty()) {
        THistoryBuilder Builder;
        if (!ReadInto(Line, Builder, Faults))
            return std::nullopt;
        return Builder.Take();
    }
    Faults = false;
    const TStoreLocation &Location = *Line.Location;
    TFallible<TResultHistory> History = TFailure{
        QStringLiteral("%1: no such store (import result files into it first)").arg(Location.FileName)};
    // reading never makes a store
    if (Location.Kind != TStoreLocation::SQLite || QFileInfo::exists(Location.FileName)) {
        TResultStore Store(Location);
        History = ReadStoredHistory(Store, Line.Filter);
        if (!History)
            History = TFailure{QStringLiteral("%1: %2").arg(Location.Text(), History.Failure())};
    }
    NoteFailedMatches(Line.Filter);
    if (!History) {
        Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(History.Failure()));
        return std::nullopt;
    }
    return std::move(*History);
}

// changes: the report, and with --fail exit code 1 for a change of the
// code beyond the threshold.
int RunChanges(const TCommandLine &Line)
{
    bool Faults = false;
    const std::optional<TResultHistory> History = ReadHistory(Line, Faults);
    if (!History)
        return 1;
    const QList<TRunChange> Changes = FindRunChanges(*History, Line.ChangeSettings);
    Print(stdout, RunChangesReport(Changes, Line.ChangeSettings, History->Series.size()));
    if (Line.FailOnChange
        && std::any_of(Changes.cbegin(), Changes.cend(), [](const TRunChange &Change) { return Change.Fails(); }))
        return 1;
    return Faults ? 1 : 0;
}

int RunHtml(const TCommandLine &Line)
{
    bool Faults = false;
    const std::optional<TResultHistory> History = ReadHistory(Line, Faults);
    if (!History)
        return 1;
    if (const TFallible<void> Written = WriteResultPage(*History, Line.ChangeSettings, Line.OutputName); !Written) {
        Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(Written.Failure()));
        return 1;
    }
    return Faults ? 1 : 0;
}

// mark: records a known change of a machine in the store.
int RunMark(const TCommandLine &Line)
{
    const TStoreLocation &Location = *Line.Location;
    // a mark belongs to a machine whose runs the store holds: it never
    // makes a store
    if (Location.Kind == TStoreLocation::SQLite && !QFileInfo::exists(Location.FileName)) {
        Print(stderr, QStringLiteral("tarvesk-results: %1: no such store (import result files into it first)\n")
                          .arg(Location.FileName));
        return 1;
    }
    TResultStore Store(Location);
    const QDateTime When = *ParseRunTime(Line.MarkDate);
    const TFallible<TMarking> Marked = MarkMachine(Store, Line.Filter.Machine, When, Line.MarkDate, Line.MarkText);
    if (!Marked) {
        Print(stderr, QStringLiteral("tarvesk-results: %1: %2\n").arg(Location.Text(), Marked.Failure()));
        return 1;
    }
    if (Marked->Kind == TMarking::Refused)
        return BadArgument(QStringLiteral("--machine: %1").arg(Marked->Refusal));
    Print(stdout, QStringLiteral("%1 %2 at %3: %4\n")
                      .arg(Marked->Machine,
                          Marked->Kind == TMarking::Added ? QStringLiteral("marked") : QStringLiteral("already marked"),
                          When.toString(Qt::ISODate), Line.MarkText));
    return 0;
}

int RunChart(const TCommandLine &Line)
{
    TChartCollector Collector;
    bool Faults = false;
    if (!ReadInto(Line, Collector, Faults))
        return 1;
    const QList<TChartData> &Charts = Collector.Charts;
    if (Charts.isEmpty()) {
        Print(stderr, QStringLiteral("tarvesk-results: no benchmark block to draw\n"));
        return 1;
    }
    if (Collector.LeftOut > 0)
        Print(stderr, QStringLiteral("tarvesk-results: %1 of %2 benchmark blocks are not drawn (one picture "
                                     "holds at most %3 charts): choose fewer with --last N, --machine, "
                                     "--since or fewer files\n")
                          .arg(Collector.LeftOut)
                          .arg(Collector.LeftOut + Charts.size())
                          .arg(ChartLimit));
    const QSize Size = Line.ChartSize.isEmpty() ? QSize(1000, 700 * int(Charts.size())) : Line.ChartSize;
    try {
        SaveCharts(Charts, Size, Line.OutputName);
    } catch (const TarveskError &Error) {
        Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(QString::fromUtf8(Error.what())));
        return 1;
    }
    return Faults ? 1 : 0;
}

int RunTable(const TCommandLine &Line)
{
    TResultTableBuilder Builder(Line.Relative);
    bool Faults = false;
    if (!ReadInto(Line, Builder, Faults))
        return 1;
    const TResultTable Table = Builder.Take();
    const TLineWriter Write = [](const QString &Text) { Print(stdout, Text); };
    if (Line.FormatName == QLatin1String("csv"))
        WriteCsvTable(Table, Write);
    else if (Line.FormatName == QLatin1String("json"))
        WriteJsonTable(Table, Write);
    else
        WriteMarkdownTable(Table, Write);
    return Faults ? 1 : 0;
}

int Run(int argc, char *argv[])
{
    // The regular expression library's JIT matches on a stack of fixed
    // size that a long name outgrows, and the match then fails; the
    // interpreter keeps its state on the heap and stops only at its step
    // limit.  The program's own lines are read without patterns, so only
    // --candidate and the dates pay for it.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    QStringList Arguments;
    for (int Index = 0; Index < argc; ++Index)
        Arguments.append(QString::fromLocal8Bit(argv[Index]));
    const bool Drawing = Arguments.contains(QLatin1String("chart"));
    // Only the chart needs the graphics classes, and it draws offscreen:
    // the program runs without a display.
    if (Drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> Application(Drawing ? new QApplication(argc, argv)
                                                           : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("tarvesk-results"));

    const std::variant<TCommandLine, int> Parsed = ParseCommandLine(Arguments);
    if (const int *ExitCode = std::get_if<int>(&Parsed))
        return *ExitCode;
    const TCommandLine &Line = std::get<TCommandLine>(Parsed);
    const QString &Command = Line.Command;
    if (Command == QLatin1String("import"))
        return Import(*Line.Location, Line.Files);
    if (Command == QLatin1String("mark"))
        return RunMark(Line);
    if (Command == QLatin1String("migrate"))
        return Migrate(*Line.Location);
    if (Command == QLatin1String("summary"))
        return RunSummary(Line);
    if (Command == QLatin1String("changes"))
        return RunChanges(Line);
    if (Command == QLatin1String("html"))
        return RunHtml(Line);
    if (Command == QLatin1String("chart"))
        return RunChart(Line);
    return RunTable(Line);
}

} // namespace

// The message below goes out through fputs as a plain literal: Print would have to build a QString
// and a QByteArray, which may fail again when memory has run out. By then Run has been left and
// its objects are destroyed.
int main(int argc, char *argv[])
{
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc &) {
        // The table holds only its cells, summary and chart one block at a
        // time, changes and html a figure per run and implementation (and
        // the latest runs whole), import every block: a source too large
        // for that ends here rather than in an abort.
        std::fputs("tarvesk-results: out of memory: the source holds more than this command keeps at once; "
                   "choose less with --last, --since, --machine, --candidate or fewer files\n", stderr);
        return 1;
    }
}
