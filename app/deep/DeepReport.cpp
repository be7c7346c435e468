/*
 * Turns the outcome of a deep validation into words for the console and into JSON for the record.
 * A failure goes through FormatDeepFailure for people and DeepFailureJson for programs, both built
 * on the same small helpers for texts, calls, addresses and replay commands, so the two agree.
 * DeepResultJson writes the record of a run, and DeepPassedText and DeepRefusedWarnings read such
 * a record back by its key names, so a key renamed on one side must be renamed on the other. The
 * functions keep no state between calls.
 */
#include "DeepReport.h"

#include "DeepArena.h"
#include "DeepSignals.h"
#include "DeepThreads.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

QString Text(const std::string &Value)
{
    return QString::fromStdString(Value);
}

// The catalogue name as a regular expression that matches only itself.
std::string ExactNamePattern(const std::string &Name)
{
    // The anchors stop a name from also selecting longer names that contain it. Everything but
    // letters, digits and the underscore gets a backslash, so "a.b" becomes "^a\.b$"; letters and
    // digits must stay bare, as a backslash would give some of them a meaning of their own, such
    // as \d.
    std::string Pattern = "^";
    for (char Character : Name) {
        const bool Plain = (Character >= 'A' && Character <= 'Z') || (Character >= 'a' && Character <= 'z')
            || (Character >= '0' && Character <= '9') || Character == '_';
        if (!Plain)
            Pattern += '\\';
        Pattern += Character;
    }
    return Pattern + "$";
}

// The part that both replay commands share. It ends without a space, so whatever a caller appends
// has to begin with one. The load file and the placements appear only when they are set.
std::string CommandStart(const TDeepReplay &Replay)
{
    std::string Command = ShellQuote(Replay.Program);
    if (!Replay.LoadFile.empty())
        Command += " --load " + ShellQuote(Replay.LoadFile);
    if (Replay.Placements > 0)
        Command += " --placements " + std::to_string(Replay.Placements);
    return Command + " --filter " + ShellQuote(ExactNamePattern(Replay.Name));
}

// std::to_string brings the minus sign itself, so only values from zero up need a sign added: 16
// gives "text+16", 0 gives "text+0" and -3 gives "text-3".
std::string Offset(int64_t Value)
{
    return std::string(Value < 0 ? "text" : "text+") + std::to_string(Value);
}

// Eight digits with leading zeros, ten characters in all. The padding matters beyond looks:
// DescribeAddresses and DeepRefusedWarnings recognise an unknown address by comparing with the
// exact string "0x00000000", which this format makes from 0.
std::string HexWord(uint32_t Value)
{
    char Text[16];
    std::snprintf(Text, sizeof Text, "0x%08X", unsigned(Value));
    return Text;
}

// Where the text lay: its address (modulo 64 where the kernel chose it), its
// address class and the inaccessible page it touched.
std::string DescribePlacement(const TDeepFailure &Failure)
{
    // A null text lies nowhere, so the input line ends after the description of the text.
    if (Failure.Case.Text.Null)
        return "";
    const TPlacement &Placement = Failure.Case.Placement;
    std::string Where;
    switch (Placement.At) {
    case TAddressClass::Anywhere:
        Where = " at address " + std::to_string(Failure.AddressModulo64) + " modulo 64, ";
        break;
    case TAddressClass::Low:
        Where = " at address " + HexWord(Failure.TextAddress) + ", from 0x10000 up, ";
        break;
    // Returns at once, without a word on page sides: what counts here is where in the text the
    // boundary falls. A text at 0x7FFFFFF0 has 0x80000000 at text+16. Both addresses are widened
    // to 64 bits before the subtraction, so a text that starts above the mark gives a negative
    // offset instead of a wrapped one.
    case TAddressClass::Straddle:
        return " at address " + HexWord(Failure.TextAddress) + ", 0x80000000 at "
            + Offset(int64_t(AddressClassMark(TAddressClass::Straddle)) - int64_t(Failure.TextAddress));
    case TAddressClass::High:
        Where = " at address " + HexWord(Failure.TextAddress) + ", just below the top of the user address space at "
            + HexWord(AddressClassMark(TAddressClass::High)) + ", ";
        break;
    }
    // A negative Alignment stands for a text placed flush against the inaccessible page; with any
    // other value the wording says only "near". Across leaves the switch and is described by its
    // offset in the page below.
    switch (Placement.Side) {
    case TTextSide::End:
        return Where + (Placement.Alignment < 0 ? "its last readable byte just before an inaccessible page"
                                                : "its end near an inaccessible page");
    case TTextSide::Start:
        return Where + (Placement.Alignment < 0 ? "its length word just after an inaccessible page"
                                                : "its length word near an inaccessible page");
    case TTextSide::Across:
        break;
    }
    return Where + "its first byte at offset " + std::to_string(Placement.PageOffset)
        + " of a page, running on into the next page";
}

