#pragma once
// The result files the store's tests read: the two machines of
// tests/results/fixtures and two files of odd texts and loaded routines, in
// the order of their dates, so that the files' own order is the store's.
#include "ResultData.h"

#include <QStringList>

inline const QStringList DatedFixtures{
    QStringLiteral(RESULTS_FIXTURES "/Tarvesk_1.3.1_Validation_Northwood.txt"),
    QStringLiteral(RESULTS_FIXTURES "/Tarvesk_1.3.1_Benchmark_Northwood.txt"),
    QStringLiteral(RESULTS_FIXTURES "/Tarvesk_1.3.1_Validation_Blended_SSE2_AMD_F25_M1.json"),
    QStringLiteral(RESULTS_FIXTURES "/Tarvesk_1.3.1_Benchmark_Blended_SSE2_AMD_F25_M1.json"),
    QStringLiteral(STORE_FIXTURES "/Tarvesk_1.3.1_Benchmark_Loaded.json"),
    QStringLiteral(STORE_FIXTURES "/Tarvesk_1.3.1_Benchmark_Odd_Tag.txt")};

inline QList<TResultBlock> ReadFixtures(const QStringList &Files = DatedFixtures)
{
    QList<TResultBlock> Blocks;
    for (const QString &File : Files)
        Blocks += ReadResultFile(File).Blocks;
    return Blocks;
}
