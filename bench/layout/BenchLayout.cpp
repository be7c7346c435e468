// Whether the layout facts go with the figure on this machine: every copy
// of the two examples at the 16 placements of --placements 16 and the four
// copies of each of the 18 built-in implementations is timed with the
// benchmark kernel (its runtime figure), and each fact's rank correlation
// with the figure is given over the placements of each example and over
// the built-in copies ranked within their implementation (the facts of
// different code are not comparable, its placements are).
//
//   bench_layout FILE   times one round (about five minutes), appends its
//                       figures to FILE, and reports over every round FILE
//                       holds, each copy's best figure
//   bench_layout --report FILE   reports without timing
//
// One round per call keeps each stretch on the reserved cores short; the
// copies of a round are timed in turn, so that a burst of load spoils one
// figure of many copies rather than all figures of one.  The p value is the
// share of 10000 shuffles of the figures (within each implementation) whose
// correlation is at least as far from 0, from a fixed seed.
#include "CandidateSelection.h"
#include "Catalogue.h"
#include "LayoutFacts.h"
#include "Movability.h"
#include "RoutineCopies.h"
#include "RoutineFacts.h"
#include "RuntimeFigure.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int Placements = 16;
constexpr int Shuffles = 10000;

// A copy to time: its name (implementation and placement), the group its
// figure is ranked in, its entry and its layout at its address.
struct TCopy {
    QString Name;
    QString Group;
    TCandidateFunction Entry = nullptr;
    TLayoutFacts Facts;
};

int PlacementOf(TCandidateFunction Entry)
{
    return int(reinterpret_cast<uintptr_t>(Entry) % 64);
}

bool AddExample(const char *Path, const char *Routine, const QString &Group, std::vector<TCopy> *Copies)
{
    QFile File(QString::fromLocal8Bit(Path));
    if (!File.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", Path, qPrintable(File.errorString()));
        return false;
    }
    TRoutineFacts Facts;
    std::vector<TRoutineCopy> Placed;
    QString Error = ReadRoutineFacts(File.readAll(), Routine, &Facts);
    if (Error.isEmpty())
        Error = MovabilityRefusal(Routine, CheckMovable(Facts));
    if (Error.isEmpty())
        Error = PlaceRoutineCopies(Facts.Bytes, Placements, &Placed);
    if (!Error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", Path, qPrintable(Error));
        return false;
    }
    for (const TRoutineCopy &Copy : Placed)
        Copies->push_back({QStringLiteral("%1 at %2").arg(QLatin1String(Routine)).arg(Copy.Placement), Group, Copy.Entry,
                           ReadRoutineLayout(Facts.Bytes, Copy.Placement).Facts});
    return true;
}

void AddBuiltIns(std::vector<TCopy> *Copies)
{
    for (int Index = 0; Index < CatalogueSize; ++Index) {
        const QString Name = QString::fromLatin1(Catalogue[Index].Name);
        Copies->push_back({QStringLiteral("%1 at %2").arg(Name).arg(PlacementOf(Catalogue[Index].Entry)),
                           QStringLiteral("built-in ") + Name.left(Name.lastIndexOf(u'_')), Catalogue[Index].Entry,
                           ReadRoutineLayout(EntryCode(Index), PlacementOf(Catalogue[Index].Entry)).Facts});
    }
}

// ---------------------------------------------------------------------------
// The facts as numbers, one per copy.

bool InsideALoop(const TLayoutFacts &Facts, const TLayoutSpan &Span)
{
    return std::any_of(Facts.Loops.cbegin(), Facts.Loops.cend(), [&](const TLayoutLoop &Loop) {
        return Span.Start >= Loop.Start && Span.End <= Loop.End;
    });
}

struct TFact {
    const char *Name;
    double (*Of)(const TLayoutFacts &);
};

template <int TLayoutLoop::*Field>
double LoopSum(const TLayoutFacts &Facts)
{
    return std::accumulate(Facts.Loops.cbegin(), Facts.Loops.cend(), 0.0,
                           [](double Sum, const TLayoutLoop &Loop) { return Sum + Loop.*Field; });
}

