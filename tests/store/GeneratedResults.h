#pragma once
// Result files of a lab of machines, made up but shaped like Benchmark
// All's: 18 implementations in four copies each, figures that differ by
// implementation, copy and a little noise, one block per run.  Run r of
// machine m is dated r hours after the first run plus m minutes, so that
// every block has its own date and the order by date is known.
#include <QByteArray>
#include <QString>

constexpr int GeneratedImplementations = 18;

QByteArray GeneratedBlock(int Machine, int Run);
// Runs First .. First + Count - 1 of one machine, oldest first; the
// reason when the file cannot be written, else empty.
QString WriteGeneratedFile(const QString &FileName, int Machine, int First, int Count);
