#pragma once
// The two spread analyses of the report: the largest difference between two
// results of one candidate (measurement spread) and between two results of
// one implementation in any of its code copies a..d (alignment spread).
//
// Both are plain functions over the report lines.  They return what the
// edits show at the end, and call Shown with the edits' state at every new
// maximum, where the window repaints so that a long analysis shows its
// progress.  An error ends the analysis after the calls made so far; the
// edits then keep the last state shown (or the emptied one).
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

// How large the measurement spread is, which the window shows as the
// percentage edit's colour: None keeps the design colour, Small is at most
// 1 %, Middle at most 3 %, Large beyond.
enum class TSpreadLevel { None, Small, Middle, Large };

// What the measurement edits show.
struct TMeasurementSpread {
    // false when the report holds fewer than two lines: the edits keep what
    // they show, whatever the other fields say.
    bool Changed = false;
    QString Bench1;        // SpreadBench1Edit: short result text of the upper line
    QString Bench2;        // SpreadBench2Edit: short result text of the lower line
    QString Percentage;    // MaxSpreadBenchPercentageEdit
    QString FunctionName;  // FunctionNameEdit
    TSpreadLevel Level = TSpreadLevel::None;   // MaxSpreadBenchPercentageEdit's colour

    friend bool operator==(const TMeasurementSpread &, const TMeasurementSpread &) = default;
};

// What the alignment edits show; they are never coloured.
struct TAlignmentSpread {
    bool Changed = false;   // as above
    QString Bench1;         // AlignSpreadBench1Edit
    QString Bench2;         // AlignSpreadBench2Edit
    QString Percentage;     // AlignMaxSpreadBenchPercentageEdit
    QString FunctionName1;  // AlignFunctionName1Edit: name of the upper line
    QString FunctionName2;  // AlignFunctionName2Edit: name of the lower line

    friend bool operator==(const TAlignmentSpread &, const TAlignmentSpread &) = default;
};

// One figure for the alignment analysis outside the report: the candidate's
// name, the text the edits would show (the first five characters of a
// result) and its value.
struct TSpreadSample {
    QString Name;
    QString Text;
    double Value = 0;
};

using TMeasurementSpreadShown = std::function<void(const TMeasurementSpread &)>;
using TAlignmentSpreadShown = std::function<void(const TAlignmentSpread &)>;

// The spread of two results in percent: 100 * |a - b| / ((a + b) / 2).
// Throws TarveskError "Invalid floating point operation" when both are 0
// (checked before the division), "Floating point division by zero" when
// only their mean is 0, and "Floating point overflow" when a step leaves
// the double range.
double SpreadOf(double Upper, double Lower);

// Fixed point with one digit after the locale's decimal separator and no
// thousands separators; a value with more than nine digits before the
// separator in exponent notation with nine significant digits ("1.5E10").
QString PercentText(double Spread, const QLocale &Locale = QLocale::system());

// The value of a line for the analyses: its short result text converted, 0
// when that does not convert.
double SpreadValue(const QString &Line, const QLocale &Locale = QLocale::system());

// The window's commands of the same names show these in its edits; the
// namespace keeps a search for one from finding the other.
namespace SpreadAnalysis {

// Largest spread between two lines with equal names.  Every pair (i, j),
// i < j, i the outer index, is visited in order; a pair whose spread is
// greater than or equal to the running maximum (starting at 0) is shown, so
// of equal spreads the last pair visited wins.
TMeasurementSpread FindMaxSpread(const QStringList &Lines,
    const QLocale &Locale = QLocale::system(), const TMeasurementSpreadShown &Shown = {});

// Largest spread between two lines of copies of one implementation: equal
// name stems, both names with a copy suffix (ReportLines.h: a to d for the
// built-ins, more for the placements of a loaded routine).  Same visiting
// order; only a strictly greater
// spread is shown, so of equal spreads the first pair visited wins.
TAlignmentSpread FindMaxAlignSpread(const QStringList &Lines,
    const QLocale &Locale = QLocale::system(), const TAlignmentSpreadShown &Shown = {});

TAlignmentSpread FindMaxAlignSpread(const QList<TSpreadSample> &Samples,
    const QLocale &Locale = QLocale::system());

} // namespace SpreadAnalysis
