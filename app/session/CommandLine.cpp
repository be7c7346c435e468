/*
 * Turns the arguments into a TRunOptions, and writes the help text from the table the parser uses.
 * ParseRunOptions walks the arguments once: one that does not begin with "--" can set a switch;
 * any other is looked up in LongOptions, its value is taken from behind the "=" or from the next
 * argument, and the row's Take function stores and checks it. The first failure stays in
 * TRunOptions::Error while the walk goes on. Patterns are tested here for syntax alone; whether
 * they select a candidate is the question of CheckFilterSelects, which needs the catalogue's
 * names.
 */
#include "CommandLine.h"

#include "BenchmarkMessages.h"
#include "ComparisonMessages.h"
#include "DeepCase.h"
#include "ValidationMessages.h"

#include "WorkerProcess.h"

#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

// The size test makes "-bv" no switch at all rather than two. Letter has to be passed in upper
// case, because only the argument's letter is folded: "/b" is compared as 'B'.
bool IsSwitch(const QString &Argument, QChar Letter)
{
    return Argument.size() == 2 && (Argument[0] == u'-' || Argument[0] == u'/')
        && Argument[1].toUpper() == Letter;
}

// Stores an option's value in the options; the failure says why the value
// cannot be used.
using TTakeOption = TFallible<void> (*)(TRunOptions &Options, const QString &Value);

// For --help and --version, whose flags ParseRunOptions sets through WantsHelp and WantsVersion
// before it looks at the table. Their rows are still needed: without them the options would be
// reported as unknown and missing from the help.
TFallible<void> TakeNothing(TRunOptions &, const QString &)
{
    return {};
}

// A pattern as a message quotes it: a long one shortened.
QString QuotedPattern(const QString &Pattern)
{
    // A pattern of 250 characters is quoted as its first 100, then "..." and "(250 characters)";
    // one of exactly 100 is still quoted whole.
    constexpr qsizetype Shown = 100;
    return Pattern.size() <= Shown ? QStringLiteral("\"%1\"").arg(Pattern)
                                   : QStringLiteral("\"%1...\" (%2 characters)").arg(Pattern.left(Shown)).arg(Pattern.size());
}

// A regular expression over the candidates' names.  An empty one would
// match every name: an option that says nothing.
TFallible<void> TakeNamePattern(bool &Given, QString &Field, const char *Option, const QString &Value,
                                const char *IfEmpty)
{
    // Set before the checks, so that a refused pattern still counts as given and the options never
    // look as if the option had been left out.
    Given = true;
    Field = Value;
    // Has to be tested apart from the syntax, because the library takes the empty expression as a
    // valid one and CheckFilter would let it through.
    if (Value.isEmpty())
        return TFailure{QLatin1String(IfEmpty)};
    // The library's own words end the message, after the option's name and the quoted pattern.
    if (const TFallible<void> Valid = CheckFilter(Value); !Valid)
        return TFailure{
            QStringLiteral("invalid %1 %2: %3").arg(QLatin1String(Option), QuotedPattern(Value), Valid.Failure())};
    return {};
}

TFallible<void> TakeExplain(TRunOptions &Options, const QString &Value)
{
    return TakeNamePattern(Options.HasExplain, Options.Explain, "--explain", Value,
                           "--explain needs a regular expression naming the candidates to lay out");
}

// The "2 to 16" is not tested here, since the catalogue is not known while parsing;
// ComparisonRequestOf counts the matches later.
TFallible<void> TakeCompare(TRunOptions &Options, const QString &Value)
{
    return TakeNamePattern(Options.HasCompare, Options.Compare, "--compare", Value,
                           "--compare needs a regular expression that matches 2 to 16 candidates");
}

// A percentage, with or without its sign: "0.5" and "0.5%" are both 0.005.
TFallible<void> TakePrecision(TRunOptions &Options, const QString &Value)
{
    QString Number = Value.trimmed();
    // At most one sign is taken off, so "5%%" leaves "5%", which is no number and is refused
    // below.
    if (Number.endsWith(u'%'))
        Number.chop(1);
    bool Valid = false;
    const double Percent = Number.toDouble(&Valid);
    // Kept as a share: "0.5" becomes 0.005 and the upper limit of 50 becomes 0.5. An accepted
    // value is above 0 and the default is -1, which is why ComparisonCommand.cpp can read "above
    // 0" as "given".
    Options.Precision = Percent / 100;
    // Written as !(Percent > 0) because a comparison with NaN is false: "nan" converts without an
    // error and is refused here together with zero and negative numbers. Infinity fails the upper
    // limit.
    if (!Valid || !(Percent > 0) || Percent > 50)
        return TFailure{
            QStringLiteral("invalid --precision \"%1\": a half-width in percent above 0 and at most 50").arg(Value)};
    return {};
}

