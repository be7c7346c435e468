/*
 * Reads a comparison's JSON document into a TStoredComparison and derives the digest that
 * identifies it. ReadComparisonDocument takes the machine's facts from the context object and the
 * measurements from the object under ComparisonKey, and flattens candidates, implementations and
 * placement effects into one list of lines. ComparisonDigest then hashes that list in its order,
 * so a change to how lines are read or arranged also changes the digests. The functions share no
 * state.
 */
#include "ResultComparisons.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QLatin1String ComparisonKey("tarvesk_comparison");

// JSON has no number for infinity, so an end that is null, missing or of another type counts as
// unbounded and becomes NaN.
double BoundOf(const QJsonValue &Value)
{
    return Value.isDouble() ? Value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

// The length in bytes goes before each text so that neighbouring fields cannot run together: "ab"
// and "c" feed "2:ab1:c", "a" and "bc" feed "1:a2:bc".
void Feed(QCryptographicHash &Hash, const QString &Text)
{
    const QByteArray Bytes = Text.toUtf8();
    Hash.addData(QByteArray::number(Bytes.size()) + ':' + Bytes);
}

} // namespace

// Bytes that do not parse give an empty object and so false. An empty comparison object counts as
// one here, though ReadComparisonDocument refuses it.
bool IsComparisonDocument(const QByteArray &Bytes)
{
    return QJsonDocument::fromJson(Bytes).object().value(ComparisonKey).isObject();
}

bool IsComparisonOfMachine(const TStoredComparison &Comparison, const QString &Text)
{
    return Text.isEmpty() || Comparison.Machine.contains(Text, Qt::CaseInsensitive)
        || Comparison.Processor.contains(Text, Qt::CaseInsensitive)
        || Comparison.ProcessorTag.contains(Text, Qt::CaseInsensitive);
}

