/*
 * Gathers benchmark runs, validation runs and stored comparisons into one history per machine,
 * with a series of points per machine, figure and implementation. Data comes in either block by
 * block through BeginBlock, AddEntry and EndBlock, or already digested through AddRun,
 * AddValidation, AddLatest and AddMark, and it may come in any order of time. Runs get a key that
 * fixes their place in run order, and the builder decides by these keys which data is newest and
 * sorts by them in Take, which hands over the result and empties the builder. The free functions
 * below digest a block's entries and find where a series has to be broken at a mark.
 */
#include "ResultHistory.h"

#include "ResultRuns.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

// A run's place in run order: undated first, then by time, equal times in
// the order handed in.
using TRunKey = std::tuple<bool, qint64, qint64>;

using TSeriesKey = std::tuple<QString, QString, QString>;   // machine, figure, implementation

// What a machine's runs show of the machine itself.
struct TRunFacts {
    TRunKey Key;
    QString Date;
    QString Os;
    QString Fingerprint;
    QString Smt;
};

// What is gathered for one machine until Take. The keys stay beside the data here because runs may
// arrive out of order; Take drops them and moves the rest into History.
struct TMachineState {
    TMachineHistory History;
    std::optional<TRunKey> First, Last;
    // By LatestKey of the figure name: the newest benchmark block so far, with the key that a
    // later arrival has to beat.
    std::map<QString, std::pair<TRunKey, TResultBlock>> Latest;
    // Sorted by run key, so the first element is the oldest and the one to drop when there are too
    // many.
    std::map<TRunKey, TValidationBrief> Validations;
    std::vector<TRunFacts> Facts;
};

// The marks that a machine's runs show by themselves: from one run to the
// next its fingerprint changed (a JSON file's tarvesk_machine: processor,
// microcode, memory, kernel), its sibling threads were switched on or off,
// or its OS text changed (the kernel's version is part of it).  Files
// without a fingerprint are compared by their OS alone, so that a
// machine's text files and its JSON files do not look like changes of
// each other.
QList<TMachineMark> FoundMarks(std::vector<TRunFacts> Facts)
{
    std::stable_sort(Facts.begin(), Facts.end(),
        [](const TRunFacts &A, const TRunFacts &B) { return A.Key < B.Key; });
    QList<TMachineMark> Marks;
    // The last known value of each fact, carried over runs that do not give it. With fingerprints
    // A, none, B the third run is compared with A and gets the mark. Undated runs update these
    // values too, so the first dated run is compared with the last undated one.
    QString Os, Fingerprint, Smt;
    for (const TRunFacts &Run : Facts) {
        QStringList Changes;
        if (!Run.Fingerprint.isEmpty()) {
            if (!Fingerprint.isEmpty() && Run.Fingerprint != Fingerprint)
                Changes.append(QStringLiteral("the machine's fingerprint changed from %1 to %2").arg(Fingerprint, Run.Fingerprint));
            Fingerprint = Run.Fingerprint;
        }
        if (!Run.Smt.isEmpty()) {
            if (!Smt.isEmpty() && Run.Smt != Smt)
                Changes.append(QStringLiteral("SMT changed from %1 to %2").arg(Smt, Run.Smt));
            Smt = Run.Smt;
        }
        if (!Run.Os.isEmpty()) {
            if (!Os.isEmpty() && Run.Os != Os)
                Changes.append(QStringLiteral("the OS changed from \"%1\" to \"%2\"").arg(Os, Run.Os));
            Os = Run.Os;
        }
        // an undated run has no place in time for a mark
        if (Changes.isEmpty() || !std::get<0>(Run.Key))
            continue;
        Marks.append({std::get<1>(Run.Key), Run.Date, Changes.join(QStringLiteral("; ")), false});
    }
    return Marks;
}

} // namespace

// The builder's working state. The maps are ordered, so references into Machines stay valid while
// other machines are added, and Take gives out series sorted by machine, figure and name.
struct THistoryBuilder::TPrivate {
    std::map<TSeriesKey, std::vector<std::pair<TRunKey, THistoryPoint>>> Series;
    std::set<TSeriesKey> Ratios;   // the series of comparisons: not rounded
    QList<TStoredComparison> Comparisons;
    std::map<QString, TMachineState> Machines;
    // Counts every key handed out, for runs and comparisons alike. It makes keys unique, so two
    // runs of the same second never overwrite each other in a map.
    qint64 Sequence = 0;
    qsizetype Runs = 0;
    TResultBlock Current;
    // The lines of the block being read, folded as they come, so that a block with many repeats of
    // a candidate takes little room.
    TEntryFold Lines;
    bool Reading = false;

