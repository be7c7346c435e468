// The processor clock, measured once against the performance counter, and
// the time-stamp counter it is measured with.
#include "SystemInfoUnit.h"

#include "OsError.h"
#include "PerformanceCounter.h"

#include <x86intrin.h>

#include <cerrno>

namespace {

double MeasuredClockHz = 0;
bool ClockMeasured = false;

int64_t ReadClockCounter()
{
    int64_t Count;
    errno = 0;
    if (!QueryPerformanceCounter(&Count))
        RaiseLastOsError();
    return Count;
}

int64_t ReadClockCounterFrequency()
{
    int64_t Frequency;
    errno = 0;
    if (!QueryPerformanceFrequency(&Frequency))
        RaiseLastOsError();
    // A counter without a rate cannot time anything; treat it as the
    // failure it is rather than divide by its zero.
    if (Frequency <= 0)
        RaiseOsError(0);
    return Frequency;
}

} // namespace

uint64_t ReadTimeStampCounter()
{
    return __rdtsc();
}

double ProcessorClockHz()
{
    if (ClockMeasured)
        return MeasuredClockHz;

    const int64_t Frequency = ReadClockCounterFrequency();

    // Half a second of spinning first, so that a processor that lowers its
    // clock when idle is at full speed when the measurement starts.
    const int64_t WarmedUp = ReadClockCounter() + Frequency / 2;
    while (ReadClockCounter() < WarmedUp) {
    }

    const int64_t Start = ReadClockCounter();
    const uint64_t StartTicks = ReadTimeStampCounter();
    const int64_t Target = Start + Frequency / 4;
    int64_t End;
    do
        End = ReadClockCounter();
    while (End < Target);
    const uint64_t EndTicks = ReadTimeStampCounter();

    const auto Ticks = int64_t(EndTicks - StartTicks);
    int64_t Product;
    // Only a thread held off the processor for seconds overflows the
    // product; the rate is then worked out in floating point throughout.
    const double Scaled = __builtin_mul_overflow(Ticks, Frequency, &Product) ? double(Ticks) * double(Frequency)
                                                                             : double(Product);
    MeasuredClockHz = Scaled / double(End - Start);
    ClockMeasured = true;
    return MeasuredClockHz;
}