std::string DescribeCall(const TDeepCase &Case)
{
    std::string Call = "character " + DescribeCharacter(Case.Character) + ", count " + std::to_string(Case.Count)
        + ", start index " + std::to_string(Case.StartIndex);
    // The full register is shown only if something lies above the character's byte; with upper
    // bits of zero it would add nothing to the character already named.
    if (Case.EaxHigh != 0)
        Call += " (EAX " + HexWord(Case.Eax()) + ")";
    if (Case.Under == TCallCondition::Signals)
        Call += ", under a stream of timer signals that each overwrite the " + std::to_string(StreamClobberBytes)
            + " bytes below the stack pointer";
    else if (Case.Under == TCallCondition::Threads)
        Call += ", while " + std::to_string(TDeepTeam::HelperCount) + " other threads call it on texts of their own";
    return Call;
}

// The word for the JSON record; a condition that is neither signals nor threads comes out as
// "none".
const char *ConditionName(TCallCondition Condition)
{
    return Condition == TCallCondition::Signals ? "signals" : Condition == TCallCondition::Threads ? "threads" : "none";
}

// %g drops trailing zeros, so 10.0 reads "10" and 2.5 reads "2.5"; SecondsText keeps one decimal
// instead.
std::string SecondsWord(double Seconds)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%g", Seconds);
    return Text;
}

// How the record's address classes fared: "texts at 0x00010000, 0x80000000
// and 0xFFFFE000", a class the kernel refused texts of named so.
QString DescribeAddresses(const QJsonArray &Classes)
{
    QStringList Parts;
    for (const QJsonValue &Value : Classes) {
        const QJsonObject Class = Value.toObject();
        const qint64 Placed = Class.value(QStringLiteral("placed")).toInteger();
        const qint64 Refused = Class.value(QStringLiteral("refused")).toInteger();
        QString At = Class.value(QStringLiteral("at")).toString();
        if (At == QLatin1String("0x00000000"))   // the top of the address space was not found
            At = Class.value(QStringLiteral("class")).toString();
        // Tested before the partial case, so that a class without a single placed text reads "none
        // at ..." and not "5 of 5 refused". In the partial case the total is the sum of both
        // counts: 6 placed and 2 refused read "2 of 8 refused".
        if (Placed == 0)
            Parts << QStringLiteral("none at %1 (refused by the kernel)").arg(At);
        else if (Refused > 0)
            Parts << QStringLiteral("%1 (%2 of %3 refused by the kernel)").arg(At).arg(Refused).arg(Placed + Refused);
        else
            Parts << At;
    }
    if (Parts.isEmpty())
        return QString();
    // The last part is taken off first so that the rest can be joined by commas: A, B and C give
    // "texts at A, B and C", while a lone A gives "texts at A" without an "and".
    const QString Last = Parts.takeLast();
    return QStringLiteral("texts at ") + (Parts.isEmpty() ? Last : Parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + Last);
}

