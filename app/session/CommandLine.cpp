#include "CommandLine.h"

#include "DeepCase.h"

#include <regex>

namespace {

bool IsSwitch(const QString &Argument, QChar Letter)
{
    return Argument.size() == 2 && (Argument[0] == u'-' || Argument[0] == u'/')
        && Argument[1].toUpper() == Letter;
}

} // namespace

TRunOptions ParseRunOptions(const QStringList &Arguments)
{
    TRunOptions Options;
    Options.ParameterCount = int(Arguments.size());
    auto Fail = [&Options](const QString &Message) {
        if (Options.Error.isEmpty())
            Options.Error = Message;
    };
    for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
        const QString &Argument = Arguments[Index];
        if (Argument == QLatin1String("--floor")) {
            Options.Floor = true;
            continue;
        }
        if (Argument == QLatin1String("--deep")) {
            Options.Deep = true;
            continue;
        }
        // the options that take a value
        QString Name = Argument, Value;
        bool HasValue = false;
        if (const qsizetype Equals = Argument.indexOf(u'='); Argument.startsWith(QLatin1String("--")) && Equals > 2) {
            Name = Argument.left(Equals);
            Value = Argument.mid(Equals + 1);
            HasValue = true;
        }
        if (Name == QLatin1String("--load") || Name == QLatin1String("--filter")
            || Name == QLatin1String("--json") || Name == QLatin1String("--jobs")
            || Name == QLatin1String("--placements") || Name == QLatin1String("--bmf")
            || Name == QLatin1String("--machine") || Name == QLatin1String("--store")
            || Name == QLatin1String("--deep-seconds") || Name == QLatin1String("--seed")
            || Name == QLatin1String("--deep-case")) {
            if (!HasValue) {
                if (Index + 1 >= Arguments.size()) {
                    Fail(QStringLiteral("%1 needs a value").arg(Name));
                    continue;
                }
                Value = Arguments[++Index];
            }
            if (Name == QLatin1String("--load")) {
                Options.Load.append(Value);
            } else if (Name == QLatin1String("--filter")) {
                Options.HasFilter = true;
                Options.Filter = Value;
                if (const QString Error = FilterError(Value); !Error.isEmpty())
                    Fail(QStringLiteral("invalid --filter \"%1\": %2").arg(Value, Error));
            } else if (Name == QLatin1String("--json")) {
                Options.Json = Value;
                if (Value.isEmpty())
                    Fail(QStringLiteral("--json needs a file name"));
            } else if (Name == QLatin1String("--placements")) {
                bool Number = false;
                Options.Placements = Value.toInt(&Number);
                if (!Number || Options.Placements < 1 || Options.Placements > 64)
                    Fail(QStringLiteral("invalid --placements \"%1\": a number of copies from 1 to 64").arg(Value));
            } else if (Name == QLatin1String("--deep-seconds")) {
                bool Number = false;
                Options.DeepSeconds = Value.toDouble(&Number);
                if (!Number || !(Options.DeepSeconds >= 0) || Options.DeepSeconds > 86400)
                    Fail(QStringLiteral("invalid --deep-seconds \"%1\": seconds from 0 to 86400").arg(Value));
            } else if (Name == QLatin1String("--seed")) {
                bool Number = false;
                Options.Seed = Value.toULongLong(&Number);
                Options.HasSeed = Number;
                if (!Number)
                    Fail(QStringLiteral("invalid --seed \"%1\": a number from 0 to 18446744073709551615").arg(Value));
            } else if (Name == QLatin1String("--deep-case")) {
                Options.DeepCase = Value;
                Options.Deep = true;
                std::string Why;
                if (!ParseDeepCase(Value.toStdString(), &Why))
                    Fail(QStringLiteral("invalid --deep-case: %1").arg(QString::fromStdString(Why)));
            } else if (Name == QLatin1String("--store")) {
                Options.Store = Value;
                if (Value.isEmpty())
                    Fail(QStringLiteral("--store needs a database: a file name or postgresql://user@host:port/name"));
            } else if (Name == QLatin1String("--bmf")) {
                Options.Bmf = Value;
                if (Value.isEmpty())
                    Fail(QStringLiteral("--bmf needs a file name"));
            } else if (Name == QLatin1String("--machine")) {
                Options.Machine = Value.trimmed();
                if (Options.Machine.isEmpty())
                    Fail(QStringLiteral("--machine needs a name"));
            } else {
                bool Number = false;
                Options.Jobs = Value.toInt(&Number);
                if (!Number || Options.Jobs < 1 || Options.Jobs > 256)
                    Fail(QStringLiteral("invalid --jobs \"%1\": a number of worker processes from 1 to 256")
                             .arg(Value));
            }
            continue;
        }
        Options.Switches.C = Options.Switches.C || IsSwitch(Argument, u'C');
        Options.Switches.B = Options.Switches.B || IsSwitch(Argument, u'B');
        Options.Switches.V = Options.Switches.V || IsSwitch(Argument, u'V');
    }
    return Options;
}

QStringList WorkerArgumentsOf(const TRunOptions &Options)
{
    QStringList Arguments;
    for (const QString &File : Options.Load)
        Arguments << QStringLiteral("--load") << File;
    if (Options.Placements > 0)
        Arguments << QStringLiteral("--placements") << QString::number(Options.Placements);
    return Arguments;
}

TSwitches ParseSwitches(const QStringList &Arguments)
{
    return ParseRunOptions(Arguments).Switches;
}

