/*
 * Turns the store's rows into the history of runs, and adds a machine's mark to the store. For the
 * history, one reader object collects the runs and then the candidates, keyed by their ids; the
 * later steps pass over samples and outcomes and drop the rows whose ids it does not hold, so the
 * filters on runs and candidates take effect through these lookups. The runs that remain go to a
 * builder in run order, followed by a few runs with their lines, the marks and the comparisons.
 * Both the reading and the marking run inside a transaction of the store, whose result carries the
 * store's failure to the caller.
 */
#include "StoreHistory.h"

#include "ResultRuns.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// A run as its row gives it, and what the filter and the lines made of it.
struct TReadRun : TStoredRun {
    bool Matches = false;                  // it holds a line the filter lets through
    QList<std::pair<int, double>> Best;    // implementation index, best figure
};

// Kept by candidate id. Sample and outcome rows carry just that id, so LinesOf copies name,
// placement and hash from here into each entry.
struct TStoredCandidate {
    QString Name;
    int Placement = -1;
    QString CodeSha256;
    int Implementation = 0;                // index into the implementations' names
};

// Good for one Read: the members only grow, and a second call would append the runs again. It
// keeps references to its arguments, which must outlive it.
class THistoryReader {
public:
    THistoryReader(TResultStore &Store, const TBlockFilter &Filter, const QList<TStoredComparison> &Comparisons)
        : Store(Store), Filter(Filter), Comparisons(Comparisons)
    {
    }

    TResultHistory Read()
    {
        // These three keep their order: FoldSamples skips a row whose run or candidate is not yet
        // known, so running it earlier would lose figures without an error.
        ReadRuns();
        ReadCandidates();
        FoldSamples();
        if (Filter.Candidate)
            MatchOutcomes();
        else
            for (TReadRun &Run : Runs)
                Run.Matches = true;
        // The pointers lead into Runs, which must not grow or be reordered from here on.
        const std::vector<const TReadRun *> Kept = KeptRuns();
        THistoryBuilder Builder;
        // The machines with a kept run; AddMarks leaves out the marks of the others.
        QSet<QString> Machines;
        for (const TReadRun *Run : Kept) {
            QList<std::pair<QString, double>> Best;
            for (const auto &[Implementation, Figure] : Run->Best)
                Best.append({Implementations[Implementation], Figure});
            Builder.AddRun(Run->Header, Best);
            Machines.insert(Run->Header.MachineName);
        }
        AddWholeRuns(Kept, Builder);
        AddMarks(Machines, Builder);
        // as the files' reader hands them in: only the machine filter
        // applies to a comparison
        for (const TStoredComparison &Comparison : Comparisons)
            Builder.Comparison(Comparison);
        return Builder.Take();
    }

private:
    // The headers in run order; another machine's runs and runs before
    // --since are not read at all.
    void ReadRuns()
    {
        // The WHERE clause goes between the two shared texts, so the select must end where a WHERE
        // may follow and must name its runs table r.
        const QString Select = QLatin1String(StoredRunSelect);
        const QString Order = QLatin1String(StoredRunOrder);
        TStoreRows Query = Store.Rows(Filter.Since ? Select + QStringLiteral(" WHERE r.run_time >= ?") + Order
                                                   : Select + Order);
        if (Filter.Since)
            Query.Execute({qlonglong(Filter.Since->toSecsSinceEpoch())});
        else
            Query.Execute();
        while (Query.Next()) {
            TReadRun Run;
            // Fills the stored part alone; Matches stays false and Best empty until the samples
            // are read.
            static_cast<TStoredRun &>(Run) = Store.StoredRunOf(Query);
            if (!IsOfMachine(Run.Header, Filter.Machine))
                continue;
            // Taken before the push_back, so the size is the position the run is about to get:
            // with two runs held, the third is entered as 2. A run skipped above has no entry,
            // which later drops its lines too.
            IndexOfRun.insert(Run.Id, qsizetype(Runs.size()));
            Runs.push_back(std::move(Run));
        }
    }

    void ReadCandidates()
    {
        // A candidate the filter refuses is left out of Candidates, and the later steps apply the
        // filter by that absence instead of matching the name again.
        TStoreRows Query = Store.Rows(QStringLiteral("SELECT id, name, placement, code_sha256 FROM candidates"));
        Query.Execute();
        QHash<QString, int> IndexOfImplementation;
        while (Query.Next()) {
            const QString Name = Query.Text(1);
            if (Filter.Candidate && !Filter.Candidate->Matches(Name))
                continue;
            const QString Implementation = ImplementationOf(Name);
            auto Found = IndexOfImplementation.constFind(Implementation);
            if (Found == IndexOfImplementation.cend()) {
                // The size before the append is the new name's index. The first implementation
                // gets 0, another candidate of it finds that 0 again, and the next new
                // implementation gets 1.
                Found = IndexOfImplementation.insert(Implementation, int(Implementations.size()));
                Implementations.append(Implementation);
            }
            Candidates.insert(int(Query.Integer(0)), {Name, int(Query.Integer(2)), Query.Text(3), *Found});
        }
    }

