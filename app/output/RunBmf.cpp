#include "RunBmf.h"

#include "RunStatistics.h"

#include <QJsonDocument>

#include <algorithm>

namespace {

// One measure of Bencher's Metric Format from the values of the
// repetitions: the least is the value, as the best repetition makes the
// figure, and their range goes beside it where there are several.
QJsonObject Metric(const std::vector<double> &Values)
{
    const auto [Least, Most] = std::minmax_element(Values.begin(), Values.end());
    QJsonObject Object{{QStringLiteral("value"), *Least}};
    if (Values.size() > 1) {
        Object.insert(QStringLiteral("lower_value"), *Least);
        Object.insert(QStringLiteral("upper_value"), *Most);
    }
    return Object;
}

} // namespace

QByteArray BenchmarkBmf(const QList<TCandidateOutcome> &Outcomes, const TBenchmarkScale &Scale)
{
    QJsonObject Root;
    for (const TCandidateOutcome &Outcome : Outcomes) {
        if (Outcome.BenchmarkFailed())
            continue;
        // the figures as the report line gives them, in the kernel's own
        // rounding
        const TBenchmarkRun &Run = *Outcome.Benchmark;
        std::vector<double> Figures;
        for (int64_t Count : Run.RepetitionTicks)
            Figures.push_back(RuntimeFigure(Count, Scale.Frequency));
        QJsonObject Measures{{QStringLiteral("runtime_figure"), Metric(Figures)}};
        if (Run.FloorTicks > 0)
            Measures.insert(QStringLiteral("floor_figure"),
                            Metric({double(RuntimeFigure(Run.FloorTicks, Scale.Frequency))}));
        const TRunStatistics Statistics =
            StatisticsOfRun(Run.RepetitionTicks, Run.FloorTicks, Scale.Frequency, Scale.CallsPerRepetition);
        if (!Statistics.RepetitionNanosecondsPerCall.empty())
            Measures.insert(QStringLiteral("ns_per_call"), Metric(Statistics.RepetitionNanosecondsPerCall));
        Root.insert(Outcome.Name, Measures);
    }
    return QJsonDocument(Root).toJson(QJsonDocument::Indented);
}

QByteArray RunBmf(const TRunRecord &Record)
{
    return BenchmarkBmf(Record.Outcomes, Record.Scale);
}