    // The run's place, from the run time its reader filled in.
    TRunKey KeyOf(const TResultBlock &Header)
    {
        // An undated run gets false and 0; since false sorts before true, it lies before every
        // dated run, even one from before 1970. Each call uses up a sequence number, so a run's
        // key is to be made once and passed on.
        return {Header.RunTime.has_value(), Header.RunTime ? Header.RunTime->toSecsSinceEpoch() : 0, Sequence++};
    }

    TMachineState &StateOf(const QString &Machine)
    {
        TMachineState &State = Machines[Machine];
        State.History.Name = Machine;
        return State;
    }

    // The run's place among its machine's: counts, dates, facts.
    TMachineState &Count(const TResultBlock &Header, const TRunKey &Key)
    {
        // The header's MachineName and RunTime must be filled in already; nothing here derives
        // them from the other texts.
        TMachineState &State = StateOf(Header.MachineName);
        TMachineHistory &History = State.History;
        ++Runs;
        ++(Header.Kind == TBlockKind::Validation ? History.ValidationRuns : History.BenchmarkRuns);
        if (!State.First || Key < *State.First) {
            State.First = Key;
            History.FirstDate = Header.Date;
        }
        // The processor and OS shown are those of the newest run, not of the one handed in last.
        // As undated runs sort first, a dated run's texts win over theirs whatever the order of
        // arrival.
        if (!State.Last || *State.Last < Key) {
            State.Last = Key;
            History.LastDate = Header.Date;
            History.Processor = Header.Processor.isEmpty() ? Header.ProcessorTag : Header.Processor;
            History.Os = Header.Os;
        }
        State.Facts.push_back({Key, Header.Date, Header.Os, Header.Fingerprint, Header.Provenance.Smt});
        return State;
    }

    void AddPoints(const TMachineState &State, const TResultBlock &Header, const TRunKey &Key,
        const QList<std::pair<QString, double>> &Best)
    {
        std::optional<qint64> Time;
        if (Header.RunTime)
            Time = Header.RunTime->toSecsSinceEpoch();
        for (const auto &[Name, Figure] : Best)
            Series[{State.History.Name, Header.FigureName, Name}].emplace_back(Key, THistoryPoint{Time, Header.Date, Figure});
    }

    void KeepLatest(TMachineState &State, TResultBlock &&Block, const TRunKey &Key)
    {
        // Taken before the block is moved away below, as the key is still needed then.
        const QString Figure = LatestKey(Block.FigureName);
        const auto Held = State.Latest.find(Figure);
        // At equal times the block handed in later has the greater sequence number and replaces
        // the held one.
        if (Held != State.Latest.end() && Key < Held->second.first)
            return;
        Block.Entries.squeeze();
        State.Latest[Figure] = {Key, std::move(Block)};
    }

    // Adds first and trims afterwards: when the map is full and the new brief is older than all
    // those kept, it is the new one that goes. One erase is enough, since briefs come one at a
    // time.
    void KeepValidation(TMachineState &State, const TRunKey &Key, TValidationBrief &&Brief)
    {
        State.Validations.emplace(Key, std::move(Brief));
        if (State.Validations.size() > size_t(ValidationsKept))
            State.Validations.erase(State.Validations.begin());
    }
};

// Keeps one entry per name and outcome, at the place where that pair first came up. Figures of
// 120, 115 and 118 for one name leave a single entry with 115. For other outcomes the first entry
// stays as it is, with its error text.
void TEntryFold::Add(const TResultEntry &Entry)
{
    auto Found = Slots.find(Entry.Name);
    // One slot per outcome, holding an index into Entries, or -1 while that outcome has not been
    // seen for the name. The outcome's number is the index, so a further outcome needs a further
    // slot.
    if (Found == Slots.end())
        Found = Slots.insert(Entry.Name, {-1, -1, -1, -1});
    qsizetype &Slot = (*Found)[size_t(Entry.Outcome)];
    if (Slot < 0) {
        Slot = Entries.size();
        Entries.append(Entry);
    } else if (Entry.Outcome == TResultEntry::Figure && Entry.Value < Entries[Slot].Value) {
        Entries[Slot].Value = Entry.Value;
    }
}

QList<TResultEntry> TEntryFold::Take()
{
    // The slots hold indexes into the list given away, so they must go with it before the next
    // block is folded.
    Slots.clear();
    QList<TResultEntry> Taken = std::move(Entries);
    Entries = QList<TResultEntry>();
    return Taken;
}

// Files runtime under an empty key and any other figure under its own name, so a machine can hold
// a latest block for each figure side by side.
QString LatestKey(const QString &FigureName)
{
    return FigureName == QLatin1String("runtime") ? QString() : FigureName;
}

THistoryBuilder::THistoryBuilder() : D(std::make_unique<TPrivate>()) {}

THistoryBuilder::~THistoryBuilder() = default;