    // Every figure once, folded into its run's best per implementation as
    // it streams by: the store sends the rows, the reader keeps a figure
    // per run and implementation.
    void FoldSamples()
    {
        // No order is asked for: the smallest figure is the same whichever row comes first.
        TStoreRows Query = Store.Rows(QStringLiteral("SELECT run_id, candidate_id, figure FROM samples"));
        Query.Execute();
        while (Query.Next()) {
            const auto Run = IndexOfRun.constFind(int(Query.Integer(0)));
            const auto Candidate = Candidates.constFind(int(Query.Integer(1)));
            if (Run == IndexOfRun.cend() || Candidate == Candidates.cend())
                continue;
            TReadRun &Stored = Runs[size_t(*Run)];
            // Set before the figure is looked at, so a run whose matching lines all failed is
            // still kept and counts towards Filter.Last, though it adds nothing to Best.
            Stored.Matches = true;
            // A missing figure becomes 0 and falls to the test below, which is written as a
            // negation so that NaN fails it as well.
            const double Figure = Query.IsNull(2) ? 0 : Query.Real(2);
            // as BestOfImplementations: a failed run or a figure of 0 is no
            // figure of the series
            if (!(Figure > 0) || !std::isfinite(Figure))
                continue;
            // Best holds one pair per implementation. Figures 5.2, 4.8 and 5.0 of one
            // implementation append 5.2, lower it to 4.8 and leave it there.
            auto Held = std::find_if(Stored.Best.begin(), Stored.Best.end(),
                [&](const std::pair<int, double> &Best) { return Best.first == Candidate->Implementation; });
            if (Held == Stored.Best.end())
                Stored.Best.append({Candidate->Implementation, Figure});
            else
                Held->second = std::min(Held->second, Figure);
        }
    }

    // Validation runs hold a line the filter lets through when one of
    // their candidates matches.
    void MatchOutcomes()
    {
        // One row per run and candidate is enough, since a single match settles the run. Without a
        // candidate filter this step is not needed: Read then marks every run itself.
        TStoreRows Query = Store.Rows(QStringLiteral("SELECT DISTINCT run_id, candidate_id FROM outcomes"));
        Query.Execute();
        while (Query.Next()) {
            const auto Run = IndexOfRun.constFind(int(Query.Integer(0)));
            if (Run != IndexOfRun.cend() && Candidates.contains(int(Query.Integer(1))))
                Runs[size_t(*Run)].Matches = true;
        }
    }

    // As FilterBlocks: without a candidate filter every run, else the runs
    // with a matching line; of them the latest Last.
    std::vector<const TReadRun *> KeptRuns() const
    {
        std::vector<const TReadRun *> Kept;
        for (const TReadRun &Run : Runs)
            if (Run.Matches)
                Kept.push_back(&Run);
        // Runs are in run order, so the latest are at the end: of 10 matching runs and Last 3 the
        // first 7 go. A Last of 0 keeps them all.
        if (Filter.Last > 0 && Kept.size() > size_t(Filter.Last))
            Kept.erase(Kept.begin(), Kept.end() - Filter.Last);
        return Kept;
    }

