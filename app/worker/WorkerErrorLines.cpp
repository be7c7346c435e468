/*
 * Turns raw standard error bytes, arriving in pieces of any size, into prefixed lines of printable
 * text for Show. Add gathers bytes up to each newline, and endLine then drops, counts or shows the
 * line. Finish must follow the last Add, since it ends a line that had no newline and reports how
 * much was left out.
 */
#include "WorkerErrorLines.h"

#include <QChar>

#include <algorithm>
#include <utility>

namespace {

// Each byte becomes four characters, so 0x1B is written as \x1B. The casts to uchar keep bytes
// from 0x80 up from giving a negative index.
void AppendEscaped(QByteArray &To, QByteArrayView Bytes)
{
    static const char Digits[] = "0123456789ABCDEF";
    for (const char Byte : Bytes) {
        To += "\\x";
        To += Digits[uchar(Byte) >> 4];
        To += Digits[uchar(Byte) & 15];
    }
}

// The length of the well-formed UTF-8 sequence at Bytes[At] and its code
// point; 0 when there is none.
qsizetype Utf8Sequence(QByteArrayView Bytes, qsizetype At, char32_t &Point)
{
    const uchar Lead = uchar(Bytes[At]);
    qsizetype Length = Lead >= 0xF0 && Lead <= 0xF4 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC2 && Lead < 0xE0 ? 2 : 0;
    // The chain above gives 3 for these leads, which begin no UTF-8 sequence.
    if (Lead >= 0xF5)
        Length = 0;
    if (Length == 0 || At + Length > Bytes.size())
        return 0;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // goes from 0x2 over 0x82 to 0x20AC.
    Point = Lead & (0x7F >> Length);
    for (qsizetype Next = 1; Next < Length; ++Next) {
        const uchar Byte = uchar(Bytes[At + Next]);
        if ((Byte & 0xC0) != 0x80)
            return 0;
        Point = (Point << 6) | (Byte & 0x3F);
    }
    // Refuses overlong forms: E0 80 AF would decode to 0x2F, below the 0x800 that three bytes must
    // reach.
    const char32_t Least = Length == 2 ? 0x80 : Length == 3 ? 0x800 : 0x10000;
    if (Point < Least || Point > 0x10FFFF || (Point >= 0xD800 && Point <= 0xDFFF))
        return 0;
    return Length;
}

// Format characters are refused too, as some of them reorder the text around them.
bool Prints(char32_t Point)
{
    const QChar::Category Category = QChar::category(Point);
    return Category != QChar::Other_Control && Category != QChar::Other_Format && Category != QChar::Separator_Line
        && Category != QChar::Separator_Paragraph && Category != QChar::Other_Surrogate
        && Category != QChar::Other_NotAssigned;
}

} // namespace

QByteArray EscapedLine(QByteArrayView Line)
{
    QByteArray Text;
    Text.reserve(Line.size());
    for (qsizetype At = 0; At < Line.size();) {
        const uchar Byte = uchar(Line[At]);
        if (Byte >= 0x20 && Byte < 0x7F) {
            Text += char(Byte);
            ++At;
            continue;
        }
        char32_t Point = 0;
        const qsizetype Length = Byte >= 0x80 ? Utf8Sequence(Line, At, Point) : 0;
        // A well-formed character that does not print is escaped whole; a malformed byte is
        // escaped alone and the scan resumes at the next one.
        if (Length > 0 && Prints(Point))
            Text += Line.sliced(At, Length);
        else
            AppendEscaped(Text, Line.sliced(At, Length > 0 ? Length : 1));
        At += Length > 0 ? Length : 1;
    }
    return Text;
}

TWorkerErrorLines::TWorkerErrorLines(const QString &Name, std::function<void(const QByteArray &)> Show)
    : Prefix(EscapedLine(Name.toUtf8()) + ": "), Show(std::move(Show))
{
}

void TWorkerErrorLines::Add(QByteArrayView Bytes)
{
    while (!Bytes.isEmpty()) {
        const qsizetype End = Bytes.indexOf('\n');
        const QByteArrayView Part = End < 0 ? Bytes : Bytes.first(End);
        // Bytes past LineLimit are only counted, so a line without end cannot grow the buffer.
        // With room for 2, a part of 5 adds 2 to Line and 3 to LineRest.
        const qsizetype Room = std::max<qsizetype>(0, LineLimit - Line.size());
        Line += Part.first(std::min(Room, Part.size()));
        LineRest += Part.size() - std::min(Room, Part.size());
        if (End < 0)
            return;
        endLine();
        Bytes = Bytes.sliced(End + 1);
    }
}

void TWorkerErrorLines::Finish()
{
    if (!Line.isEmpty() || LineRest > 0)
        endLine();
    if (LeftOut > 0)
        Show(Prefix + "(" + QByteArray::number(LeftOut) + " more bytes of standard error not shown)\n");
    LeftOut = 0;
}

void TWorkerErrorLines::endLine()
{
    // Both are emptied before the early returns below, so a dropped line leaves nothing to the
    // next.
    const QByteArray Whole = std::exchange(Line, QByteArray());
    const qint64 Rest = std::exchange(LineRest, 0);
    const QByteArrayView Text = QByteArrayView(Whole).chopped(Whole.endsWith('\r') ? 1 : 0);
    if ((Text.isEmpty() && Rest == 0) || Text.startsWith(Hidden))
        return;
    // Tested before the line is added, so the last line shown may go past ShownLimit.
    if (Shown >= ShownLimit) {
        LeftOut += Whole.size() + Rest + 1;
        return;
    }
    QByteArray Out = Prefix + EscapedLine(Text);
    if (Rest > 0)
        Out += "... (" + QByteArray::number(Rest) + " more bytes)";
    Out += '\n';
    Shown += Out.size();
    Show(Out);
}
