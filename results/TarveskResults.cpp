// tarvesk-results: compares result files collected from several machines,
// directly or through the results store.  Results go to standard output,
// faults in the files and of the store to standard error; the exit code is
// 1 when a file had a fault or the store failed, and 2 for a bad argument.
#include "Error.h"
#include "ResultChanges.h"
#include "ResultChart.h"
#include "ResultData.h"
#include "ResultPage.h"
#include "ResultStore.h"
#include "ResultTable.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

const char Usage[] =
    "Usage: tarvesk-results [table] [--relative] [--format markdown|csv|json] SOURCE\n"
    "       tarvesk-results summary SOURCE\n"
    "       tarvesk-results chart --output FILE.png|FILE.svg [--size WxH] SOURCE\n"
    "       tarvesk-results html --output FILE.html SOURCE\n"
    "       tarvesk-results changes [--fail] [SOURCE]\n"
    "       tarvesk-results import [--db STORE] FILES...\n"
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
    "  html       one self-contained page: per machine the latest benchmark\n"
    "             block's table and chart, the placement sensitivity, the\n"
    "             history of the best figures, the validation outcomes\n"
    "  changes    per machine and implementation, the changes between\n"
    "             consecutive runs that exceed the runs' own spread and hold in\n"
    "             the run after (without FILES it reads the store)\n"
    "  import     adds the blocks of FILES that the store does not hold yet\n"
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
    "  --fail             changes: exit code 1 when there is a change\n"
    "  --help             display this help and exit\n"
    "\n"
    "A fault in a file (not a result file, a truncated block, a line that does\n"
    "not parse) is reported on standard error with the file and line; the rest\n"
    "is still read, imported and printed, and the exit code is 1.  A store that\n"
    "cannot be opened or written gives exit code 1 too, a bad argument exit\n"
    "code 2.\n";

void Print(FILE *Stream, const QString &Text)
{
    const QByteArray Bytes = Text.toUtf8();
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), Stream);
}

int BadArgument(const QString &Message)
{
    Print(stderr, QStringLiteral("tarvesk-results: %1\nTry 'tarvesk-results --help'.\n").arg(Message));
    return 2;
}

// The blocks a reading command works on: from the files, or from the store.
struct TSource {
    QList<TResultBlock> Blocks;
    bool Faults = false;     // a file had a fault
    QString StoreError;      // the store could not be read
};

TSource ReadFiles(const QStringList &Files, const TBlockFilter &Filter)
{
    TSource Source;
    for (const QString &File : Files) {
        const TReadResult Read = ReadResultFile(File);
        for (const TReadProblem &Problem : Read.Problems)
            Print(stderr, Problem.Text() + QLatin1Char('\n'));
        Source.Faults = Source.Faults || !Read.Problems.isEmpty();
        Source.Blocks += Read.Blocks;
    }
    Source.Blocks = FilterBlocks(Source.Blocks, Filter);
    return Source;
}

TSource ReadStore(const TStoreLocation &Location, const TBlockFilter &Filter)
{
    TSource Source;
    // reading never makes a store: a mistyped name is an error, not an
    // empty table
    if (Location.Kind == TStoreLocation::SQLite && !QFileInfo::exists(Location.FileName)) {
        Source.StoreError = QStringLiteral("%1: no such store (import result files into it first)")
                                .arg(Location.FileName);
        return Source;
    }
    TResultStore Store(Location);
    const std::optional<QList<TResultBlock>> Blocks = Store.Read(Filter);
    if (!Blocks)
        Source.StoreError = QStringLiteral("%1: %2").arg(Location.Text(), Store.Error());
    else
        Source.Blocks = *Blocks;
    return Source;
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
        if (Error.isEmpty() || Import.Count.Blocks > 0)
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

} // namespace

