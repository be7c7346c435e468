#pragma once
// Report lines: how every reader takes a line apart, how a result text
// becomes a number, and the two operations that reorder the report.
//
// A report line is name TAB alignment digit TAB result, where a failed
// benchmark has "Failed" TAB "9999" as its result.  All functions work on
// the lines as plain texts, so the window only converts its report box to a
// QStringList and back.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The one way a report line is made: name TAB digit TAB result.  A failed
// benchmark's result is FailedRunResult, which holds a TAB of its own.
QString MakeLine(const QString &Name, QChar Digit, const QString &Result);
extern const QString FailedRunResult;    // "Failed" TAB "9999"

// 1-based position of the first Character in Text, 0 when it does not occur
// (or Text is empty).
int PosOfChar(QChar Character, const QString &Text);

// A report line taken apart, as every reader of the report sees it.  The
// views point into the line, which must outlive them.
struct TReportLineParts {
    QStringView Name;      // the text before the first TAB; empty without TAB
    QStringView Result;    // the text after the last TAB; the whole line without TAB
    QStringView Short;     // the first five characters of Result (all of it when shorter)
    // A copy's name is its implementation's name, an underscore and the
    // copy suffix: a to d for the built-in copies, a, b, .. z, aa, ab, ..
    // for the placements of a loaded routine.  Copy is that suffix (one or
    // two lower-case letters after the last underscore), empty for a name
    // that is no copy; Stem the name before it, the whole name without one.
    QStringView Stem;
    QStringView Copy;
};
TReportLineParts ParseReportLine(QStringView Line);
// The same parts of a name and a result that are no line.
TReportLineParts NameParts(QStringView Name, QStringView Result);

// The parts one at a time, as texts of their own.
QString LineName(const QString &Line);
QString LineResultText(const QString &Line);
QString ShortResultText(const QString &Line);
// Of a name rather than a line.
QString NameStem(const QString &Name);
QString CopySuffixOf(const QString &Name);
// The number of the copy a suffix names, 0 for "a", 26 for "aa" (the
// suffixes count in bijective base 26), -1 for an empty suffix.
int CopyIndexOf(QStringView Suffix);

// The result-text conversion of the user's locale: an optional sign,
// digits, the locale's decimal separator, an optional exponent, blanks
// around the number.  No thousands separators.  A text whose value is not a
// finite double (out of range, "inf", "nan") does not convert.
class TNumberReader {
public:
    explicit TNumberReader(const QLocale &Locale = QLocale::system());
    // false when Text does not convert; Value is then 0.
    bool TryRead(QStringView Text, double &Value) const;
    // Throws TarveskError "'<Text>' is not a valid floating point value".
    double Read(const QString &Text) const;

private:
    QLocale Locale;
};

// The conversion error for Text, as the sort raises it.
QString InvalidFloatMessage(const QString &Text);

// The window's commands of the same names apply these to its report box;
// the namespace keeps a search for one from finding the other.
namespace ReportOperations {

// Ascending order of the lines' result values, lines with equal values kept
// in their order: the outcome of the bubble sort that repeats passes over
// the neighbours until a pass exchanges nothing.  A result text that does
// not convert ends the sort with the conversion error at the comparison
// where the bubble sort meets it; the exchanges made before that comparison
// are kept in Lines.
void SortReport(QStringList &Lines, const QLocale &Locale = QLocale::system());

// Keeps only the first line of every name (exact, case-sensitive names);
// the remaining lines keep their order.
void CleanReport(QStringList &Lines);

} // namespace ReportOperations
