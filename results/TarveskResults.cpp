// tarvesk-results: compares result files collected from several machines.
// Results go to standard output, faults in the files to standard error;
// the exit code is 1 when a file had a fault and 2 for a bad argument.
#include "Error.h"
#include "ResultChart.h"
#include "ResultData.h"
#include "ResultTable.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

const char Usage[] =
    "Usage: tarvesk-results [table] [--relative] [--format markdown|csv|json] FILES...\n"
    "       tarvesk-results summary FILES...\n"
    "       tarvesk-results chart --output FILE.png|FILE.svg [--size WxH] FILES...\n"
    "Compares result files of the Tarvesk B & V Tool from several machines.\n"
    "\n"
    "FILES are validation and benchmark result files (the text files that\n"
    "Validate All and Benchmark All append to) and JSON files written with\n"
    "--json, in any mix; every block of every file is one column or chart.\n"
    "\n"
    "  table      one row per candidate, one column per block (the default)\n"
    "  summary    per block: machine, fastest implementation, largest\n"
    "             alignment spread, failures\n"
    "  chart      a bar chart of every benchmark block, one below the other\n"
    "\n"
    "  --relative         each figure as its ratio to the block's fastest\n"
    "  --format FORMAT    markdown (default), csv or json\n"
    "  --output FILE      the chart's file, .png or .svg\n"
    "  --size WxH         the chart's size in pixels (default 1000x700 per block)\n"
    "  --help             display this help and exit\n"
    "\n"
    "A fault in a file (not a result file, a truncated block, a line that does\n"
    "not parse) is reported on standard error with the file and line; the rest\n"
    "is still read and printed, and the exit code is 1.  A bad argument gives\n"
    "exit code 2.\n";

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
    const QCommandLineOption Help(QStringLiteral("help"));
    Parser.addOptions({Relative, Format, Output, Size, Help});
    if (!Parser.parse(Arguments))
        return BadArgument(Parser.errorText());
    if (Parser.isSet(Help)) {
        Print(stdout, QString::fromLatin1(Usage));
        return 0;
    }

    QStringList Files = Parser.positionalArguments();
    QString Command = QStringLiteral("table");
    if (!Files.isEmpty()
        && (Files.front() == QLatin1String("table") || Files.front() == QLatin1String("summary")
            || Files.front() == QLatin1String("chart")))
        Command = Files.takeFirst();
    if (Files.isEmpty())
        return BadArgument(QStringLiteral("no result files given"));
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
    } else if (Parser.isSet(Output) || Parser.isSet(Size)) {
        return BadArgument(QStringLiteral("--output and --size belong to the chart command"));
    }

    QList<TResultBlock> Blocks;
    bool Faults = false;
    for (const QString &File : Files) {
        const TReadResult Read = ReadResultFile(File);
        for (const TReadProblem &Problem : Read.Problems)
            Print(stderr, Problem.Text() + QLatin1Char('\n'));
        Faults = Faults || !Read.Problems.isEmpty();
        Blocks += Read.Blocks;
    }

    if (Command == QLatin1String("summary")) {
        Print(stdout, ResultSummary(Blocks));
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