    // The lines of Runs (all of one kind) that the filter lets through,
    // folded as the files' reader folds them, by run id: a statement for
    // many runs at once, not one for each.
    QHash<int, QList<TResultEntry>> LinesOf(const std::vector<const TReadRun *> &Runs, bool Benchmark)
    {
        // Bounds the values bound to one statement: 450 runs are read as 200, 200 and 50. Runs is
        // the parameter here, not the member it hides.
        constexpr size_t RunsPerStatement = 200;
        // One fold per run id. A run's lines all come from one statement, ordered by position, so
        // each fold gets them in the order they were stored.
        QHash<int, TEntryFold> Folds;
        for (size_t First = 0; First < Runs.size(); First += RunsPerStatement) {
            QVariantList Ids;
            for (size_t Index = First; Index < std::min(Runs.size(), First + RunsPerStatement); ++Index)
                Ids.append(Runs[Index]->Id);
            // One placeholder per id, such as "?, ?, ?" for three; the ids themselves are bound in
            // Execute.
            const QString Marks = QStringList(Ids.size(), QStringLiteral("?")).join(QStringLiteral(", "));
            TStoreRows Query = Store.Rows(Benchmark
                    ? QStringLiteral("SELECT run_id, candidate_id, alignment, figure, error, layout, repetition_spread "
                                     "FROM samples WHERE run_id IN (%1) ORDER BY run_id, position").arg(Marks)
                    : QStringLiteral("SELECT run_id, candidate_id, alignment, passed, error FROM outcomes "
                                     "WHERE run_id IN (%1) ORDER BY run_id, position").arg(Marks));
            Query.Execute(Ids);
            while (Query.Next()) {
                const auto Candidate = Candidates.constFind(int(Query.Integer(1)));
                if (Candidate == Candidates.cend())
                    continue;
                // The 2 is the column where the entry's own values begin, after run_id and
                // candidate_id; a change to either column list must keep to it.
                TResultEntry Entry = Store.StoredEntryOf(Query, 2, Benchmark);
                Entry.Name = Candidate->Name;
                Entry.Placement = Candidate->Placement;
                Entry.CodeSha256 = Candidate->CodeSha256;
                // The fold is made by a run's first accepted line. A run without one has no key in
                // the result, and value() in AddWholeRuns then gives an empty list.
                Folds[int(Query.Integer(0))].Add(Entry);
            }
        }
        QHash<int, QList<TResultEntry>> Lines;
        for (auto Fold = Folds.begin(); Fold != Folds.end(); ++Fold)
            Lines.insert(Fold.key(), Fold->Take());
        return Lines;
    }

    // Each machine's latest benchmark run of each figure, and its latest
    // validations, are all the page shows of runs as they are; they go to
    // the builder in run order.
    void AddWholeRuns(const std::vector<const TReadRun *> &Kept, THistoryBuilder &Builder)
    {
        QSet<std::pair<QString, QString>> Seen;
        QHash<QString, int> Validations;
        std::vector<const TReadRun *> Latest, Validated;
        // Walks from the newest run back, so the first run met for a machine and figure is its
        // latest; inserting at the front restores run order. Runs of one machine with the figures
        // A, B, A leave the second and the third.
        for (auto Run = Kept.rbegin(); Run != Kept.rend(); ++Run) {
            const TResultBlock &Header = (*Run)->Header;
            const QString &Machine = Header.MachineName;
            if (Header.Kind == TBlockKind::Benchmark) {
                if (!Seen.contains({Machine, Header.FigureName})) {
                    Seen.insert({Machine, Header.FigureName});
                    Latest.insert(Latest.begin(), *Run);
                }
            } else if (Validations[Machine]++ < ValidationsKept) {
                // The count starts at 0 and is raised after the comparison, so exactly
                // ValidationsKept validations of a machine get here, the newest ones.
                Validated.insert(Validated.begin(), *Run);
            }
        }
        const QHash<int, QList<TResultEntry>> Figures = LinesOf(Latest, true);
        for (const TReadRun *Run : Latest) {
            // A copy, so the header in Runs stays as read.
            TResultBlock Block = Run->Header;
            Block.Entries = Figures.value(Run->Id);
            Builder.AddLatest(std::move(Block));
        }
        const QHash<int, QList<TResultEntry>> Outcomes = LinesOf(Validated, false);
        for (const TReadRun *Run : Validated) {
            TResultBlock Block = Run->Header;
            Block.Entries = Outcomes.value(Run->Id);
            // The brief is made from the block, so the entries must be in place first.
            Builder.AddValidation(Block, ValidationBriefOf(Block));
        }
    }

    void AddMarks(const QSet<QString> &Machines, THistoryBuilder &Builder)
    {
        // The id settles the order of marks with the same time.
        QSqlQuery Query = Store.Execute(QStringLiteral(
            "SELECT m.name, k.mark_time, k.date_text, k.text FROM marks k JOIN machines m ON m.id = k.machine_id "
            "ORDER BY k.mark_time, k.id"));
        while (Query.next()) {
            const QString Machine = Store.StoredText(Query.value(0));
            if (Machines.contains(Machine))
                Builder.AddMark(Machine, {Query.value(1).toLongLong(), Store.StoredText(Query.value(2)),
                                             Store.StoredText(Query.value(3)), true});
        }
    }

    TResultStore &Store;
    const TBlockFilter &Filter;
    const QList<TStoredComparison> &Comparisons;
    std::vector<TReadRun> Runs;
    QHash<int, qsizetype> IndexOfRun;
    QHash<int, TStoredCandidate> Candidates;
    QStringList Implementations;
};

} // namespace