// Error must point to a string: it is written on every refusal and left alone on success. One bad
// entry refuses the whole document, so no comparison is returned with lines silently dropped.
std::optional<TStoredComparison> ReadComparisonDocument(const QByteArray &Bytes, const QString &FileName,
                                                        QString *Error)
{
    // A parse error is not reported as such; it leaves these objects empty and is caught by the
    // check below.
    const QJsonObject Root = QJsonDocument::fromJson(Bytes).object();
    const QJsonObject Found = Root.value(ComparisonKey).toObject();
    const QJsonObject Context = Root.value(QLatin1String("context")).toObject();
    if (Found.isEmpty() || Context.isEmpty()) {
        *Error = QStringLiteral("not a comparison: no context with tarvesk_comparison");
        return std::nullopt;
    }
    TStoredComparison Comparison;
    Comparison.FileName = FileName;
    Comparison.Date = Context.value(QLatin1String("date")).toString();
    Comparison.Processor = Context.value(QLatin1String("tarvesk_processor")).toString();
    Comparison.ProcessorTag = Context.value(QLatin1String("tarvesk_processor_tag")).toString();
    Comparison.Os = Context.value(QLatin1String("tarvesk_os")).toString();
    Comparison.Machine = Context.value(QLatin1String("tarvesk_machine")).toObject().value(QLatin1String("name")).toString();
    // The processor stands in for a missing machine name, then the processor tag; with none of
    // them the name stays empty.
    if (Comparison.Machine.isEmpty())
        Comparison.Machine = Comparison.Processor.isEmpty() ? Comparison.ProcessorTag : Comparison.Processor;
    Comparison.Baseline = Found.value(QLatin1String("baseline")).toString();
    Comparison.Seed = Found.value(QLatin1String("seed")).toString();
    Comparison.Method = QString::fromUtf8(
        QJsonDocument(Found.value(QLatin1String("method")).toObject()).toJson(QJsonDocument::Compact));
    Comparison.Rounds = Found.value(QLatin1String("rounds")).toInt();
    Comparison.RoundsSetAside = Found.value(QLatin1String("rounds_set_aside")).toInt();
    Comparison.Seconds = Found.value(QLatin1String("seconds")).toDouble();
    // Line.Name must be set before the call, since the result depends on it. A missing ratio
    // becomes NaN rather than the struct's default of 1, so it is refused; unbounded ends are
    // accepted.
    const auto ReadInterval = [&](const QJsonObject &Object, TComparisonLine &Line) {
        Line.Ratio = Object.value(QLatin1String("ratio")).toDouble(std::numeric_limits<double>::quiet_NaN());
        Line.Low = BoundOf(Object.value(QLatin1String("ci_low")));
        Line.High = BoundOf(Object.value(QLatin1String("ci_high")));
        return !Line.Name.isEmpty() && std::isfinite(Line.Ratio) && Line.Ratio > 0;
    };
    for (const QJsonValue Value : Found.value(QLatin1String("entries")).toArray()) {
        const QJsonObject Entry = Value.toObject();
        TComparisonLine Line;
        Line.Name = Entry.value(QLatin1String("name")).toString();
        Line.CyclesPerCall = Entry.value(QLatin1String("cycles_per_call")).toDouble();
        Line.Verdict = Entry.value(QLatin1String("verdict")).toString();
        if (!ReadInterval(Entry, Line)) {
            *Error = QStringLiteral("a comparison entry without name or ratio");
            return std::nullopt;
        }
        Comparison.Lines.append(Line);
    }
    // Implementations follow the candidates in Lines, each directly followed by its placement line
    // if it has one.
    for (const QJsonValue Value : Found.value(QLatin1String("implementations")).toArray()) {
        const QJsonObject Object = Value.toObject();
        TComparisonLine Line;
        Line.Kind = TComparisonLine::Implementation;
        Line.Name = Object.value(QLatin1String("name")).toString();
        Line.Verdict = Object.value(QLatin1String("verdict")).toString();
        if (!ReadInterval(Object, Line)) {
            *Error = QStringLiteral("a comparison implementation without name or ratio");
            return std::nullopt;
        }
        Comparison.Lines.append(Line);
        const QJsonObject Effect = Object.value(QLatin1String("placement_effect")).toObject();
        TComparisonLine Placement;
        Placement.Kind = TComparisonLine::Placement;
        Placement.Name = Line.Name;
        // The two copies' names take the verdict's place, slowest first, as in "x_c / x_a".
        Placement.Verdict = QStringLiteral("%1 / %2").arg(Effect.value(QLatin1String("slowest")).toString(),
                                                          Effect.value(QLatin1String("fastest")).toString());
        // A placement effect is optional: without a usable ratio the line is left out and the
        // document still accepted.
        if (ReadInterval(Effect, Placement))
            Comparison.Lines.append(Placement);
    }
    if (Comparison.Baseline.isEmpty() || Comparison.Lines.isEmpty()) {
        *Error = QStringLiteral("a comparison without baseline or entries");
        return std::nullopt;
    }
    return Comparison;
}

QString ComparisonDigest(const TStoredComparison &Comparison)
{
    QCryptographicHash Hash(QCryptographicHash::Sha256);
    // The file name, tag, system, method and seconds are not hashed, so a renamed copy of a
    // document keeps its digest. The order and the number format are part of the identity.
    for (const QString &Field : {Comparison.Machine, Comparison.Processor, Comparison.Date, Comparison.Baseline,
                                 Comparison.Seed, QString::number(Comparison.Rounds)})
        Feed(Hash, Field);
    for (const TComparisonLine &Line : Comparison.Lines) {
        // The kind enters as its enum number, so reordering TKind would change the digests.
        Feed(Hash, QString::number(int(Line.Kind)) + Line.Name + Line.Verdict);
        // Seventeen significant digits tell any two different doubles apart; an unbounded end
        // enters as the text "nan".
        for (double Value : {Line.Ratio, Line.Low, Line.High, Line.CyclesPerCall})
            Feed(Hash, QString::number(Value, 'g', 17));
    }
    return QString::fromLatin1(Hash.result().toHex());
}