std::string DescribeResults(const TDeepFailure &Failure)
{
    std::string Line = "expected " + std::to_string(Failure.Expected) + ", ";
    // A value here means that the call came back, even if with a wrong result. Without one, the
    // kind of failure decides the wording, and every kind but the time limit is told as a fault.
    if (Failure.Returned)
        return Line + "returned " + std::to_string(*Failure.Returned);
    return Line + (Failure.Kind == TDeepFailureKind::TimeLimit ? "returned nothing (the call did not finish)"
                                                               : "returned nothing (the call faulted)");
}

std::string DescribeOrigin(const TDeepFailure &Failure)
{
    // A replayed case was handed in and not found by a search, so neither seed nor shrinking is
    // mentioned.
    if (Failure.Phase == TDeepPhase::Replay)
        return "replayed case";
    std::string Origin = std::string("found by the ") + DeepPhaseName(Failure.Phase);
    // A negative number means that the failure has no random case; 0 is a valid case number and is
    // shown.
    if (Failure.RandomCase >= 0)
        Origin += " (its case " + std::to_string(Failure.RandomCase) + ")";
    Origin += ", seed " + std::to_string(Failure.Seed);
    // The case first found is told only if shrinking changed it. When the trials led to nothing
    // smaller, it equals the reported case and would just repeat the lines above.
    if (Failure.ShrinkTrials > 0 && !(Failure.FirstFound == Failure.Case))
        Origin += "; shrunk in " + std::to_string(Failure.ShrinkTrials) + " trials from "
            + DescribeDeepText(Failure.FirstFound.Text) + ", " + DescribeCall(Failure.FirstFound);
    return Origin;
}

std::string SecondsText(double Seconds)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Seconds);
    return Text;
}

} // namespace

// Makes one shell word of Text. Words made up only of harmless characters stay as they are, which
// keeps commands readable; the patterns of ExactNamePattern always get quotes because of their ^
// and $.
std::string ShellQuote(std::string_view Text)
{
    // An empty text starts out as not plain and becomes '', since without quotes the argument
    // would vanish from the command and the next word would take its place.
    bool Plain = !Text.empty();
    for (char Character : Text) {
        const bool Safe = (Character >= 'A' && Character <= 'Z') || (Character >= 'a' && Character <= 'z')
            || (Character >= '0' && Character <= '9') || std::string_view("_@%+=:,./-").find(Character) != std::string_view::npos;
        Plain = Plain && Safe;
    }
    if (Plain)
        return std::string(Text);
    // Inside single quotes the shell takes everything literally except the single quote itself.
    // Each one therefore closes the quotes, adds an escaped quote and opens them again: it's
    // becomes 'it'\''s'.
    std::string Quoted = "'";
    for (char Character : Text) {
        if (Character == '\'')
            Quoted += "'\\''";
        else
            Quoted += Character;
    }
    return Quoted + "'";
}

// Repeats the whole search from its seed, whereas DeepCaseReplayCommand runs a single case.
std::string DeepSeedReplayCommand(const TDeepReplay &Replay, uint64_t Seed, double RandomSeconds)
{
    std::string Command = CommandStart(Replay) + " --deep --seed " + std::to_string(Seed);
    // The random search runs until its time is up, so a budget other than the default has to go
    // into the command, or the repeat could stop before it reaches the failing case. A budget of
    // 2.5 adds " --deep-seconds 2.5".
    if (RandomSeconds != DefaultDeepSeconds) {
        char Seconds[32];
        std::snprintf(Seconds, sizeof Seconds, "%g", RandomSeconds);
        Command += std::string(" --deep-seconds ") + Seconds;
    }
    return Command + " -V";
}

// Carries the case itself in encoded form, so the replay needs neither the seed nor the search
// that found it.
std::string DeepCaseReplayCommand(const TDeepReplay &Replay, const TDeepCase &Case)
{
    return CommandStart(Replay) + " --deep-case " + ShellQuote(EncodeDeepCase(Case)) + " -V";
}