TFallible<TResultHistory> ReadStoredHistory(TResultStore &Store, const TBlockFilter &Filter)
{
    const TFallible<QList<TStoredComparison>> Comparisons = Store.ReadComparisons(Filter.Machine);
    if (!Comparisons)
        return TFailure{Comparisons.Failure()};
    TResultHistory History;
    // The reader checks no statement itself; a failure shows only in the transaction's result.
    // Each call of the lambda starts with a new reader.
    const TFallible<void> Read = Store.Transaction(TResultStore::TAccess::Read,
        [&] { History = THistoryReader(Store, Filter, *Comparisons).Read(); });
    if (!Read)
        return TFailure{Read.Failure()};
    return History;
}

// There are two ways to fail: a store failure comes back as TFailure, while a refused machine is a
// successful result of kind Refused, so a caller must check both.
TFallible<TMarking> MarkMachine(TResultStore &Store, const QString &Machine, const QDateTime &When,
    const QString &DateText, const QString &Text)
{
    TMarking Marking;
    const TFallible<void> Done = Store.Transaction(TResultStore::TAccess::Write, [&] {
        // Starts afresh should the lambda be run more than once.
        Marking = TMarking();
        // every machine with the texts it is known by: its name and tags
        std::map<QString, std::pair<int, QStringList>> Known;
        // The left join also gives machines without runs, which can still be marked by name. A
        // machine has one row per different tag, gathered under its name below.
        QSqlQuery Query = Store.Execute(QStringLiteral(
            "SELECT DISTINCT m.id, m.name, r.processor_tag FROM machines m LEFT JOIN runs r ON r.machine_id = m.id"));
        while (Query.next()) {
            auto &[Id, Texts] = Known[Store.StoredText(Query.value(1))];
            Id = Query.value(0).toInt();
            const QString Tag = Store.StoredText(Query.value(2));
            if (!Tag.isEmpty())
                Texts.append(Tag);
        }
        // The names of the machines with at least one fitting text, each once however many of its
        // texts fit. Inside the inner lambda Known is a single text, not the map.
        auto Matching = [&](bool Whole) {
            QStringList Names;
            for (const auto &[Name, Entry] : Known) {
                const QStringList Texts = QStringList{Name} + Entry.second;
                if (std::any_of(Texts.cbegin(), Texts.cend(), [&](const QString &Known) {
                        return Whole ? Known.compare(Machine, Qt::CaseInsensitive) == 0
                                     : Known.contains(Machine, Qt::CaseInsensitive);
                    }))
                    Names.append(Name);
            }
            return Names;
        };
        // Whole texts go first, so that a name contained in another stays usable: with machines
        // "lab" and "lab2", "lab" means the first, where a search by parts would find two. Parts
        // are tried only when no whole text fits; a tag shared by two machines is refused at once.
        QStringList Names = Matching(true);
        if (Names.isEmpty())
            Names = Matching(false);
        if (Names.size() != 1) {
            // the names hold commas themselves
            auto Quoted = [](const QStringList &Names) {
                QStringList Texts;
                for (const QString &Name : Names)
                    Texts.append(QStringLiteral("\"%1\"").arg(Name));
                return Texts.isEmpty() ? QStringLiteral("none") : Texts.join(QStringLiteral(", "));
            };
            QStringList All;
            for (const auto &[Name, Entry] : Known)
                All.append(Name);
            Marking.Kind = TMarking::Refused;
            // The texts are put in by one arg call, so a "%2" within a machine's name is not taken
            // for a placeholder.
            Marking.Refusal = Names.isEmpty()
                ? QStringLiteral("no machine of the store is \"%1\"; it holds %2").arg(Machine, Quoted(All))
                : QStringLiteral("\"%1\" names %2 machines: %3; give more of one's name")
                      .arg(Machine, QString::number(Names.size()), Quoted(Names));
            return;
        }
        Marking.Machine = Names.front();
        // Time and text identify a machine's mark, the date text does not: the same moment written
        // differently adds no row, and the first date text stays.
        QSqlQuery Insert = Store.Execute(
            QStringLiteral("INSERT INTO marks (machine_id, mark_time, date_text, text, created) VALUES (?, ?, ?, ?, ?) "
                           "ON CONFLICT (machine_id, mark_time, text) DO NOTHING"),
            {Known.at(Marking.Machine).first, qlonglong(When.toSecsSinceEpoch()), DateText, Text,
                QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
        // A row skipped by the conflict clause counts as 0 affected, which tells a repeated mark
        // from a new one.
        Marking.Kind = Insert.numRowsAffected() > 0 ? TMarking::Added : TMarking::AlreadyThere;
    });
    if (!Done)
        return TFailure{Done.Failure()};
    return Marking;
}
