#pragma once
// Histories of one implementation's figure on one machine, made from real
// figures plus noise, for the change-point tests and their benchmark: the
// real figure of one run times a log-normal noise per run, with a step
// where asked, rounded to whole numbers as the result files hold them.
#include <QList>
#include <QString>

#include <random>

struct THistoryShape {
    double Figure = 400;       // the level before any step
    double Noise = 0.003;      // relative standard deviation per run
    qsizetype Runs = 60;
    qsizetype StepAt = -1;     // the first run after the step, -1 for none
    double Step = 0;           // relative: 0.01 for 1 % slower
};

QList<double> SyntheticHistory(const THistoryShape &Shape, std::mt19937 &Random);

// The best figure of each implementation in a real Benchmark All block of
// this project's build machine (fixtures/Tarvesk_1.3.1_Benchmark_Real.txt),
// in the order of the block.
QList<double> RealFigures();
// The block's file.
QString RealBlockFile();