// Zero is refused, unlike in --deep-seconds: ComparisonCommand.cpp takes a value above 0 as the
// sign that the option was given. The negated comparison also refuses NaN.
TFallible<void> TakeCompareSeconds(TRunOptions &Options, const QString &Value)
{
    bool Valid = false;
    Options.CompareSeconds = Value.toDouble(&Valid);
    if (!Valid || !(Options.CompareSeconds > 0) || Options.CompareSeconds > 86400)
        return TFailure{QStringLiteral("invalid --compare-seconds \"%1\": seconds above 0 and at most 86400").arg(Value)};
    return {};
}

TFallible<void> TakeFilter(TRunOptions &Options, const QString &Value)
{
    return TakeNamePattern(Options.HasFilter, Options.Filter, "--filter", Value,
                           "--filter needs a regular expression; leave --filter out to run every candidate");
}

// A file name that must not be empty.
TFallible<void> TakeFileName(QString &Field, const char *Option, const QString &Value)
{
    // Stored by assignment, so of a repeated --json or --bmf the last file name counts.
    Field = Value;
    if (Value.isEmpty())
        return TFailure{QStringLiteral("%1 needs a file name").arg(QLatin1String(Option))};
    return {};
}

// For text that is no whole number, or too large for an int, toInt returns 0 and clears Number, so
// "1.5" and "abc" are refused like a number out of range. The 0 that stands for "no copies" in
// TRunOptions cannot be given as a value.
TFallible<void> TakePlacements(TRunOptions &Options, const QString &Value)
{
    bool Number = false;
    Options.Placements = Value.toInt(&Number);
    if (!Number || Options.Placements < 1 || Options.Placements > 64)
        return TFailure{QStringLiteral("invalid --placements \"%1\": a number of copies from 1 to 64").arg(Value)};
    return {};
}

TFallible<void> TakeDeepSeconds(TRunOptions &Options, const QString &Value)
{
    bool Number = false;
    Options.DeepSeconds = Value.toDouble(&Number);
    // Zero is a valid budget here, so the default has to be a value outside the range, the -1 of
    // TRunOptions. The negated comparison turns NaN away as well.
    if (!Number || !(Options.DeepSeconds >= 0) || Options.DeepSeconds > 86400)
        return TFailure{QStringLiteral("invalid --deep-seconds \"%1\": seconds from 0 to 86400").arg(Value)};
    return {};
}

TFallible<void> TakeSeed(TRunOptions &Options, const QString &Value)
{
    bool Number = false;
    Options.Seed = Value.toULongLong(&Number);
    // A flag of its own is needed because 0 is a valid seed and Seed starts at 0. With a repeated
    // --seed the flag follows the last one.
    Options.HasSeed = Number;
    if (!Number)
        return TFailure{QStringLiteral("invalid --seed \"%1\": a number from 0 to 18446744073709551615").arg(Value)};
    return {};
}

TFallible<void> TakeDeepCase(TRunOptions &Options, const QString &Value)
{
    Options.DeepCase = Value;
    // This is how --deep-case implies --deep; the order of the two options on the command line
    // does not matter, as nothing here clears the flag.
    Options.Deep = true;
    std::string Why;
    // The parsed case is dropped: the call is there to test the text and to get the reason for a
    // refusal. What the options carry on is the text itself.
    if (!ParseDeepCase(Value.toStdString(), &Why))
        return TFailure{QStringLiteral("invalid --deep-case: %1").arg(QString::fromStdString(Why))};
    return {};
}

// Jobs stays 0 when the option is not given, which the range from 1 keeps apart from a number that
// was asked for.
TFallible<void> TakeJobs(TRunOptions &Options, const QString &Value)
{
    bool Number = false;
    Options.Jobs = Value.toInt(&Number);
    if (!Number || Options.Jobs < 1 || Options.Jobs > 256)
        return TFailure{QStringLiteral("invalid --jobs \"%1\": a number of worker processes from 1 to 256").arg(Value)};
    return {};
}