const TFact Facts[] = {
    {"64-byte lines the loops touch", LoopSum<&TLayoutLoop::Lines64>},
    {"32-byte windows the loops touch", LoopSum<&TLayoutLoop::Windows32>},
    {"16-byte blocks the loops touch", LoopSum<&TLayoutLoop::Blocks16>},
    {"branches on a 32-byte boundary", [](const TLayoutFacts &F) { return double(F.BranchesOn32.size()); }},
    {"of them inside a loop",
     [](const TLayoutFacts &F) {
         return double(std::count_if(F.BranchesOn32.cbegin(), F.BranchesOn32.cend(),
                                     [&](const TLayoutSpan &Span) { return InsideALoop(F, Span); }));
     }},
    {"instructions across a 16-byte boundary", [](const TLayoutFacts &F) { return double(F.Crossing16.size()); }},
    {"instructions across a 64-byte boundary", [](const TLayoutFacts &F) { return double(F.Crossing64.size()); }},
};

// ---------------------------------------------------------------------------
// Rank correlation within groups.

// Ranks from 1, ties sharing their mean rank.
std::vector<double> Ranks(const std::vector<double> &Values)
{
    std::vector<size_t> Order(Values.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::sort(Order.begin(), Order.end(), [&](size_t A, size_t B) { return Values[A] < Values[B]; });
    std::vector<double> Rank(Values.size());
    for (size_t First = 0; First < Order.size();) {
        size_t Last = First;
        while (Last + 1 < Order.size() && Values[Order[Last + 1]] == Values[Order[First]])
            ++Last;
        for (size_t Index = First; Index <= Last; ++Index)
            Rank[Order[Index]] = (double(First + Last) / 2) + 1;
        First = Last + 1;
    }
    return Rank;
}

// Each group's ranks less their mean, one after the other.
std::vector<double> CenteredRanks(const std::vector<std::vector<double>> &Groups)
{
    std::vector<double> All;
    for (const std::vector<double> &Group : Groups) {
        const std::vector<double> Rank = Ranks(Group);
        const double Mean = std::accumulate(Rank.begin(), Rank.end(), 0.0) / double(Rank.size());
        for (const double Value : Rank)
            All.push_back(Value - Mean);
    }
    return All;
}

// The correlation of two centred series; NaN when either does not vary.
double Correlation(const std::vector<double> &X, const std::vector<double> &Y)
{
    double XY = 0, XX = 0, YY = 0;
    for (size_t Index = 0; Index < X.size(); ++Index) {
        XY += X[Index] * Y[Index];
        XX += X[Index] * X[Index];
        YY += Y[Index] * Y[Index];
    }
    return XX > 0 && YY > 0 ? XY / std::sqrt(XX * YY) : std::nan("");
}

struct TCorrelation {
    double Rho = std::nan("");
    double P = std::nan("");
};

// Spearman's rho of Fact against Figure over copies ranked within their
// groups, with its permutation p value.
TCorrelation RankCorrelation(const std::vector<std::vector<double>> &Facts,
                             const std::vector<std::vector<double>> &Figures)
{
    TCorrelation Result;
    const std::vector<double> X = CenteredRanks(Facts);
    std::vector<std::vector<double>> Shuffled = Figures;
    Result.Rho = Correlation(X, CenteredRanks(Figures));
    if (std::isnan(Result.Rho))
        return Result;
    std::mt19937 Random(20270104);
    int AsFar = 0;
    for (int Shuffle = 0; Shuffle < Shuffles; ++Shuffle) {
        for (std::vector<double> &Group : Shuffled)
            std::shuffle(Group.begin(), Group.end(), Random);
        if (std::abs(Correlation(X, CenteredRanks(Shuffled))) >= std::abs(Result.Rho) - 1e-12)
            ++AsFar;
    }
    Result.P = double(AsFar + 1) / (Shuffles + 1);
    return Result;
}

QString CorrelationText(const TCorrelation &Correlation)
{
    if (std::isnan(Correlation.Rho))
        return QStringLiteral("does not vary");
    return QStringLiteral("%1 (p %2)").arg(Correlation.Rho, 0, 'f', 2).arg(Correlation.P, 0, 'f', Correlation.P < 0.01 ? 4 : 2);
}

// ---------------------------------------------------------------------------

std::map<QString, int32_t> ReadRounds(const QString &FileName, int *Rounds)
{
    std::map<QString, int32_t> Best;
    QFile File(FileName);
    *Rounds = 0;
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        return Best;
    QTextStream In(&File);
    while (!In.atEnd()) {
        const QStringList Fields = In.readLine().split(u'\t');
        if (Fields.size() == 1 && Fields[0] == QLatin1String("round"))
            ++*Rounds;
        if (Fields.size() != 2)
            continue;
        const int32_t Figure = Fields[1].toInt();
        const auto Found = Best.find(Fields[0]);
        if (Found == Best.end() || Figure < Found->second)
            Best[Fields[0]] = Figure;
    }
    return Best;
}

bool AppendRound(const QString &FileName, const std::vector<TCopy> &Copies)
{
    std::vector<int32_t> Figures;
    for (const TCopy &Copy : Copies) {
        Figures.push_back(RuntimeFigureOf(Copy.Entry));
        std::fprintf(stderr, "\r%zu of %zu timed", Figures.size(), Copies.size());
    }
    std::fprintf(stderr, "\n");
    QFile File(FileName);
    if (!File.open(QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(FileName), qPrintable(File.errorString()));
        return false;
    }
    QTextStream Out(&File);
    Out << "round\n";
    for (size_t Index = 0; Index < Copies.size(); ++Index)
        Out << Copies[Index].Name << '\t' << Figures[Index] << '\n';
    return true;
}

void Report(const std::vector<TCopy> &Copies, const std::map<QString, int32_t> &Best, int Rounds)
{
    // the subjects: each example's placements, and the built-ins together
    struct TSubject {
        QString Title;
        std::vector<std::vector<const TCopy *>> Groups;
    };
    std::vector<TSubject> Subjects(3);
    Subjects[0].Title = QStringLiteral("example, C++ (16 placements)");
    Subjects[1].Title = QStringLiteral("example, assembly (16 placements)");
    Subjects[2].Title = QStringLiteral("18 built-ins (4 copies each, ranked within each)");
    std::map<QString, size_t> GroupOf;
    for (const TCopy &Copy : Copies) {
        if (Best.find(Copy.Name) == Best.end())
            continue;
        const size_t Subject = Copy.Group == QLatin1String("cpp") ? 0 : Copy.Group == QLatin1String("asm") ? 1 : 2;
        const QString Key = QString::number(Subject) + Copy.Group;
        if (GroupOf.find(Key) == GroupOf.end()) {
            GroupOf[Key] = Subjects[Subject].Groups.size();
            Subjects[Subject].Groups.emplace_back();
        }
        Subjects[Subject].Groups[GroupOf[Key]].push_back(&Copy);
    }
    std::printf("Best runtime figure of %d round(s) per copy.\n\n", Rounds);
    for (const TSubject &Subject : Subjects) {
        if (Subject.Groups.empty())
            continue;
        std::printf("%s\n", qPrintable(Subject.Title));
        for (const auto &Group : Subject.Groups)
            for (const TCopy *Copy : Group)
                std::printf("  %-34s %5d  %s\n", qPrintable(Copy->Name), Best.at(Copy->Name),
                            qPrintable(LayoutFactsText(Copy->Facts)));
        std::printf("\n");
    }
    std::printf("| fact |");
    for (const TSubject &Subject : Subjects)
        std::printf(" %s |", qPrintable(Subject.Title));
    std::printf("\n|---|---|---|---|\n");
    for (const TFact &Fact : Facts) {
        std::printf("| %s |", Fact.Name);
        for (const TSubject &Subject : Subjects) {
            std::vector<std::vector<double>> Values, Figures;
            for (const auto &Group : Subject.Groups) {
                Values.emplace_back();
                Figures.emplace_back();
                for (const TCopy *Copy : Group) {
                    Values.back().push_back(Fact.Of(Copy->Facts));
                    Figures.back().push_back(Best.at(Copy->Name));
                }
            }
            std::printf(" %s |", qPrintable(CorrelationText(RankCorrelation(Values, Figures))));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const bool ReportOnly = argc == 3 && QLatin1String(argv[1]) == QLatin1String("--report");
    if (argc != 2 && !ReportOnly) {
        std::fprintf(stderr, "usage: bench_layout FILE | bench_layout --report FILE\n");
        return 2;
    }
    const QString FileName = QString::fromLocal8Bit(argv[argc - 1]);
    std::vector<TCopy> Copies;
    if (!AddExample(EXAMPLE_CPP_PATH, "Tarvesk_Example_Cpp", QStringLiteral("cpp"), &Copies)
        || !AddExample(EXAMPLE_ASM_PATH, "Tarvesk_Example_Asm", QStringLiteral("asm"), &Copies))
        return 2;
    AddBuiltIns(&Copies);
    if (!ReportOnly && !AppendRound(FileName, Copies))
        return 1;
    int Rounds = 0;
    const std::map<QString, int32_t> Best = ReadRounds(FileName, &Rounds);
    Report(Copies, Best, Rounds);
    return 0;
}
