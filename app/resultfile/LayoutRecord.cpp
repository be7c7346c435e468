/*
 * Turns the layout facts of a routine's copies into JSON and back, and into English text. Writer
 * and reader share one set of keys; the reader hands back either a complete record or nothing, so
 * a caller never sees half-filled facts. The text side builds on two small formatters for offsets
 * and ranges, used both for the description of one copy and for the comparison of a slow copy with
 * a fast one. That comparison matches loops by their start and end offsets, and its two index
 * arguments must be valid positions in the list of copies. No state is kept between calls.
 */
#include "LayoutRecord.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

// Both directions use these keys, so changing the text of one makes records written before the
// change unreadable, or, for the optional "fused" and "decoded", silently read as their defaults.
const QLatin1String LoopsKey("loops");
const QLatin1String BranchesKey("branches_on_32_byte_boundary");
const QLatin1String Crossing16Key("crossing_16");
const QLatin1String Crossing64Key("crossing_64");
const QLatin1String StartKey("start");
const QLatin1String EndKey("end");
const QLatin1String FusedKey("fused");
const QLatin1String Lines64Key("lines64");
const QLatin1String Windows32Key("windows32");
const QLatin1String Blocks16Key("blocks16");
const QLatin1String SizeKey("size");
const QLatin1String DecodedKey("decoded");

// The "fused" key is written only when true; ReadSpans takes its absence as false, so the round
// trip loses nothing.
QJsonArray SpansJson(const QList<TLayoutSpan> &Spans)
{
    QJsonArray Array;
    for (const TLayoutSpan &Span : Spans) {
        QJsonObject Object{{StartKey, Span.Start}, {EndKey, Span.End}};
        if (Span.Fused)
            Object.insert(FusedKey, true);
        Array.append(Object);
    }
    return Array;
}

// A whole number from 0 up, or nothing.
std::optional<int> Count(const QJsonObject &Object, QLatin1String Key)
{
    const QJsonValue Value = Object.value(Key);
    // toInt(-1) yields -1 for a number that is fractional or beyond int, which then differs from
    // the value itself: 2.5 is compared with -1 and refused. The test for negatives has to come
    // first, since a stored -1 would equal the fallback.
    if (!Value.isDouble() || Value.toDouble() < 0 || Value.toDouble() != double(Value.toInt(-1)))
        return std::nullopt;
    return Value.toInt();
}

// Appends while it checks, so after a false return Spans may hold the entries before the bad one;
// LayoutFromJson then drops the whole record. An item that is no object reads as an empty one and
// fails for want of a start. An empty array is valid, a missing one is not.
bool ReadSpans(const QJsonObject &Object, QLatin1String Key, QList<TLayoutSpan> *Spans)
{
    const QJsonValue Value = Object.value(Key);
    if (!Value.isArray())
        return false;
    for (const QJsonValue &Item : Value.toArray()) {
        const QJsonObject Span = Item.toObject();
        const std::optional<int> Start = Count(Span, StartKey), End = Count(Span, EndKey);
        if (!Start || !End || *End <= *Start)
            return false;
        Spans->append({*Start, *End, Span.value(FusedKey).toBool()});
    }
    return true;
}

QString Plural(int Number, const QString &One, const QString &Many)
{
    return QStringLiteral("%1 %2").arg(Number).arg(Number == 1 ? One : Many);
}

QString StartsText(const QList<TLayoutSpan> &Spans)
{
    if (Spans.isEmpty())
        return QStringLiteral("none");
    QStringList Parts;
    // A fused span is shown with its whole range, as in "+0x1c..+0x20 pair", any other by its
    // start alone.
    for (const TLayoutSpan &Span : Spans)
        Parts.append(Span.Fused ? RangeText(Span.Start, Span.End) + QStringLiteral(" pair") : OffsetText(Span.Start));
    return Parts.join(QStringLiteral(", "));
}