TFallible<void> TakeValidationWorker(TRunOptions &Options, const QString &Value)
{
    // The field is written only after a successful decoding, so after a bad value it keeps Entry
    // -1, or the job of an earlier occurrence.
    if (const std::optional<TValidationWorkerRequest> Request = DecodeValidationRequest(Value))
        Options.ValidationWorker = *Request;
    return {};
}

TFallible<void> TakeComparisonWorker(TRunOptions &Options, const QString &Value)
{
    // Assigned without a test, unlike the other two worker options, so a later --comparison-worker
    // replaces what an earlier one stored.
    Options.ComparisonWorker = DecodeComparisonRequest(Value);
    return {};
}

TFallible<void> TakeBenchmarkWorker(TRunOptions &Options, const QString &Value)
{
    // BenchmarkWorker keeps its -1, "none", when the value cannot be decoded.
    if (const std::optional<int> Entry = DecodeBenchmarkRequest(Value))
        Options.BenchmarkWorker = *Entry;
    return {};
}

TFallible<void> TakeWorkerMemory(TRunOptions &Options, const QString &Value)
{
    bool Number = false;
    Options.WorkerMemory = Value.toInt(&Number);
    // The lower limit keeps an accepted value apart from 0, which stands for the default. The
    // message takes the upper limit from the constant, but the option's help text spells the range
    // out, so a changed limit needs that row changed too.
    if (!Number || Options.WorkerMemory < 256 || Options.WorkerMemory > LargestWorkerAddressSpaceMiB)
        return TFailure{QStringLiteral("invalid --worker-memory \"%1\": the address space of a worker in MiB, "
                                       "from 256 to %2")
                            .arg(Value)
                            .arg(LargestWorkerAddressSpaceMiB)};
    return {};
}

// Every long option of the program, one row each, in the order --help lists
// them.  A row without a help text is the program's own business (the
// parent's call of a validation worker): it is accepted, but neither listed
// nor offered as the correction of a mistyped option.
struct TLongOption {
    // With its leading "--" and in lower case: FindLongOption compares the whole name, and
    // UnknownOptionText folds the typed name before it compares.
    const char *Name;
    // It also decides whether ParseRunOptions consumes the next argument, so a null here for an
    // option that needs a value would leave that value to be read as a parameter.
    const char *ValueName;   // null: the option takes no value
    const char *Help;
    // Must not be null, not even for an option without a value: ParseRunOptions calls it untested.
    TTakeOption Take;
};