// EndBlock has to come before the next BeginBlock, as it is what empties the folded lines.
void THistoryBuilder::BeginBlock(const TResultBlock &Header)
{
    D->Current = Header;
    D->Reading = true;
}

void THistoryBuilder::AddEntry(const TResultEntry &Entry)
{
    if (D->Reading)
        D->Lines.Add(Entry);
}

void THistoryBuilder::EndBlock()
{
    if (!D->Reading)
        return;
    D->Reading = false;
    // The block's entries come from the fold and not from the header, replacing whatever list the
    // header carried.
    TResultBlock Block = std::move(D->Current);
    D->Current = TResultBlock();
    Block.Entries = D->Lines.Take();
    const TRunKey Key = D->KeyOf(Block);
    TMachineState &State = D->Count(Block, Key);
    if (Block.Kind == TBlockKind::Validation) {
        D->KeepValidation(State, Key, ValidationBriefOf(Block));
        return;
    }
    // The points are drawn from the block before KeepLatest takes it over; the other way round
    // there would be no entries left to read.
    D->AddPoints(State, Block, Key, BestOfImplementations(Block));
    D->KeepLatest(State, std::move(Block), Key);
}

// Takes a run whose best figures are already known. It counts the run and adds its points but
// keeps neither block nor brief; those come through AddLatest and AddValidation, which in turn do
// not count a run.
void THistoryBuilder::AddRun(const TResultBlock &Header, const QList<std::pair<QString, double>> &Best)
{
    const TRunKey Key = D->KeyOf(Header);
    const TMachineState &State = D->Count(Header, Key);
    if (Header.Kind == TBlockKind::Benchmark)
        D->AddPoints(State, Header, Key, Best);
}

void THistoryBuilder::Comparison(const TStoredComparison &Comparison)
{
    D->Comparisons.append(Comparison);
    const std::optional<QDateTime> Time = ParseRunTime(Comparison.Date);
    std::optional<qint64> Seconds;
    if (Time)
        Seconds = Time->toSecsSinceEpoch();
    // Comparisons are placed in time like runs but are not counted as runs, and they create no
    // entry among the machines.
    const TRunKey Key{Seconds.has_value(), Seconds.value_or(0), D->Sequence++};
    const QString Figure = RatioFigureName(Comparison.Baseline);
    for (const TComparisonLine &Line : Comparison.Lines) {
        // The baseline against itself would be a flat line of no interest. The negated test also
        // drops a ratio that is not a number, which a plain "<= 0" would let through.
        if (Line.Kind != TComparisonLine::Candidate || Line.Name == Comparison.Baseline || !(Line.Ratio > 0)
            || !std::isfinite(Line.Ratio))
            continue;
        const TSeriesKey Series{Comparison.Machine, Figure, Line.Name};
        D->Ratios.insert(Series);
        D->Series[Series].emplace_back(Key, THistoryPoint{Seconds, Comparison.Date, Line.Ratio});
    }
}

void THistoryBuilder::AddValidation(const TResultBlock &Header, const TValidationBrief &Brief)
{
    TValidationBrief Copy = Brief;
    D->KeepValidation(D->StateOf(Header.MachineName), D->KeyOf(Header), std::move(Copy));
}

// The state and the key are both taken from the block before it is moved.
void THistoryBuilder::AddLatest(TResultBlock &&Block)
{
    TMachineState &State = D->StateOf(Block.MachineName);
    const TRunKey Key = D->KeyOf(Block);
    D->KeepLatest(State, std::move(Block), Key);
}

void THistoryBuilder::AddMark(const QString &Machine, const TMachineMark &Mark)
{
    D->StateOf(Machine).History.Marks.append(Mark);
}

// Sorts and hands over all that was gathered. Afterwards the builder is as new, with the sequence
// starting at 0 again.
TResultHistory THistoryBuilder::Take()
{
    TResultHistory History;
    History.Runs = D->Runs;
    History.Comparisons = std::move(D->Comparisons);
    for (auto &[Key, Points] : D->Series) {
        std::stable_sort(Points.begin(), Points.end(),
            [](const auto &A, const auto &B) { return A.first < B.first; });
        THistorySeries Series;
        std::tie(Series.Machine, Series.FigureName, Series.Name) = Key;
        if (D->Ratios.count(Key)) {
            Series.IsRatio = true;
            Series.Resolution = 0;
        }
        Series.Points.reserve(qsizetype(Points.size()));
        for (auto &[RunKey, Point] : Points)
            Series.Points.append(std::move(Point));
        // one copy of the points at a time
        std::vector<std::pair<TRunKey, THistoryPoint>>().swap(Points);
        History.Series.append(std::move(Series));
    }
    for (auto &[Name, State] : D->Machines) {
        TMachineHistory &Machine = State.History;
        // marks of a machine none of whose runs were asked for
        if (Machine.BenchmarkRuns + Machine.ValidationRuns == 0)
            continue;
        for (auto &[Figure, Latest] : State.Latest)
            Machine.Latest.emplace(Figure, std::move(Latest.second));
        for (auto &[Key, Brief] : State.Validations)
            Machine.Validations.append(std::move(Brief));
        // Marks handed in through AddMark come first, so the stable sort leaves them ahead of
        // found marks of the same time.
        Machine.Marks += FoundMarks(std::move(State.Facts));
        std::stable_sort(Machine.Marks.begin(), Machine.Marks.end(),
            [](const TMachineMark &A, const TMachineMark &B) { return A.Time < B.Time; });
        History.Machines.emplace(Name, std::move(Machine));
    }
    *D = TPrivate();
    return History;
}

