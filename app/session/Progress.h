#pragma once
// What the window and the terminal show while a long run works, and what a
// runtime figure means in plain units.  Plain values in, texts out.
#include "BenchmarkKernel.h"
#include "RunStatistics.h"

#include <QLocale>
#include <QString>

#include <cstdint>

// "0:07", "12:34", "1:02:03"
QString DurationText(int64_t Milliseconds);

// The time the rest of a run will take, from the pace of the candidates
// done so far; -1 while nothing is done to judge the pace by.
int64_t RemainingMilliseconds(int64_t ElapsedMilliseconds, int Done, int Total);

struct TRunProgress {
    QString Command;        // "Benchmark All"
    int Current = 0;        // 1-based number of the candidate now running
    int Total = 0;
    QString Candidate;
    int64_t ElapsedMilliseconds = 0;
};

// "Benchmark All: 13 of 72, Tarvesk_QRN_Pas_6_a; 0:52 elapsed, about 3:58 left"
QString ProgressText(const TRunProgress &Progress);
// The terminal's shorter line: "13 of 72  Tarvesk_QRN_Pas_6_a  about 3:58 left"
QString TerminalProgressText(const TRunProgress &Progress);

// What a run's repetitions mean in plain units:
// "Best repetition 31.250 ms, 1.79 ns per call, spread of the 5 repetitions 2.1 %";
// empty when the run gave nothing to describe.
QString FigureMeaningText(const TRunStatistics &Statistics, const QLocale &Locale);
// What a floor figure means: "Floor 25.000 ms, 1.43 ns per call, 4.7 core
// clocks per call; the core clock ran at 3.30 GHz, at its lowest 91.2 % of that".
QString FloorMeaningText(const TBenchmarkRun &Run, const QLocale &Locale);

// A one-line display on a terminal, rewritten in place and erased at the
// end.  On anything but a terminal it writes nothing at all.
class TTerminalProgress {
public:
    explicit TTerminalProgress(int Fd);
    ~TTerminalProgress();
    TTerminalProgress(const TTerminalProgress &) = delete;
    TTerminalProgress &operator=(const TTerminalProgress &) = delete;

    bool IsActive() const { return Active; }
    void Show(const QString &Line);
    void Erase();

private:
    int Fd;
    bool Active;
    bool Shown = false;
};