// The lambdas in the rows capture nothing, which is what lets them convert to the plain function
// pointer TTakeOption; whatever one needs has to come in through Options and Value.
const TLongOption LongOptions[] = {
    {"--load", "FILE",
     "load candidates from a 32-bit shared object: its functions named Tarvesk_* join the catalogue "
     "after the built-in entries, in the window as in -B and -V; may be repeated",
     [](TRunOptions &Options, const QString &Value) {
         // Appended rather than assigned, which is what makes --load repeatable and keeps the
         // order given.
         Options.Load.append(Value);
         // The type is spelled out because a lambda without a declared return type cannot deduce
         // one from "{}", which the named functions above can return.
         return TFallible<void>();
     }},
    {"--filter", "REGEX",
     "with -B or -V: run only the candidates whose names match REGEX (Perl-compatible syntax, a match "
     "anywhere in the name); the block still goes to this machine's result file.  The window's own "
     "commands always run every candidate",
     TakeFilter},
    {"--floor", nullptr,
     "with -B: the figure is the floor of the pass times instead of the best repetition; Benchmark "
     "All writes to the floor result file",
     [](TRunOptions &Options, const QString &) {
         Options.Floor = true;
         return TFallible<void>();
     }},
    {"--json", "FILE",
     "with -B: also write the run to FILE in Google Benchmark's JSON format (every repetition with its "
     "time per call in ns and cycles, the mean, median, stddev, cv, min and floor), which its compare.py "
     "reads; a failed candidate is listed apart in tarvesk_failures, never as a time.  With -V: the "
     "outcome of every candidate and the record of its failure.  Either way the context names the "
     "machine (tarvesk_machine: see --machine)",
     [](TRunOptions &Options, const QString &Value) { return TakeFileName(Options.Json, "--json", Value); }},
    {"--bmf", "FILE",
     "with -B: also write the figures to FILE in Bencher's Metric Format: per candidate that ran, "
     "runtime_figure, floor_figure and ns_per_call, with the range of the repetitions",
     [](TRunOptions &Options, const QString &Value) { return TakeFileName(Options.Bmf, "--bmf", Value); }},
    {"--machine", "NAME",
     "the machine's name in the JSON file instead of the host name, and in the results store instead of "
     "the processor's; the machine's fingerprint stays beside it",
     [](TRunOptions &Options, const QString &Value) {
         // Trimmed before the test, so that a name of nothing but spaces is refused like an empty
         // one.
         Options.Machine = Value.trimmed();
         return Options.Machine.isEmpty() ? TFallible<void>(TFailure{QStringLiteral("--machine needs a name")})
                                          : TFallible<void>();
     }},
    {"--store", "DATABASE",
     "with -B or -V: after its block is in the result file, the run also goes into a results store "
     "(tarvesk-results import): an SQLite file, or postgresql://user@host:port/name whose password "
     "comes from PGPASSWORD or ~/.pgpass, never from the command line.  A store that cannot be reached "
     "is an error (exit code 1) after the result file is written",
     [](TRunOptions &Options, const QString &Value) {
         Options.Store = Value;
         // Only an empty value is refused while parsing; the database is not contacted here.
         if (Value.isEmpty())
             return TFallible<void>(
                 TFailure{QStringLiteral("--store needs a database: a file name or postgresql://user@host:port/name")});
         return TFallible<void>();
     }},
    {"--placements", "N",
     "with --load: every loaded routine becomes N copies (1 to 64) at placements whose entry addresses "
     "differ modulo 64, named NAME_a, NAME_b, ... in address order, so that the alignment spread shows "
     "what placement alone does; a routine that uses anything outside its own bytes is refused",
     TakePlacements},
    {"--explain", "REGEX",
     "print the layout of every candidate whose name matches REGEX and exit: the decoded instructions "
     "of each copy at its placement, with the 64-byte and 32-byte boundaries drawn between them and "
     "the loops bracketed, then one line of facts per copy (the lines, windows and blocks each loop "
     "touches, the branches on a 32-byte boundary, the instructions across a 16-byte or 64-byte "
     "boundary).  They are facts, not a prediction of a figure.  With --load and --placements the "
     "copies are laid out as a run would lay them out; nothing is loaded into a process or called.  "
     "Exit code 2 when REGEX matches no candidate",
     TakeExplain},
    {"--deep", nullptr,
     "with -V: after the 25 checks pass, each candidate gets the deep validation: texts against "
     "inaccessible pages at every start modulo 64, at page ends, from 0x10000 up, across 0x80000000 "
     "and up to the top of the address space, every small case, extreme counts and start indexes, "
     "texts up to 16 MiB, calls under a stream of signals and from four threads at once, a seeded "
     "random comparison, and the calling convention on every call.  A failure gives the smallest "
     "input found and a command line that replays it",
     [](TRunOptions &Options, const QString &) {
         Options.Deep = true;
         return TFallible<void>();
     }},
    {"--deep-seconds", "S", "the deep validation's random comparison per candidate, in seconds (default 10)",
     TakeDeepSeconds},
    {"--seed", "N",
     "the deep validation's seed, or the order of a comparison's rounds; without it one is chosen and printed",
     TakeSeed},
    {"--deep-case", "CASE", "replays one case a deep validation found instead of the search (implies --deep)",
     TakeDeepCase},
    {"--jobs", "N",
     "with -V: validate in N worker processes at once, the slowest candidates first (default: one per "
     "processor this process may run on); the block holds the same lines in the same order.  --jobs 1 "
     "validates one candidate after the other in this process.  With --deep each candidate's random "
     "comparison is shared out over the workers as the run ends.  -B ignores it: benchmarks never run "
     "in parallel",
     TakeJobs},
    {"--compare", "REGEX",
     "compare the candidates whose names match REGEX (2 to 16: built-in, loaded, placement copies) in "
     "interleaved rounds counted in core clocks, each against the baseline, print per candidate its time "
     "over the baseline's with the 95 % interval and whether it is faster, slower or the same, and exit.  "
     "The rounds go on until every interval is within --precision or --compare-seconds are spent.  With "
     "--load all of them run in one worker process.  With --placements also a line per implementation "
     "over its copies and its placement effect.  --json FILE writes the comparison as tarvesk_comparison, "
     "--store puts it into the results store",
     TakeCompare},
    {"--baseline", "NAME", "with --compare: the candidate the others are compared with (default: the first match)",
     [](TRunOptions &Options, const QString &Value) {
         // Whether a candidate has this name is decided in ComparisonRequestOf, which looks for it
         // among the matches of --compare. It is a whole name in its exact letter case, not a
         // pattern.
         Options.Baseline = Value;
         if (Value.isEmpty())
             return TFallible<void>(TFailure{QStringLiteral("--baseline needs a candidate's name")});
         return TFallible<void>();
     }},
    {"--precision", "P",
     "with --compare: the half-width in percent every interval must reach (default 0.5; no interval is "
     "narrower than 0.29, what repeating the comparison adds on a shared machine)",
     TakePrecision},
    {"--compare-seconds", "S", "with --compare: the most the rounds may take, in seconds (default 60)",
     TakeCompareSeconds},
    {"--worker-memory", "MIB",
     "the address space each worker of a loaded routine may use, in MiB (256 to 4096, default 1024); "
     "a routine that needs more fails, naming the limit",
     TakeWorkerMemory},
    {"--help", nullptr, "display this help and exit", TakeNothing},
    {"--version", nullptr, "output version information and exit", TakeNothing},
    // a value that is no job makes no worker: the program then runs as if
    // the option were not there
    {"--validation-worker", "ENTRY:STATE", nullptr, TakeValidationWorker},
    {"--benchmark-worker", "ENTRY", nullptr, TakeBenchmarkWorker},
    {"--comparison-worker", "REQUEST", nullptr, TakeComparisonWorker},
    {"--probe-object", "FILE", nullptr,
     [](TRunOptions &Options, const QString &Value) {
         // Taken unchecked; an empty value leaves the field at "none", as if the option were not
         // there.
         Options.ProbeObject = Value;
         return TFallible<void>();
     }},
};