QList<int> Starts(const QList<TLayoutSpan> &Spans)
{
    QList<int> Offsets;
    for (const TLayoutSpan &Span : Spans)
        Offsets.append(Span.Start);
    return Offsets;
}

// "1 at a, b, d": the fastest copy's value (Shown), at every copy but the
// slowest that has it, in the copies' order; Detail after them.
template <typename TValue>
QString AtCopies(const QList<TCopyLayout> &Copies, int Slowest, int Fastest,
                 const std::function<std::optional<TValue>(const TLayoutFacts &)> &ValueOf, const QString &Shown,
                 const QString &Detail = QString())
{
    const std::optional<TValue> Fast = ValueOf(Copies[Fastest].Facts);
    QStringList Names;
    for (qsizetype Index = 0; Index < Copies.size(); ++Index) {
        // Optionals are compared, so a copy without a value matches only if the fastest has none
        // either. For loops the caller has already found the fastest copy's loop, hence copies
        // lacking that loop are not named.
        if (Index != Slowest && ValueOf(Copies[Index].Facts) == Fast)
            Names.append(Copies[Index].Copy);
    }
    QString Text = QStringLiteral("%1 at %2").arg(Shown, Names.join(QStringLiteral(", ")));
    if (!Detail.isEmpty())
        Text += QStringLiteral(" (%1)").arg(Detail);
    return Text;
}

// The result points into Facts.Loops and is good only while that list lives unchanged; null when
// no loop has exactly these two offsets.
const TLayoutLoop *LoopAt(const TLayoutFacts &Facts, int Start, int End)
{
    for (const TLayoutLoop &Loop : Facts.Loops) {
        if (Loop.Start == Start && Loop.End == End)
            return &Loop;
    }
    return nullptr;
}

} // namespace

// End is exclusive, hence the - 1: with placement 0 and size 16, bytes 14 to 18 give 17 / 16 - 14
// / 16 + 1 = 2, while 14 to 16 give 15 / 16 - 0 + 1 = 1. Needs End > Start and offsets from 0 up,
// because integer division rounds towards zero.
int UnitsTouched(int Placement, int Start, int End, int Size)
{
    return (Placement + End - 1) / Size - (Placement + Start) / Size + 1;
}

QJsonObject LayoutJson(const TLayoutFacts &Facts)
{
    QJsonArray Loops;
    for (const TLayoutLoop &Loop : Facts.Loops)
        Loops.append(QJsonObject{{StartKey, Loop.Start}, {EndKey, Loop.End}, {Lines64Key, Loop.Lines64},
                                 {Windows32Key, Loop.Windows32}, {Blocks16Key, Loop.Blocks16}});
    QJsonObject Object{{LoopsKey, Loops},
                       {BranchesKey, SpansJson(Facts.BranchesOn32)},
                       {Crossing16Key, SpansJson(Facts.Crossing16)},
                       {Crossing64Key, SpansJson(Facts.Crossing64)},
                       {SizeKey, Facts.Size}};
    // Written only when decoding stopped short of the size; the reader fills in the size
    // otherwise.
    if (Facts.Decoded < Facts.Size)
        Object.insert(DecodedKey, Facts.Decoded);
    return Object;
}