// Sends the blocks through the same calls a file reader makes, so blocks in memory and blocks from
// a file give the same history.
TResultHistory HistoryOf(const QList<TResultBlock> &Blocks, const QList<TStoredComparison> &Comparisons)
{
    THistoryBuilder Builder;
    SendBlocks(Blocks, Builder);
    for (const TStoredComparison &Comparison : Comparisons)
        Builder.Comparison(Comparison);
    return Builder.Take();
}

// The baseline is part of the figure's name, so ratios to different baselines end up in separate
// series and are never joined by one line.
QString RatioFigureName(const QString &Baseline)
{
    return QStringLiteral("ratio to ") + Baseline;
}

// A ratio of 1.03456 becomes "1.0346", while a runtime of 1234.6 becomes "1235": a ratio's changes
// lie behind the decimal point.
QString SeriesValueText(double Value, bool IsRatio)
{
    return QString::number(Value, 'f', IsRatio ? 4 : 0);
}

// Gives the indexes of points before which the series is to be broken, ascending and without
// duplicates. The points must be in the order Take leaves them in, as the search halves the range.
// For points at none, 100, 200 and 300 a mark at 200 gives 2: the run at the mark's own time
// already belongs to the new stretch.
QList<qsizetype> BreaksOf(const THistorySeries &Series, const QList<TMachineMark> &Marks)
{
    QList<qsizetype> Breaks;
    for (const TMachineMark &Mark : Marks) {
        // undated runs come first and lie before every mark
        const auto At = std::partition_point(Series.Points.cbegin(), Series.Points.cend(),
            [&](const THistoryPoint &Point) { return !Point.Time || *Point.Time < Mark.Time; });
        const qsizetype Index = At - Series.Points.cbegin();
        // A mark before the first point or after the last separates nothing, and several marks
        // between the same two points make one break.
        if (Index > 0 && Index < Series.Points.size() && !Breaks.contains(Index))
            Breaks.append(Index);
    }
    std::sort(Breaks.begin(), Breaks.end());
    return Breaks;
}

TValidationBrief ValidationBriefOf(const TResultBlock &Block)
{
    TValidationBrief Brief;
    Brief.Date = Block.Date;
    QSet<QString> Names, Failed;
    for (const TResultEntry &Entry : Block.Entries) {
        if (Entry.IsBenchmark())
            continue;
        Names.insert(Entry.Name);
        // A name that failed several times is listed once, with the error of its first failure.
        if (Entry.Outcome == TResultEntry::Failed && !Failed.contains(Entry.Name)) {
            Failed.insert(Entry.Name);
            Brief.Failures.append(Entry.Error.isEmpty() ? Entry.Name
                                                        : QStringLiteral("%1 (%2)").arg(Entry.Name, Entry.Error));
        }
    }
    // Counts names, not lines. If A has one good and one failed line and B a good one, there are
    // two names and one failure, so one passed.
    Brief.Passed = int(Names.size() - Failed.size());
    return Brief;
}

// Reduces a block to one figure per implementation, the smallest among all entries whose names
// ImplementationOf maps to it, in the order in which the implementations first appear with a
// usable figure.
QList<std::pair<QString, double>> BestOfImplementations(const TResultBlock &Block)
{
    QList<std::pair<QString, double>> Best;
    QHash<QString, qsizetype> IndexOf;
    for (const TResultEntry &Entry : Block.Entries) {
        // a figure of 0 has no logarithm: no run of a real routine takes
        // no time at all
        if (Entry.Outcome != TResultEntry::Figure || !(Entry.Value > 0) || !std::isfinite(Entry.Value))
            continue;
        const QString Implementation = ImplementationOf(Entry.Name);
        const auto Found = IndexOf.constFind(Implementation);
        if (Found == IndexOf.cend()) {
            IndexOf.insert(Implementation, Best.size());
            Best.append({Implementation, Entry.Value});
        } else {
            Best[*Found].second = std::min(Best[*Found].second, Entry.Value);
        }
    }
    return Best;
}
