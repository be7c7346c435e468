/*
 * Turns the state of a long run and its measured figures into short English texts, and keeps one
 * progress line on a terminal. Both progress texts get their remaining time from the same
 * estimate, which extrapolates the pace of the finished candidates. The figure texts come back
 * empty when there is nothing to describe. The terminal display rewrites its line on each Show and
 * remembers whether one stands there, so that Erase, also run on destruction, clears it just once.
 */
#include "Progress.h"

#include "Terminal.h"

#include <algorithm>

QString DurationText(int64_t Milliseconds)
{
    // Adding 500 rounds to the nearest second: 59500 ms gives 60 and so "1:00", 7499 ms gives
    // "0:07". Negative times end as 0.
    const int64_t Seconds = std::max<int64_t>(0, (Milliseconds + 500) / 1000);
    const int64_t Hours = Seconds / 3600, Minutes = Seconds / 60 % 60, Rest = Seconds % 60;
    if (Hours > 0)
        return QStringLiteral("%1:%2:%3").arg(Hours).arg(Minutes, 2, 10, QLatin1Char('0'))
            .arg(Rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(Minutes).arg(Rest, 2, 10, QLatin1Char('0'));
}

int64_t RemainingMilliseconds(int64_t ElapsedMilliseconds, int Done, int Total)
{
    if (Done <= 0 || Total <= 0)
        return -1;
    if (Done >= Total)
        return 0;
    // Multiplied before dividing, so the integer division loses less than a millisecond: 52000 ms
    // for 12 of 72 gives 52000 * 60 / 12 = 260000.
    return ElapsedMilliseconds * (Total - Done) / Done;
}

namespace {

QString LeftText(const TRunProgress &Progress)
{
    // Current is still running, so one fewer is done; during the first candidate that is 0, and
    // the -1 selects the "estimating" text.
    const int64_t Left = RemainingMilliseconds(Progress.ElapsedMilliseconds, Progress.Current - 1,
                                               Progress.Total);
    return Left < 0 ? QStringLiteral("estimating the time left")
                    : QStringLiteral("about %1 left").arg(DurationText(Left));
}

} // namespace

QString ProgressText(const TRunProgress &Progress)
{
    // Candidate goes in together with the last two texts, so a "%1" inside a name is not taken for
    // a placeholder.
    return QStringLiteral("%1: %2 of %3, %4; %5 elapsed, %6")
        .arg(Progress.Command).arg(Progress.Current).arg(Progress.Total).arg(Progress.Candidate,
             DurationText(Progress.ElapsedMilliseconds), LeftText(Progress));
}

QString TerminalProgressText(const TRunProgress &Progress)
{
    return QStringLiteral("%1 of %2  %3  %4").arg(Progress.Current).arg(Progress.Total)
        .arg(Progress.Candidate, LeftText(Progress));
}

QString FigureMeaningText(const TRunStatistics &Statistics, const QLocale &Locale)
{
    if (!Statistics.Describable)
        return {};
    return QStringLiteral("Best repetition %1 ms, %2 ns per call, spread of the %3 repetitions %4 %")
        .arg(Locale.toString(Statistics.BestMilliseconds, 'f', 3),
             Locale.toString(Statistics.NanosecondsPerCall, 'f', 2),
             Locale.toString(qsizetype(Statistics.RepetitionMilliseconds.size())),
             Locale.toString(Statistics.SpreadPercent, 'f', 1));
}

QString FloorMeaningText(const TBenchmarkRun &Run, const QLocale &Locale)
{
    if (Run.Frequency <= 0 || Run.FloorTicks <= 0)
        return {};
    // 250000 ticks at 10000000 per second are 0.025 s, shown as 25.000 ms.
    const double Seconds = double(Run.FloorTicks) / double(Run.Frequency);
    QString Text = QStringLiteral("Floor %1 ms, %2 ns per call")
                       .arg(Locale.toString(Seconds * 1e3, 'f', 3),
                            Locale.toString(Seconds * 1e9 / double(CallsPerRepetition), 'f', 2));
    if (Run.CyclesPerCall > 0)
        Text += QStringLiteral(", %1 core clocks per call").arg(Locale.toString(Run.CyclesPerCall, 'f', 1));
    if (Run.ClockBestHz > 0)
        Text += QStringLiteral("; the core clock ran at %1 GHz, at its lowest %2 % of that")
                    .arg(Locale.toString(Run.ClockBestHz / 1e9, 'f', 2),
                         Locale.toString(Run.ClockLowestShare() * 100, 'f', 1));
    return Text;
}

TTerminalProgress::TTerminalProgress(int Descriptor) : Fd(Descriptor), Active(IsTerminal(Descriptor))
{
}

TTerminalProgress::~TTerminalProgress()
{
    Erase();
}

void TTerminalProgress::Show(const QString &Line)
{
    if (!Active)
        return;
    // one column short of the width, so the cursor never wraps to a line
    // that the carriage return could not reach again
    const int Columns = TerminalColumns(Fd);
    // A width of 1 or less counts as 80, since a negative count would make left() return the whole
    // line.
    const int Width = (Columns > 1 ? Columns : 80) - 1;
    // The closing escape sequence clears what a longer previous line left to the right.
    const QByteArray Bytes = "\r" + Line.left(Width).toLocal8Bit() + "\x1b[K";
    Shown = WriteAll(Fd, Bytes.constData(), int(Bytes.size()));
}

void TTerminalProgress::Erase()
{
    if (!Active || !Shown)
        return;
    static const char Clear[] = "\r\x1b[K";
    // The size less one leaves out the terminating zero byte.
    WriteAll(Fd, Clear, int(sizeof Clear - 1));
    Shown = false;
}