std::optional<TLayoutFacts> LayoutFromJson(const QJsonObject &Object)
{
    TLayoutFacts Facts;
    const std::optional<int> Size = Count(Object, SizeKey);
    if (!Size || !Object.value(LoopsKey).isArray())
        return std::nullopt;
    Facts.Size = *Size;
    Facts.Decoded = Count(Object, DecodedKey).value_or(Facts.Size);
    for (const QJsonValue &Item : Object.value(LoopsKey).toArray()) {
        const QJsonObject Loop = Item.toObject();
        const std::optional<int> Start = Count(Loop, StartKey), End = Count(Loop, EndKey);
        const std::optional<int> Lines = Count(Loop, Lines64Key), Windows = Count(Loop, Windows32Key),
                                 Blocks = Count(Loop, Blocks16Key);
        // One bad loop rejects the whole record rather than being left out, as a shortened list
        // would pass for a complete one.
        if (!Start || !End || *End <= *Start || !Lines || !Windows || !Blocks)
            return std::nullopt;
        Facts.Loops.append({*Start, *End, *Lines, *Windows, *Blocks});
    }
    if (!ReadSpans(Object, BranchesKey, &Facts.BranchesOn32) || !ReadSpans(Object, Crossing16Key, &Facts.Crossing16)
        || !ReadSpans(Object, Crossing64Key, &Facts.Crossing64))
        return std::nullopt;
    return Facts;
}

QString LayoutJsonText(const TLayoutFacts &Facts)
{
    return QString::fromUtf8(QJsonDocument(LayoutJson(Facts)).toJson(QJsonDocument::Compact));
}

std::optional<TLayoutFacts> LayoutFromJsonText(const QString &Text)
{
    const QJsonDocument Document = QJsonDocument::fromJson(Text.toUtf8());
    // Text that does not parse gives a null document, which is no object either, so this one test
    // covers syntax errors, empty text and a top-level array.
    if (!Document.isObject())
        return std::nullopt;
    return LayoutFromJson(Document.object());
}

QString OffsetText(int Offset)
{
    // Lower-case hexadecimal without padding: 28 becomes "+0x1c".
    return QStringLiteral("+0x%1").arg(Offset, 0, 16);
}

QString RangeText(int Start, int End)
{
    return OffsetText(Start) + QStringLiteral("..") + OffsetText(End);
}

QString LayoutFactsText(const TLayoutFacts &Facts)
{
    return LayoutFactsLines(Facts).join(QStringLiteral("; "));
}

QStringList LayoutFactsLines(const TLayoutFacts &Facts)
{
    QStringList Parts;
    for (const TLayoutLoop &Loop : Facts.Loops)
        Parts.append(QStringLiteral("loop %1: %2, %3, %4")
                         .arg(RangeText(Loop.Start, Loop.End), Plural(Loop.Lines64, QStringLiteral("line"), QStringLiteral("lines")),
                              Plural(Loop.Windows32, QStringLiteral("window"), QStringLiteral("windows")),
                              Plural(Loop.Blocks16, QStringLiteral("block"), QStringLiteral("blocks"))));
    if (Facts.Loops.isEmpty())
        Parts.append(QStringLiteral("no loop"));
    Parts.append(QStringLiteral("on a 32-byte boundary: %1").arg(StartsText(Facts.BranchesOn32)));
    Parts.append(QStringLiteral("across 16: %1").arg(StartsText(Facts.Crossing16)));
    Parts.append(QStringLiteral("across 64: %1").arg(StartsText(Facts.Crossing64)));
    if (Facts.Decoded < Facts.Size)
        Parts.append(QStringLiteral("the bytes from %1 cannot be decoded").arg(OffsetText(Facts.Decoded)));
    return Parts;
}

