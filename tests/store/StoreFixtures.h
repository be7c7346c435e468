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

// A JSON file of one run of Tarvesk_WEV_PAS_a as the program writes it,
// with the machine's name and fingerprint in tarvesk_machine.
inline QByteArray MachineJson(const QString &Name, const QString &Fingerprint, const QString &Date, int Figure)
{
    return QString::fromUtf8(
        R"json({"context": {"date": "%1", "tarvesk_processor": "Lab CPU, 3000.0 MHz", "tarvesk_os": "Linux (6.1.0)",
             "tarvesk_figure": "runtime", "tarvesk_machine": {"name": "%2", "fingerprint": "%3"}},
            "benchmarks": [{"name": "Tarvesk_WEV_PAS_a", "run_name": "Tarvesk_WEV_PAS_a", "run_type": "aggregate",
             "aggregate_name": "min", "real_time": %4, "time_unit": "ms", "tarvesk_alignment": "4"}]})json")
        .arg(Date, Name, Fingerprint)
        .arg(Figure * 2)
        .toUtf8();
}