// The first line names the function and what went wrong; the indented lines below belong to it.
// Each line ends in a newline, the last one too. The replay line uses the reported case, not the
// one first found.
std::string FormatDeepFailure(const TDeepReplay &Replay, const TDeepFailure &Failure)
{
    std::string Lines = Replay.Name + ": deep validation failed: " + Failure.What + "\n";
    Lines += "    input: " + DescribeDeepText(Failure.Case.Text) + DescribePlacement(Failure) + "\n";
    Lines += "    call: " + DescribeCall(Failure.Case) + "\n";
    Lines += "    " + DescribeResults(Failure) + "\n";
    Lines += "    " + DescribeOrigin(Failure) + "\n";
    // Under signals or other threads a failure depends on timing, and one call may well pass. The
    // reader is told that the replay repeats the call and for how long, so that a wait is not
    // taken for a hang.
    if (Failure.Case.Under != TCallCondition::Quiet)
        Lines += "    the replay calls it over and over under " + std::string(Failure.Case.Under == TCallCondition::Signals
                                                                          ? "the signals" : "the other threads' calls")
            + " until it fails, for up to " + SecondsWord(ReplayRepeatSeconds) + " s\n";
    Lines += "    replay: " + DeepCaseReplayCommand(Replay, Failure.Case) + "\n";
    return Lines;
}

// Record is an object as DeepResultJson makes it. The seed is read as a string because it is
// written as one. Without address classes the part after the semicolon is left out.
QString DeepPassedText(const QString &Name, const QJsonObject &Record)
{
    const QString Addresses = DescribeAddresses(Record.value(QStringLiteral("address_classes")).toArray());
    // All values go into a single arg call, which fills the places in one pass, so a percent sign
    // within a name is not taken for a place to fill.
    return QStringLiteral("%1: deep validation passed (seed %2, %3 calls, %4 s%5)")
        .arg(Name, Record.value(QStringLiteral("seed")).toString(),
             QString::number(Record.value(QStringLiteral("calls")).toInteger()),
             QString::fromStdString(SecondsText(Record.value(QStringLiteral("seconds")).toDouble())),
             Addresses.isEmpty() ? QString() : QStringLiteral("; ") + Addresses);
}

// One warning for each address class with at least one refused text; the list is empty if the
// kernel refused none.
QStringList DeepRefusedWarnings(const QString &Name, const QJsonObject &Record)
{
    QStringList Warnings;
    for (const QJsonValue &Value : Record.value(QStringLiteral("address_classes")).toArray()) {
        const QJsonObject Class = Value.toObject();
        if (Class.value(QStringLiteral("refused")).toInteger() == 0)
            continue;
        QString At = Class.value(QStringLiteral("at")).toString();
        if (At == QLatin1String("0x00000000"))   // the top of the address space was not found
            At = QStringLiteral("the top of the address space");
        // Picks both halves of the sentence together: 0 placed gives "refused all ... nothing was
        // tested there", while 6 placed and 2 refused give "refused some ... not every case was
        // tested there".
        const bool None = Class.value(QStringLiteral("placed")).toInteger() == 0;
        Warnings << QStringLiteral("%1: the kernel refused %2 of the deep validation's texts at %3: %4 tested there")
                        .arg(Name, None ? QStringLiteral("all") : QStringLiteral("some"), At,
                             None ? QStringLiteral("nothing was") : QStringLiteral("not every case was"));
    }
    return Warnings;
}

