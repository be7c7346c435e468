#pragma once
// What the change report and the page need of many runs, gathered as the
// runs are read so that neither holds the runs themselves: per series (a
// machine, a figure, an implementation) the best figure of every run; per
// machine and figure the latest benchmark run whole; per machine its
// latest validations in brief, and its marks (known changes of the
// machine); every comparison (--compare), whose ratios make series of their
// own.  Read from files through THistoryBuilder, from a store in
// aggregate through ReadStoredHistory (StoreHistory.h).
#include "ResultComparisons.h"
#include "ResultData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>

// One run of a series.
struct THistoryPoint {
    std::optional<qint64> Time;   // seconds since 1970, UTC; none for an undated run
    QString Date;                 // as the header gives it
    double Figure = 0;            // the implementation's best figure in the run
};

struct THistorySeries {
    QString Machine;
    QString FigureName;           // runtime or floor
    QString Name;                 // the implementation
    // The figures' rounding step: 1 for the whole numbers of the result
    // files, 0 for figures that are not rounded (a comparison's ratios).
    double Resolution = 1;
    // A comparison's ratio to its baseline (FigureName RatioFigureName),
    // a point per comparison, not a figure of runs.
    bool IsRatio = false;
    QList<THistoryPoint> Points;  // in run order
};

// A known change of a machine.
struct TMachineMark {
    qint64 Time = 0;              // the change happened at or before it
    QString Date;                 // as given, or the date of the run it was found at
    QString Text;
    bool Recorded = true;         // recorded with mark, else found (a fingerprint change)
};

struct TValidationBrief {
    QString Date;
    int Passed = 0;
    QStringList Failures;         // "name" or "name (error)", one per failed candidate
};

struct TMachineHistory {
    QString Name;
    QString Processor, Os;        // as the latest run gives them
    QString FirstDate, LastDate;
    int BenchmarkRuns = 0, ValidationRuns = 0;
    // The latest benchmark run of each figure, whole; runtime first.
    std::map<QString, TResultBlock> Latest;
    QList<TValidationBrief> Validations;  // the latest ValidationsKept, oldest first
    QList<TMachineMark> Marks;            // in time order
};

inline constexpr int ValidationsKept = 20;

struct TResultHistory {
    std::map<QString, TMachineHistory> Machines;
    QList<THistorySeries> Series;   // by machine, figure and name
    qsizetype Runs = 0;             // runs of the kernel; comparisons are none
    QList<TStoredComparison> Comparisons;   // in the order handed in
};

// The figure of a comparison's series: "ratio to " and the baseline.
QString RatioFigureName(const QString &Baseline);
// A value of a series as its source gives it: a figure whole, a ratio
// with four places.
QString SeriesValueText(double Value, bool IsRatio);

// A block's lines folded as they come: of each candidate's lines the
// first of each outcome, a figure with the smallest value of its lines, in
// the order of the lines.  Every table, chart and brief of the page gives
// the same of it as of the whole block, and it holds at most four entries
// a candidate however often the block repeats its lines.
class TEntryFold {
public:
    void Add(const TResultEntry &Entry);
    QList<TResultEntry> Take();

private:
    QHash<QString, std::array<qsizetype, 4>> Slots;   // per outcome, the index in Entries or -1
    QList<TResultEntry> Entries;
};

// The key of Latest: runtime before the other figures.
QString LatestKey(const QString &FigureName);

// Gathers the history of the blocks it is handed, in any order; Take puts
// every series in run order (undated runs first, equal times in the order
// handed in) and adds the marks that the runs show by themselves: a
// machine whose fingerprint or OS changes from one run to the next.
class THistoryBuilder : public TResultReceiver {
public:
    THistoryBuilder();
    ~THistoryBuilder() override;

    void BeginBlock(const TResultBlock &Header) override;
    void AddEntry(const TResultEntry &Entry) override;
    void EndBlock() override;
    void Problem(const TReadProblem &) override {}
    // Kept whole, and each compared candidate's ratio (not the baseline's,
    // nor an implementation's or a placement line) a point of the series
    // of its machine, RatioFigureName and its name, at the comparison's
    // time.
    void Comparison(const TStoredComparison &Comparison) override;

    // For a reader that has the best figures already (the store): one run
    // with its header and its implementations' best figures.
    void AddRun(const TResultBlock &Header, const QList<std::pair<QString, double>> &Best);
    // A validation run in brief, and a benchmark run whole that may be its
    // machine's latest; the store hands in only the ones it knows to be
    // the latest.
    void AddValidation(const TResultBlock &Header, const TValidationBrief &Brief);
    void AddLatest(TResultBlock &&Block);
    void AddMark(const QString &Machine, const TMachineMark &Mark);

    TResultHistory Take();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> D;
};

TResultHistory HistoryOf(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons = {});

// The indexes of the first runs of Series at or after each of Marks, each
// once: where the series is to be split.
QList<qsizetype> BreaksOf(const THistorySeries &Series, const QList<TMachineMark> &Marks);

// A validation run in brief: its candidates that passed, and those that
// failed with their errors.
TValidationBrief ValidationBriefOf(const TResultBlock &Block);

// The best figure of each implementation in Block, in the order of the
// block: only figures above 0.
QList<std::pair<QString, double>> BestOfImplementations(const TResultBlock &Block);
