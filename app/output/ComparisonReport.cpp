/*
 * Renders a finished comparison record in two forms, tab-separated lines and a JSON document. Both
 * walk the same entries and implementations and take their verdicts from VerdictOf, so they agree
 * with each other. ComparisonFile wraps the JSON form together with the run's context.
 */
#include "ComparisonReport.h"

#include "ComparisonCopies.h"
#include "RunJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {

// Always four decimals, so 1.5 becomes 1.5000; a value that is not finite prints as inf.
QString Decimal(double Value)
{
    return std::isfinite(Value) ? QString::number(Value, 'f', 4) : QStringLiteral("inf");
}

QString IntervalFields(const TRatioInterval &Interval)
{
    return Decimal(Interval.Ratio) + u'\t' + Decimal(Interval.Low) + u'\t' + Decimal(Interval.High);
}

// A bound JSON can hold: an unbounded interval's end is null.
QJsonValue Bound(double Value)
{
    return std::isfinite(Value) ? QJsonValue(Value) : QJsonValue();
}

// Adds its keys to an object the caller has begun, so entries, implementations and placement
// effects all name their interval the same way.
void InsertInterval(QJsonObject &Object, const TRatioInterval &Interval)
{
    Object.insert(QStringLiteral("ratio"), Interval.Ratio);
    Object.insert(QStringLiteral("ci_low"), Bound(Interval.Low));
    Object.insert(QStringLiteral("ci_high"), Bound(Interval.High));
}

} // namespace

QStringList ComparisonLines(const TComparisonRecord &Record)
{
    QStringList Lines;
    for (const TComparisonEntry &Entry : Record.Entries) {
        // The baseline is recognised by name and labelled as such; no verdict is worked out for
        // it, though its interval is still printed.
        const bool Baseline = Entry.Name == Record.Baseline;
        Lines.append(Entry.Name + u'\t' + IntervalFields(Entry.Ratio) + u'\t'
                     + QLatin1String(Baseline ? "baseline" : VerdictText(VerdictOf(Entry.Ratio))));
    }
    for (const TComparisonImplementation &Implementation : Record.Implementations) {
        Lines.append(Implementation.Name + u'\t' + IntervalFields(Implementation.Averaged) + u'\t'
                     + QLatin1String(VerdictText(VerdictOf(Implementation.Averaged))));
        // Giving arg both names in one call fills the markers in a single pass, so a name that
        // itself contains %2 is left as it is.
        Lines.append(Implementation.Name + QStringLiteral(" placement\t") + IntervalFields(Implementation.PlacementEffect)
                     + QStringLiteral("\tslowest %1, fastest %2").arg(Implementation.Slowest, Implementation.Fastest));
    }
    // A record without rounds gives 0 instead of a division by zero. The factor 100.0 makes the
    // arithmetic floating point: 3 of 40 rounds give 7.5.
    const double Share = Record.Rounds > 0 ? 100.0 * Record.RoundsSetAside / Record.Rounds : 0.0;
    Lines.append(QStringLiteral("%1 rounds in %2 s, %3 (%4 %) set aside")
                     .arg(Record.Rounds)
                     .arg(Record.Seconds, 0, 'f', 1)
                     .arg(Record.RoundsSetAside)
                     .arg(Share, 0, 'f', 1));
    return Lines;
}