// Loop differences come first, then the three kinds of spans; an empty list means that none of the
// compared measures differ. A loop that only one of the two copies has is passed over.
QStringList LayoutDifferences(const QList<TCopyLayout> &Copies, int Slowest, int Fastest)
{
    QStringList Differences;
    const TLayoutFacts &Slow = Copies[Slowest].Facts;
    const TLayoutFacts &Fast = Copies[Fastest].Facts;
    const QString Copy = Copies[Slowest].Copy;
    struct TMeasure {
        int TLayoutLoop::*Field;
        QString One, Many;
    };
    // Member pointers let one loop body compare all three counts, each with its own wording.
    const TMeasure Measures[] = {{&TLayoutLoop::Lines64, QStringLiteral("line"), QStringLiteral("lines")},
                                 {&TLayoutLoop::Windows32, QStringLiteral("32-byte window"), QStringLiteral("32-byte windows")},
                                 {&TLayoutLoop::Blocks16, QStringLiteral("16-byte block"), QStringLiteral("16-byte blocks")}};
    for (const TLayoutLoop &Loop : Slow.Loops) {
        const TLayoutLoop *Other = LoopAt(Fast, Loop.Start, Loop.End);
        if (Other == nullptr)
            continue;
        for (const TMeasure &Measure : Measures) {
            if (Loop.*Measure.Field == Other->*Measure.Field)
                continue;
            // The std::function type is spelled out because AtCopies deduces TValue from it, which
            // it could not do from a bare lambda. The lambda's references to the loop variables
            // are used only within this iteration.
            const std::function<std::optional<int>(const TLayoutFacts &)> ValueOf =
                [&](const TLayoutFacts &Facts) -> std::optional<int> {
                const TLayoutLoop *Same = LoopAt(Facts, Loop.Start, Loop.End);
                return Same ? std::optional<int>(Same->*Measure.Field) : std::nullopt;
            };
            // With 2 lines in slow copy c and 1 in a and b this reads "copy c: its loop at
            // +0x10..+0x40 touches 2 lines, 1 at a, b".
            Differences.append(QStringLiteral("copy %1: its loop at %2 touches %3, %4")
                                   .arg(Copy, RangeText(Loop.Start, Loop.End),
                                        Plural(Loop.*Measure.Field, Measure.One, Measure.Many),
                                        AtCopies(Copies, Slowest, Fastest, ValueOf,
                                                 QString::number(Other->*Measure.Field))));
        }
    }
    struct TSpans {
        QList<TLayoutSpan> TLayoutFacts::*Field;
        QString One, Many;
    };
    const TSpans Spans[] = {
        {&TLayoutFacts::BranchesOn32, QStringLiteral("branch on a 32-byte boundary"),
         QStringLiteral("branches on a 32-byte boundary")},
        {&TLayoutFacts::Crossing16, QStringLiteral("instruction across a 16-byte boundary"),
         QStringLiteral("instructions across a 16-byte boundary")},
        {&TLayoutFacts::Crossing64, QStringLiteral("instruction across a 64-byte boundary"),
         QStringLiteral("instructions across a 64-byte boundary")}};
    for (const TSpans &Kind : Spans) {
        const QList<TLayoutSpan> &SlowSpans = Slow.*Kind.Field, &FastSpans = Fast.*Kind.Field;
        // Only the start offsets count, in order; spans that differ just in their end or in being
        // fused are no difference. AtCopies compares the same lists, so the copies it names agree
        // with the fastest in every start, not merely in number.
        if (Starts(SlowSpans) == Starts(FastSpans))
            continue;
        const std::function<std::optional<QList<int>>(const TLayoutFacts &)> ValueOf =
            [&](const TLayoutFacts &Facts) -> std::optional<QList<int>> { return Starts(Facts.*Kind.Field); };
        const QString SlowText = SlowSpans.isEmpty()
            ? QStringLiteral("no %1").arg(Kind.One)
            : QStringLiteral("%1 (%2)").arg(Plural(int(SlowSpans.size()), Kind.One, Kind.Many), StartsText(SlowSpans));
        const QString FastText = FastSpans.isEmpty() ? QStringLiteral("none") : QString::number(FastSpans.size());
        // One branch at 0x1e in copy c against none in a and b gives "copy c: 1 branch on a
        // 32-byte boundary (+0x1e), none at a, b"; the empty detail keeps a second "none" in
        // brackets out.
        Differences.append(QStringLiteral("copy %1: %2, %3")
                               .arg(Copy, SlowText,
                                    AtCopies(Copies, Slowest, Fastest, ValueOf, FastText,
                                             FastSpans.isEmpty() ? QString() : StartsText(FastSpans))));
    }
    return Differences;
}