// The name has to be exact, in the same letter case and not abbreviated: "--filt" and "--Filter"
// both give null. Rows without a help text are found too, as the workers' own options must be
// accepted.
const TLongOption *FindLongOption(QStringView Name)
{
    for (const TLongOption &Option : LongOptions) {
        if (Name == QLatin1String(Option.Name))
            return &Option;
    }
    return nullptr;
}

// Edits (insertions, deletions, substitutions) that turn one text into the other.
int EditDistance(const QString &From, const QString &To)
{
    // One place more than To has characters, for its empty beginning. That place also makes
    // Row.back() valid when To is empty. The start values are the distances from an empty text, J
    // insertions.
    std::vector<int> Row(size_t(To.size()) + 1);
    for (size_t Column = 0; Column < Row.size(); ++Column)
        Row[Column] = int(Column);
    for (qsizetype I = 1; I <= From.size(); ++I) {
        int Diagonal = Row[0];
        Row[0] = int(I);
        for (qsizetype J = 1; J <= To.size(); ++J) {
            const int Above = Row[size_t(J)];
            // The cheapest of deleting From's character, inserting To's, and replacing the one by
            // the other, which is free when they are equal.
            Row[size_t(J)] = std::min({Above + 1, Row[size_t(J - 1)] + 1,
                                       Diagonal + (From[I - 1] == To[J - 1] ? 0 : 1)});
            // Above is the cell's value from before the assignment, which the next column needs as
            // its diagonal; reading Row[J] here instead would give the new one.
            Diagonal = Above;
        }
    }
    return Row.back();
}

// Some option is suggested however far off the typed name is. Name comes without its "=VALUE",
// which would otherwise add to the distance: "--job=8" is compared as "--job", one edit from
// "--jobs".
QString UnknownOptionText(const QString &Name)
{
    const TLongOption *Nearest = nullptr;
    int Best = 0;
    for (const TLongOption &Option : LongOptions) {
        if (Option.Help == nullptr)
            continue;
        // letter case is the commonest slip: "--Filter" is nearest to "--filter"
        const int Distance = EditDistance(Name.toLower(), QLatin1String(Option.Name));
        // The strict comparison lets the earlier row win a tie, so the order of the table decides
        // between equally near options.
        if (Nearest == nullptr || Distance < Best) {
            Nearest = &Option;
            Best = Distance;
        }
    }
    // Nearest is set by the first row that has a help text, so the table must hold at least one.
    return QStringLiteral("unknown option %1: did you mean %2?").arg(Name, QLatin1String(Nearest->Name));
}