QJsonObject ComparisonMethodJson(const TComparisonRecord &Record)
{
    // The name, the warm-up passes and the confidence are literals, so a change to the method has
    // to be repeated here. least_seconds is capped by the time allowed: a least of 5 s with 2 s
    // allowed is written as 2.
    return {
        {QStringLiteral("name"), QStringLiteral("interleaved rounds, least pass in core clocks, blocked medians")},
        {QStringLiteral("passes_per_batch"), Record.PassesPerBatch},
        {QStringLiteral("warm_up_passes"), 1},
        {QStringLiteral("copies"), ComparisonCopyCount},
        {QStringLiteral("copies_placed_every_seconds"), ComparisonCheckSeconds},
        {QStringLiteral("blocks"), ComparisonBlocks},
        {QStringLiteral("set_aside_beyond_spreads"), DisturbanceLimit},
        {QStringLiteral("confidence"), 0.95},
        {QStringLiteral("precision"), Record.Settings.Precision},
        {QStringLiteral("seconds_allowed"), Record.Settings.Seconds},
        {QStringLiteral("least_seconds"), std::min(LeastComparisonSeconds, Record.Settings.Seconds)},
    };
}

QJsonObject ComparisonJson(const TComparisonRecord &Record)
{
    QJsonArray Entries;
    for (const TComparisonEntry &Entry : Record.Entries) {
        QJsonObject Object{{QStringLiteral("name"), Entry.Name}};
        InsertInterval(Object, Entry.Ratio);
        Object.insert(QStringLiteral("cycles_per_call"), Entry.CyclesPerCall);
        // Follows the same rule as ComparisonLines; a change to one has to be made in the other.
        Object.insert(QStringLiteral("verdict"), Entry.Name == Record.Baseline
                                                     ? QStringLiteral("baseline")
                                                     : QLatin1String(VerdictText(VerdictOf(Entry.Ratio))));
        Object.insert(QStringLiteral("alignment"), QString(Entry.Alignment));
        Object.insert(QStringLiteral("placement"), Entry.Placement);
        Object.insert(QStringLiteral("rounds_used"), Entry.Ratio.RoundsUsed);
        Object.insert(QStringLiteral("copied"), Entry.Copied);
        Entries.append(Object);
    }
    QJsonArray Implementations;
    for (const TComparisonImplementation &Implementation : Record.Implementations) {
        QJsonObject Object{{QStringLiteral("name"), Implementation.Name},
                           {QStringLiteral("copies"), QJsonArray::fromStringList(Implementation.Copies)}};
        InsertInterval(Object, Implementation.Averaged);
        Object.insert(QStringLiteral("verdict"), QLatin1String(VerdictText(VerdictOf(Implementation.Averaged))));
        // The effect needs an object of its own: InsertInterval writes the same keys as for the
        // averaged interval, and would overwrite those in Object.
        QJsonObject Effect{{QStringLiteral("slowest"), Implementation.Slowest},
                           {QStringLiteral("fastest"), Implementation.Fastest}};
        InsertInterval(Effect, Implementation.PlacementEffect);
        Object.insert(QStringLiteral("placement_effect"), Effect);
        Implementations.append(Object);
    }
    // The seed is written as text because many JSON readers hold numbers as doubles, which lose
    // whole numbers above 2^53: 9007199254740993 would come back as 9007199254740992.
    return {
        {QStringLiteral("baseline"), Record.Baseline},
        {QStringLiteral("seed"), QString::number(Record.Seed)},
        {QStringLiteral("method"), ComparisonMethodJson(Record)},
        {QStringLiteral("rounds"), Record.Rounds},
        {QStringLiteral("rounds_set_aside"), Record.RoundsSetAside},
        {QStringLiteral("seconds"), Record.Seconds},
        {QStringLiteral("entries"), Entries},
        {QStringLiteral("implementations"), Implementations},
    };
}

QByteArray ComparisonFile(const TRunContext &Context, const TComparisonRecord &Record)
{
    // QJsonObject keeps its keys sorted, so the order of these inserts does not decide the order
    // in the file; benchmarks comes first there.
    QJsonObject Document;
    Document.insert(QStringLiteral("context"), ContextJson(Context));
    Document.insert(QStringLiteral("benchmarks"), QJsonArray());
    Document.insert(QStringLiteral("tarvesk_comparison"), ComparisonJson(Record));
    return QJsonDocument(Document).toJson(QJsonDocument::Indented);
}
