#pragma once
// Comparisons as tarvesk-results reads them: the JSON file of TarveskBV
// --compare (its tarvesk_comparison beside the usual context), kept in the
// store in tables of their own and shown on the page as a table with the
// intervals drawn.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One line of a comparison: a candidate, an implementation over its
// copies, or an implementation's placement effect (slowest copy over the
// fastest).
struct TComparisonLine {
    enum TKind { Candidate, Implementation, Placement };
    TKind Kind = Candidate;
    QString Name;
    double Ratio = 1;
    // The interval; NaN for an unbounded end.
    double Low = 1, High = 1;
    double CyclesPerCall = 0;   // candidates only
    QString Verdict;            // faster, slower, same, baseline; the copies' names for a placement line
};

struct TStoredComparison {
    QString FileName;
    QString Date;           // the context's date, ISO 8601
    QString Machine;        // tarvesk_machine's name, else the processor
    QString Processor, ProcessorTag, Os;
    QString Baseline, Seed;
    QString Method;         // the method object as compact JSON
    int Rounds = 0, RoundsSetAside = 0;
    double Seconds = 0;
    QList<TComparisonLine> Lines;
};

// Whether Bytes is a comparison document (an object with a
// tarvesk_comparison object), without parsing it whole.
bool IsComparisonDocument(const QByteArray &Bytes);
// The comparison of a document; nothing when it is none, with the reason in
// Error (a missing field, an entry without name or ratio).
std::optional<TStoredComparison> ReadComparisonDocument(const QByteArray &Bytes, const QString &FileName,
                                                        QString *Error);

// The comparison's identity in the store: SHA-256, as hex, over what it
// says (machine, date, baseline, seed, rounds and every line).
QString ComparisonDigest(const TStoredComparison &Comparison);

// Whether the comparison is of a machine whose name, processor or tag
// holds Text (any case); every comparison is for an empty Text.
bool IsComparisonOfMachine(const TStoredComparison &Comparison, const QString &Text);