QString FilterError(const QString &Filter)
{
    try {
        std::regex(Filter.toStdString(), std::regex::ECMAScript);
    } catch (const std::regex_error &Error) {
        return QString::fromLocal8Bit(Error.what());
    }
    return QString();
}

bool FilterMatches(const QString &Filter, const QString &Name)
{
    const std::regex Expression(Filter.toStdString(), std::regex::ECMAScript);
    return std::regex_search(Name.toStdString(), Expression);
}

bool WantsHelp(const QStringList &Arguments)
{
    return Arguments.contains(QStringLiteral("--help"));
}

bool WantsVersion(const QStringList &Arguments)
{
    return Arguments.contains(QStringLiteral("--version"));
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: TarveskBV [-C] [-B | -V] [OPTION]...\n"
        "Validate and benchmark the Tarvesk candidates.  Without a switch the\n"
        "window opens for interactive use.\n"
        "\n"
        "  -C         delete the validation, benchmark and floor benchmark result\n"
        "             files of this program version and processor first; alone,\n"
        "             the window then opens as usual\n"
        "  -B         benchmark all candidates, append a block to the benchmark\n"
        "             result file and exit\n"
        "  -V         validate all candidates, append a block to the validation\n"
        "             result file and exit; ignored together with -B\n"
        "  --load FILE\n"
        "             load candidates from a 32-bit shared object: its functions\n"
        "             named Tarvesk_* join the catalogue after the built-in\n"
        "             entries; may be repeated\n"
        "  --filter REGEX\n"
        "             with -B or -V: run only the candidates whose names match\n"
        "             REGEX (ECMAScript syntax, a match anywhere in the name)\n"
        "  --floor    with -B: the figure is the floor of the pass times instead\n"
        "             of the best repetition; Benchmark All writes to the floor\n"
        "             result file\n"
        "  --json FILE\n"
        "             with -B: also write the run to FILE in Google Benchmark's\n"
        "             JSON format (every repetition with its time per call in ns\n"
        "             and cycles, the mean, median, stddev, cv, min and floor),\n"
        "             which its compare.py reads; a failed candidate is listed\n"
        "             apart in tarvesk_failures, never as a time.  With -V: the\n"
        "             outcome of every candidate and the check that failed.\n"
        "             Either way the context names the machine\n"
        "             (tarvesk_machine: see --machine)\n"
        "  --placements N\n"
        "             with --load: every loaded routine becomes N copies at N\n"
        "             placements (1 to 64) whose entry addresses differ modulo 64,\n"
        "             named NAME_a, NAME_b, ... in address order, so that the\n"
        "             alignment spread shows what placement alone does; a routine\n"
        "             that uses anything outside its own bytes is refused\n"
        "  --bmf FILE with -B: also write the figures to FILE in Bencher's Metric\n"
        "             Format: per candidate that ran, runtime_figure,\n"
        "             floor_figure and ns_per_call, with the range of the\n"
        "             repetitions; ignored without -B\n"
        "  --machine NAME\n"
        "             the machine's name in the JSON file instead of the host\n"
        "             name; the machine's fingerprint stays beside it\n"
        "  --store DATABASE\n"
        "             with -B or -V: after its block is in the result file, the run\n"
        "             also goes into a results store (tarvesk-results import): an\n"
        "             SQLite file, or postgresql://user@host:port/name whose\n"
        "             password comes from PGPASSWORD or ~/.pgpass, never from the\n"
        "             command line.  A store that cannot be reached is an error\n"
        "             (exit code 1) after the result file is written\n"
        "  --deep     with -V: after the 25 checks pass, each candidate gets the\n"
        "             deep validation: texts against inaccessible pages at every\n"
        "             start modulo 64, every small case, extreme counts and start\n"
        "             indexes, texts up to 16 MiB, a seeded random comparison, and\n"
        "             the calling convention on every call.  A failure gives the\n"
        "             smallest input found and a command line that replays it\n"
        "  --deep-seconds S\n"
        "             the random comparison's time per candidate (default 10)\n"
        "  --seed N   the random comparison's seed; without it one is chosen and\n"
        "             printed\n"
        "  --deep-case CASE\n"
        "             replays one case a deep validation found, instead of the\n"
        "             search (implies --deep)\n"
        "  --jobs N   with -V: validate in N worker processes at once (default\n"
        "             1); the block holds the same lines in the same order.  -B\n"
        "             ignores it: benchmarks never run in parallel\n"
        "  --help     display this help and exit\n"
        "  --version  output version information and exit\n"
        "\n"
        "A switch may also begin with '/', and its letter may be lower case:\n"
        "-b, /b and /B are the same as -B.  Other parameters are ignored.\n"
        "An option's value follows it or an '=': --jobs 8, --jobs=8.\n"
        "\n"
        "With -B and -V each candidate's report line goes to standard output as\n"
        "soon as the candidate is done, exactly as it goes into the block;\n"
        "progress and warnings go to standard error.  A command line that cannot\n"
        "be carried out ends the program with exit code 2 before anything runs.\n"
        "\n"
        "The result files are written to the current folder:\n"
        "  Tarvesk_<version>_Validation_<processor>.txt\n"
        "  Tarvesk_<version>_Benchmark_<processor>.txt\n"
        "  Tarvesk_<version>_Benchmark_<processor>_Floor.txt\n"
        "Each run appends one block: two lines describing the run and the\n"
        "machine, one line per candidate, and an empty line.\n");
}
