/*
 * Reads the argument list in independent scans that keep no state between calls: one gathers three
 * flags, two look for a whole word, and the usage text is a fixed string.
 */
#include "CommandLine.h"

namespace {

bool IsSwitch(const QString &Argument, QChar Letter)
{
    // The size test comes first so that both index reads stay in range, even for an empty
    // argument. "/b" matches B, while "-BV" has three characters and matches nothing. Letter must
    // be upper case, since only the argument's letter is converted.
    return Argument.size() == 2 && (Argument[0] == u'-' || Argument[0] == u'/')
        && Argument[1].toUpper() == Letter;
}

} // namespace

TSwitches ParseSwitches(const QStringList &Arguments)
{
    TSwitches Switches;
    for (const QString &Argument : Arguments) {
        // Or-ing with the earlier value keeps a switch set once it is found, so order and repeats
        // make no difference.
        Switches.C = Switches.C || IsSwitch(Argument, u'C');
        Switches.B = Switches.B || IsSwitch(Argument, u'B');
        Switches.V = Switches.V || IsSwitch(Argument, u'V');
    }
    return Switches;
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
    // Nothing ties this text to the parsing: a change to the forms IsSwitch accepts has to be
    // repeated here by hand.
    return QStringLiteral(
        "Usage: TarveskBV [-C] [-B | -V]\n"
        "Validate and benchmark the Tarvesk candidates.  Without a switch the\n"
        "window opens for interactive use.\n"
        "\n"
        "  -C         delete the validation and benchmark result files of this\n"
        "             program version and processor first; alone, the window\n"
        "             then opens as usual\n"
        "  -B         benchmark all candidates, append a block to the benchmark\n"
        "             result file and exit\n"
        "  -V         validate all candidates, append a block to the validation\n"
        "             result file and exit; ignored together with -B\n"
        "  --help     display this help and exit\n"
        "  --version  output version information and exit\n"
        "\n"
        "A switch may also begin with '/', and its letter may be lower case:\n"
        "-b, /b and /B are the same as -B.  Other parameters are ignored.\n"
        "\n"
        "The result files are written to the current folder:\n"
        "  Tarvesk_<version>_Validation_<processor>.txt\n"
        "  Tarvesk_<version>_Benchmark_<processor>.txt\n"
        "Each run appends one block: two lines describing the run and the\n"
        "machine, one line per candidate, and an empty line.\n");
}