// The seed is written as a string because many JSON readers hold numbers as doubles, which are
// exact only up to 2^53, while a seed has 64 bits. "returned" is always present and is null when
// the call did not come back.
QJsonObject DeepFailureJson(const TDeepReplay &Replay, const TDeepFailure &Failure)
{
    const TDeepCase &Case = Failure.Case;
    QJsonObject Object{
        {QStringLiteral("kind"), QString::fromLatin1(DeepFailureKindName(Failure.Kind))},
        {QStringLiteral("what"), Text(Failure.What)},
        {QStringLiteral("text"), Text(DescribeDeepText(Case.Text))},
        {QStringLiteral("text_length"), Case.Text.Length()},
        {QStringLiteral("null_text"), Case.Text.Null},
        {QStringLiteral("address_modulo_64"), int(Failure.AddressModulo64)},
        {QStringLiteral("text_address"), Text(HexWord(Failure.TextAddress))},
        {QStringLiteral("placement"), Case.Placement.Side == TTextSide::End     ? QStringLiteral("end")
                                      : Case.Placement.Side == TTextSide::Start ? QStringLiteral("start")
                                                                                : QStringLiteral("across")},
        {QStringLiteral("address_class"), QString::fromLatin1(AddressClassWord(Case.Placement.At))},
        {QStringLiteral("condition"), QString::fromLatin1(ConditionName(Case.Under))},
        {QStringLiteral("character"), int(Case.Character)},
        {QStringLiteral("eax"), Text(HexWord(Case.Eax()))},
        {QStringLiteral("count"), Case.Count},
        {QStringLiteral("start_index"), Case.StartIndex},
        {QStringLiteral("expected"), Failure.Expected},
        {QStringLiteral("returned"), Failure.Returned ? QJsonValue(*Failure.Returned) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("phase"), QString::fromLatin1(DeepPhaseName(Failure.Phase))},
        {QStringLiteral("seed"), QString::number(Failure.Seed)},
        {QStringLiteral("shrink_trials"), Failure.ShrinkTrials},
        {QStringLiteral("first_found"), Text(EncodeDeepCase(Failure.FirstFound))},
        {QStringLiteral("case"), Text(EncodeDeepCase(Case))},
        {QStringLiteral("replay"), Text(DeepCaseReplayCommand(Replay, Case))},
        {QStringLiteral("replay_search"), Text(DeepSeedReplayCommand(Replay, Failure.Seed, Failure.RandomSeconds))},
    };
    // From here on, keys are added only when there is something to tell, so a reader has to test
    // for their presence. An absent "random_case" means that the failure did not come from a
    // numbered random case.
    if (!Failure.Breaches.empty()) {
        QJsonArray Breaches;
        for (const std::string &Breach : Failure.Breaches)
            Breaches.append(Text(Breach));
        Object.insert(QStringLiteral("breaches"), Breaches);
    }
    if (Failure.FaultOffset)
        Object.insert(QStringLiteral("fault_offset"), qint64(*Failure.FaultOffset));
    if (Failure.RandomCase >= 0)
        Object.insert(QStringLiteral("random_case"), qint64(Failure.RandomCase));
    return Object;
}

QJsonObject DeepResultJson(const TDeepReplay &Replay, const TDeepResult &Result)
{
    // Seconds are rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
    QJsonObject Object{
        {QStringLiteral("passed"), Result.Passed},
        {QStringLiteral("seed"), QString::number(Result.Seed)},
        {QStringLiteral("calls"), qint64(Result.Calls)},
        {QStringLiteral("random_cases"), qint64(Result.RandomCases)},
        {QStringLiteral("signals_landed"), qint64(Result.SignalsLanded)},
        {QStringLiteral("seconds"), std::round(Result.Seconds * 1000) / 1000},
    };
    QJsonArray Addresses;
    for (const TAddressClassTally &Tally : Result.Addresses)
        Addresses.append(QJsonObject{{QStringLiteral("class"), QString::fromLatin1(AddressClassWord(Tally.Class))},
                                     {QStringLiteral("at"), Text(HexWord(Tally.Mark))},
                                     {QStringLiteral("placed"), qint64(Tally.Placed)},
                                     {QStringLiteral("refused"), qint64(Tally.Refused)}});
    // The key is left out when no class was tallied; DeepPassedText and DeepRefusedWarnings then
    // read an empty array and say nothing of addresses.
    if (!Result.Addresses.empty())
        Object.insert(QStringLiteral("address_classes"), Addresses);
    if (Result.Failure)
        Object.insert(QStringLiteral("failure"), DeepFailureJson(Replay, *Result.Failure));
    return Object;
}