// Help's text in lines of at most Width columns, each indented by Indent.
QString Wrapped(const QString &Text, int Indent, int Width)
{
    // Line collects words and moves to Result when the next one would not fit. Splitting at blanks
    // and skipping empty parts also reduces several blanks in a row to one.
    QString Result, Line;
    for (const QString &Word : Text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank before the word. An empty Line takes a word of any length, so a word
        // wider than the room gets a line of its own, uncut and beyond Width.
        if (!Line.isEmpty() && Indent + Line.size() + 1 + Word.size() > Width) {
            Result += QString(Indent, u' ') + Line + u'\n';
            Line.clear();
        }
        Line += (Line.isEmpty() ? QString() : QStringLiteral(" ")) + Word;
    }
    // Writes the last, unfinished line. A text without words gives an empty result, not an empty
    // line.
    if (!Line.isEmpty())
        Result += QString(Indent, u' ') + Line + u'\n';
    return Result;
}

QString LongOptionsHelp()
{
    constexpr int HelpColumn = 13;
    constexpr int Width = 78;
    QString Text;
    for (const TLongOption &Option : LongOptions) {
        if (Option.Help == nullptr)
            continue;
        QString Head = QStringLiteral("  ") + QLatin1String(Option.Name);
        if (Option.ValueName != nullptr)
            Head += u' ' + QLatin1String(Option.ValueName);
        const QString Help = Wrapped(QLatin1String(Option.Help), HelpColumn, Width);
        // A head of at most 11 characters shares the line with its help, which leaves at least two
        // blanks up to column 13: "  --seed N" has 10 and is padded with three. The help's first
        // line then loses its own indent through mid(HelpColumn). "  --load FILE" has 13, so its
        // help begins on the next line.
        if (Head.size() < HelpColumn - 1)
            Text += Head.leftJustified(HelpColumn) + Help.mid(HelpColumn);
        else
            Text += Head + u'\n' + Help;
    }
    return Text;
}

} // namespace

TRunOptions ParseRunOptions(const QStringList &Arguments)
{
    TRunOptions Options;
    Options.ParameterCount = int(Arguments.size());
    // Looked for in the whole list before options are paired with values, so "--filter --help"
    // sets Help and also filters on "--help".
    Options.Help = WantsHelp(Arguments);
    Options.Version = WantsVersion(Arguments);
    // Keeps the first failure and drops later ones. An empty Error means success to the caller, so
    // a message passed in here must not be empty.
    auto Fail = [&Options](const QString &Message) {
        if (Options.Error.isEmpty())
            Options.Error = Message;
    };
    for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
        const QString &Argument = Arguments[Index];
        if (!Argument.startsWith(QLatin1String("--"))) {
            // a switch, or a parameter that is ignored
            Options.Switches.C = Options.Switches.C || IsSwitch(Argument, u'C');
            // Joined with the earlier value, so that a later argument cannot clear a switch once
            // it is set.
            Options.Switches.B = Options.Switches.B || IsSwitch(Argument, u'B');
            Options.Switches.V = Options.Switches.V || IsSwitch(Argument, u'V');
            continue;
        }
        // Only the first "=" separates: "--filter=a=b" is the option "--filter" with the value
        // "a=b".
        const qsizetype Equals = Argument.indexOf(u'=');
        const QString Name = Equals < 0 ? Argument : Argument.left(Equals);
        const TLongOption *Option = FindLongOption(Name);
        if (Option == nullptr) {
            Fail(UnknownOptionText(Name));
            // The value of an unknown option is not skipped, because whether it has one is not
            // known. The next argument is read on its own: after "--filtr -B" the switch B is set,
            // beside the error.
            continue;
        }
        QString Value;
        if (Option->ValueName == nullptr) {
            // Tests for the "=" itself, not for text behind it, so "--floor=" is refused just as
            // "--floor=1" is.
            if (Equals >= 0) {
                Fail(QStringLiteral("%1 takes no value").arg(Name));
                continue;
            }
        } else if (Equals >= 0) {
            // May be empty, as in "--filter="; it is left to the option's Take function whether
            // that is an error.
            Value = Argument.mid(Equals + 1);
        } else if (Index + 1 < Arguments.size()) {
            // Taken whatever it looks like, and stepped over so that the loop does not read it
            // again: "--load --floor" loads a file named "--floor" and does not set Floor.
            Value = Arguments[++Index];
        } else {
            Fail(QStringLiteral("%1 needs a value").arg(Name));
            continue;
        }
        // Also called after an earlier failure, so the options hold what the rest of the command
        // line says even when Error is set.
        if (const TFallible<void> Taken = Option->Take(Options, Value); !Taken)
            Fail(Taken.Failure());
    }
    return Options;
}

