/*
 * Joins the statistics of a finished run to the described candidates. The figures are computed
 * once from the rounds and matched to candidates by index, so Described must keep the order in
 * which the rounds ran them. Implementations are then grouped by name stem and measured from the
 * same rounds and figures.
 */
#include "ComparisonRecord.h"

#include "BenchmarkKernel.h"
#include "ReportLines.h"

TComparisonRecord ComparisonRecordOf(std::vector<TComparisonEntry> Described, const TComparisonRounds &Run,
                                     const TComparisonSettings &Settings, bool Implementations)
{
    TComparisonRecord Record;
    Record.Settings = Settings;
    Record.Seed = Settings.Seed;
    Record.Seconds = Run.Seconds;
    Record.PassesPerBatch = Run.PassesPerBatch;
    const TComparisonFigures Figures = ComparisonFiguresOf(Run.Rounds, Settings.Baseline);
    Record.Rounds = Figures.Rounds;
    Record.RoundsSetAside = Figures.RoundsSetAside;
    // Without rounds Figures.Ratios is empty, so the second bound leaves the entries at their
    // defaults.
    for (size_t Candidate = 0; Candidate < Described.size() && Candidate < Figures.Ratios.size(); ++Candidate) {
        Described[Candidate].Ratio = Figures.Ratios[Candidate];
        Described[Candidate].CyclesPerCall = Figures.ClocksPerPass[Candidate] / double(CallsPerPass);
    }
    // Indexed unchecked: Settings.Baseline must be a valid index into Described even when no round
    // was run.
    Record.Baseline = Described[size_t(Settings.Baseline)].Name;
    if (Implementations && !Figures.Ratios.empty()) {
        QStringList Stems;
        for (const TComparisonEntry &Entry : Described) {
            if (!Stems.contains(NameStem(Entry.Name)))
                Stems.append(NameStem(Entry.Name));
        }
        for (const QString &Stem : Stems) {
            std::vector<int> Members;
            TComparisonImplementation Implementation;
            Implementation.Name = Stem;
            for (size_t Candidate = 0; Candidate < Described.size(); ++Candidate) {
                if (NameStem(Described[Candidate].Name) == Stem) {
                    Members.push_back(int(Candidate));
                    Implementation.Copies.append(Described[Candidate].Name);
                }
            }
            // A lone copy has nothing to be averaged or compared with, so its stem gets no line.
            if (Members.size() < 2)
                continue;
            const TImplementationFigures Found = ImplementationFiguresOf(Run.Rounds, Figures, Members, Settings.Baseline);
            Implementation.Averaged = Found.Averaged;
            Implementation.PlacementEffect = Found.PlacementEffect;
            Implementation.Slowest = Described[size_t(Found.Slowest)].Name;
            Implementation.Fastest = Described[size_t(Found.Fastest)].Name;
            Record.Implementations.push_back(Implementation);
        }
    }
    // Moved last, because the names in Described are read up to this point.
    Record.Entries = std::move(Described);
    return Record;
}