int main(int argc, char *argv[])
{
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
    const QCommandLineOption Help(QStringLiteral("help"));
    Parser.addOptions({Relative, Format, Output, Size, Database, Machine, Candidate, Since, Last, Fail, Help});
    if (!Parser.parse(Arguments))
        return BadArgument(Parser.errorText());
    if (Parser.isSet(Help)) {
        Print(stdout, QString::fromLatin1(Usage));
        return 0;
    }

    QStringList Files = Parser.positionalArguments();
    QString Command = QStringLiteral("table");
    static const QStringList Commands{QStringLiteral("table"), QStringLiteral("summary"),
        QStringLiteral("chart"), QStringLiteral("html"), QStringLiteral("changes"), QStringLiteral("import")};
    if (!Files.isEmpty() && Commands.contains(Files.front()))
        Command = Files.takeFirst();
    const bool Importing = Command == QLatin1String("import");

    std::optional<TStoreLocation> Location;
    if (Parser.isSet(Database) || Importing || (Command == QLatin1String("changes") && Files.isEmpty())) {
        QString Error;
        Location = ParseStoreLocation(
            Parser.isSet(Database) ? Parser.value(Database) : QString::fromLatin1(DefaultStoreFile), Error);
        if (!Location)
            return BadArgument(QStringLiteral("--db: %1").arg(Error));
    }
    if (Importing ? Files.isEmpty() : Files.isEmpty() && !Location)
        return BadArgument(QStringLiteral("no result files given"));
    if (!Importing && !Files.isEmpty() && Parser.isSet(Database))
        return BadArgument(QStringLiteral("give result files or --db, not both"));

    TBlockFilter Filter;
    Filter.Machine = Parser.value(Machine);
    if (Parser.isSet(Candidate)) {
        const QRegularExpression Pattern(Parser.value(Candidate));
        if (!Pattern.isValid())
            return BadArgument(QStringLiteral("bad --candidate \"%1\": %2").arg(Parser.value(Candidate),
                Pattern.errorString()));
        Filter.Candidate = Pattern;
    }
    if (Parser.isSet(Since)) {
        Filter.Since = ParseRunTime(Parser.value(Since));
        if (!Filter.Since)
            return BadArgument(QStringLiteral("bad --since \"%1\": a date such as 2026-12-22").arg(Parser.value(Since)));
    }
    if (Parser.isSet(Last)) {
        bool Number = false;
        Filter.Last = Parser.value(Last).toInt(&Number);
        if (!Number || Filter.Last < 1)
            return BadArgument(QStringLiteral("bad --last \"%1\": a number of blocks, 1 or more").arg(Parser.value(Last)));
    }
    if (Importing && (!Filter.IsEmpty() || Parser.isSet(Output)))
        return BadArgument(QStringLiteral("import takes only --db and the files"));
    if (Parser.isSet(Fail) && Command != QLatin1String("changes"))
        return BadArgument(QStringLiteral("--fail belongs to the changes command"));

    const QString FormatName = Parser.value(Format);
    if (FormatName != QLatin1String("markdown") && FormatName != QLatin1String("csv")
        && FormatName != QLatin1String("json"))
        return BadArgument(QStringLiteral("unknown format \"%1\": markdown, csv or json").arg(FormatName));
    const QString OutputName = Parser.value(Output);
    QSize ChartSize;
    if (Command == QLatin1String("chart")) {
        const QString Suffix = OutputName.section(QLatin1Char('.'), -1).toLower();
        if (OutputName.isEmpty() || !OutputName.contains(QLatin1Char('.'))
            || (Suffix != QLatin1String("png") && Suffix != QLatin1String("svg")))
            return BadArgument(QStringLiteral("chart needs --output FILE.png or FILE.svg"));
        if (Parser.isSet(Size)) {
            static const QRegularExpression Pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
            const QRegularExpressionMatch Match = Pattern.match(Parser.value(Size));
            if (!Match.hasMatch() || Match.captured(1).toInt() > 20000 || Match.captured(2).toInt() > 20000)
                return BadArgument(QStringLiteral("bad size \"%1\": WIDTHxHEIGHT, each 1 to 20000")
                                       .arg(Parser.value(Size)));
            ChartSize = QSize(Match.captured(1).toInt(), Match.captured(2).toInt());
        }
    } else if (Command == QLatin1String("html")) {
        if (OutputName.isEmpty())
            return BadArgument(QStringLiteral("html needs --output FILE.html"));
        if (Parser.isSet(Size))
            return BadArgument(QStringLiteral("--size belongs to the chart command"));
    } else if (Parser.isSet(Output) || Parser.isSet(Size)) {
        return BadArgument(QStringLiteral("--output and --size belong to the chart and html commands"));
    }

    if (Importing)
        return Import(*Location, Files);

    const TSource Source = Files.isEmpty() ? ReadStore(*Location, Filter) : ReadFiles(Files, Filter);
    if (!Source.StoreError.isEmpty()) {
        Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(Source.StoreError));
        return 1;
    }
    const QList<TResultBlock> &Blocks = Source.Blocks;
    const bool Faults = Source.Faults;

    if (Command == QLatin1String("summary")) {
        Print(stdout, ResultSummary(Blocks));
    } else if (Command == QLatin1String("changes")) {
        const QList<TRunChange> Changes = FindRunChanges(Blocks);
        Print(stdout, RunChangesReport(Changes));
        if (Parser.isSet(Fail) && !Changes.isEmpty())
            return 1;
    } else if (Command == QLatin1String("html")) {
        const QString Error = WriteResultPage(Blocks, OutputName);
        if (!Error.isEmpty()) {
            Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(Error));
            return 1;
        }
    } else if (Command == QLatin1String("chart")) {
        QList<TChartData> Charts;
        for (const TResultBlock &Block : Blocks)
            if (Block.Kind == TBlockKind::Benchmark)
                Charts.append(ChartDataOfBlock(Block));
        if (Charts.isEmpty()) {
            Print(stderr, QStringLiteral("tarvesk-results: no benchmark block to draw\n"));
            return 1;
        }
        if (ChartSize.isEmpty())
            ChartSize = QSize(1000, 700 * int(Charts.size()));
        try {
            SaveCharts(Charts, ChartSize, OutputName);
        } catch (const TarveskError &Error) {
            Print(stderr, QStringLiteral("tarvesk-results: %1\n").arg(QString::fromUtf8(Error.what())));
            return 1;
        }
    } else {
        const TResultTable Table = MakeResultTable(Blocks, Parser.isSet(Relative));
        if (FormatName == QLatin1String("csv"))
            Print(stdout, CsvTable(Table));
        else if (FormatName == QLatin1String("json"))
            Print(stdout, JsonTable(Table));
        else
            Print(stdout, MarkdownTable(Table));
    }
    return Faults ? 1 : 0;
}
