// Times what the Benchmark command does to the report after the kernel
// run: append one line to a sorted report, SortReport, FindMaxSpread,
// FindMaxAlignSpread.  Reports are made of the catalogue's names with
// runtime figures as Benchmark All produces them, one full round after the
// other; a Spread Test report (one candidate only) shows the worst case of
// the analyses, where every pair of lines is a pair of one candidate.
#include "Catalogue.h"
#include "ReportLines.h"
#include "SpreadAnalysis.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Runs = 15;

struct TFigures {
    double Sort, Spread, AlignSpread, Total;
};

// A runtime figure: each implementation has its speed, each copy its
// alignment penalty, each measurement some noise.
QString BenchmarkLine(int Entry, std::mt19937 &Random)
{
    const int Implementation = Entry / 4, Copy = Entry % 4;
    const double Base = 300 + 97 * ((Implementation * 7) % 18);
    const double Alignment = 1 + 0.02 * ((Copy * 3 + Implementation) % 4);
    std::normal_distribution<double> Noise(1, 0.01);
    const long Figure = std::lround(Base * Alignment * Noise(Random));
    const QString Digit = QString::number((Entry * 5) % 16, 16).toUpper();
    return QString::fromLatin1(Catalogue[Entry].Name) + QLatin1Char('\t') + Digit + QLatin1Char('\t')
        + QString::number(Figure);
}

QStringList SortedReport(int Size, bool OneCandidate, std::mt19937 &Random)
{
    QStringList Lines;
    for (int Index = 0; Index < Size; ++Index)
        Lines.append(BenchmarkLine(OneCandidate ? 21 : Index % CatalogueSize, Random));
    ReportOperations::SortReport(Lines, QLocale::system());
    return Lines;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

TFigures Measure(int Size, bool OneCandidate)
{
    std::mt19937 Random{unsigned(Size)};
    const QStringList Sorted = SortedReport(Size, OneCandidate, Random);
    const QLocale Locale = QLocale::system();
    std::vector<double> Sort, Spread, AlignSpread, Total;
    long Shown = 0;  // the window repaints here; counted so nothing is optimised away
    for (int Run = 0; Run < Runs; ++Run) {
        QStringList Lines = Sorted;
        Lines.append(BenchmarkLine(OneCandidate ? 21 : int(Random() % CatalogueSize), Random));
        using Clock = std::chrono::steady_clock;
        const auto Start = Clock::now();
        ReportOperations::SortReport(Lines, Locale);
        const auto SortDone = Clock::now();
        SpreadAnalysis::FindMaxSpread(Lines, Locale, [&Shown](const TMeasurementSpread &) { ++Shown; });
        const auto Spreaded = Clock::now();
        SpreadAnalysis::FindMaxAlignSpread(Lines, Locale, [&Shown](const TAlignmentSpread &) { ++Shown; });
        const auto End = Clock::now();
        auto Ms = [](auto From, auto To) { return std::chrono::duration<double, std::milli>(To - From).count(); };
        Sort.push_back(Ms(Start, SortDone));
        Spread.push_back(Ms(SortDone, Spreaded));
        AlignSpread.push_back(Ms(Spreaded, End));
        Total.push_back(Ms(Start, End));
    }
    if (Shown < 0)
        std::puts("");
    return {Median(Sort), Median(Spread), Median(AlignSpread), Median(Total)};
}

} // namespace

int main()
{
    std::printf("SortReport + FindMaxSpread + FindMaxAlignSpread after appending one line\n"
                "to a sorted report; median of %d runs, milliseconds\n\n", Runs);
    std::printf("%-28s %10s %10s %10s %10s\n", "report", "sort", "spread", "align", "total");
    for (const auto &[Size, OneCandidate] : {std::pair{100, false}, std::pair{1000, false},
             std::pair{5000, false}, std::pair{1000, true}, std::pair{5000, true}}) {
        const TFigures Figures = Measure(Size, OneCandidate);
        char Label[64];
        std::snprintf(Label, sizeof Label, "%d lines, %s", Size, OneCandidate ? "one candidate" : "72 candidates");
        std::printf("%-28s %10.3f %10.3f %10.3f %10.3f\n", Label, Figures.Sort, Figures.Spread,
            Figures.AlignSpread, Figures.Total);
    }
    return 0;
}