// Goes through the whole parser, because only that knows which arguments are values: in "--filter
// -B" there is no switch B. The error text is dropped, so a caller that needs it has to use
// ParseRunOptions.
TSwitches ParseSwitches(const QStringList &Arguments)
{
    return ParseRunOptions(Arguments).Switches;
}

// Compiles the expression without matching anything. The empty pattern passes, and so does one
// that will exceed the step limit on some name.
TFallible<void> CheckFilter(const QString &Filter)
{
    const QRegularExpression Expression(Filter);
    if (!Expression.isValid())
        return TFailure{Expression.errorString()};
    return {};
}

// False also stands for an invalid pattern and for a match the library gave up, which cannot be
// told apart from "no match" here. Run CheckFilter and CheckFilterSelects first where the
// difference matters. The pattern is compiled anew on each call.
bool FilterMatches(const QString &Filter, const QString &Name)
{
    return QRegularExpression(Filter).match(Name).hasMatch();
}

// The pattern must have passed CheckFilter: an invalid one makes the first match invalid and would
// be reported as beyond the limit. An empty list of names ends in "matches no candidate".
TFallible<void> CheckFilterSelects(const QString &Filter, const QStringList &Names, const char *Option)
{
    const QRegularExpression Expression(Filter);
    bool Matched = false;
    for (const QString &Name : Names) {
        const QRegularExpressionMatch Match = Expression.match(Name);
        // an invalid match is the library giving up at its step limit
        if (!Match.isValid())
            return TFailure{QStringLiteral("%1 %2 takes the regular expression library beyond its limit on %3 "
                                           "(nested repetitions that backtrack): write it without them")
                                .arg(QLatin1String(Option), QuotedPattern(Filter), Name)};
        // The loop does not stop at the first match, since a later name may still be the one on
        // which the library gives up.
        Matched = Matched || Match.hasMatch();
    }
    if (!Matched)
        return TFailure{QStringLiteral("%1 %2 matches no candidate").arg(QLatin1String(Option), QuotedPattern(Filter))};
    return {};
}

// "--help=1" does not count; ParseRunOptions reports it as an option that takes no value.
bool WantsHelp(const QStringList &Arguments)
{
    return Arguments.contains(QStringLiteral("--help"));
}

bool WantsVersion(const QStringList &Arguments)
{
    return Arguments.contains(QStringLiteral("--version"));
}

// The list of long options comes from the table, while the text about the switches, exit codes and
// file names is written out here and has to be changed along with the code. The parts are joined
// with "+" and not passed through arg(), so the percent signs in the help texts need no care.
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
        "             result file and exit; ignored together with -B\n")
        + LongOptionsHelp()
        + QStringLiteral(
        "\n"
        "A switch may also begin with '/', and its letter may be lower case:\n"
        "-b, /b and /B are the same as -B.  Other parameters that begin with '-'\n"
        "or '/', and parameters without a prefix, are ignored; a parameter that\n"
        "begins with '--' must be one of the options above.  An option's value\n"
        "follows it or an '=': --jobs 8, --jobs=8.\n"
        "\n"
        "With -B and -V each candidate's report line goes to standard output as\n"
        "soon as the candidate is done, exactly as it goes into the block;\n"
        "progress and warnings go to standard error, and every error as well:\n"
        "an unattended run never waits for an answer, with or without a display.\n"
        "A command line that cannot be carried out ends the program with exit\n"
        "code 2 before anything runs or is deleted.  Exit code 1 is an error or\n"
        "a stopped run (or a store that cannot be reached, after the block is\n"
        "written); 3 a run whose worker someone else killed or stopped: its\n"
        "block is written, but that candidate's line is no real outcome.\n"
        "\n"
        "The result files are written to the current folder:\n"
        "  Tarvesk_<version>_Validation_<processor>.txt\n"
        "  Tarvesk_<version>_Benchmark_<processor>.txt\n"
        "  Tarvesk_<version>_Benchmark_<processor>_Floor.txt\n"
        "Each run appends one block, also when --filter or --load changed what\n"
        "it ran: two lines describing the run and the machine, one line per\n"
        "candidate, and an empty line.\n");
}
