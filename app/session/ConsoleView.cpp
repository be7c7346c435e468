#include "ConsoleView.h"

#include <cstdio>

TConsoleView::TConsoleView(TReport &Report, const TRunSettings &RunSettings) : Settings(RunSettings)
{
    Echo = QObject::connect(&Report, &TReport::LineAppended, [this](const QString &Line) {
        if (!Settings.EchoToStandardOutput)
            return;
        // flushed at once: whoever reads the pipe sees each candidate as it ends
        const QByteArray Bytes = Line.toUtf8() + '\n';
        std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout);
        std::fflush(stdout);
    });
}

TConsoleView::~TConsoleView()
{
    QObject::disconnect(Echo);
}

void TConsoleView::ProgressShown(const TRunProgress &Progress)
{
    Terminal.Show(TerminalProgressText(Progress));
}

void TConsoleView::RunEnded()
{
    Terminal.Erase();
}

void TConsoleView::WarningsShown(const QStringList &Warnings)
{
    for (const QString &Warning : Warnings)
        std::fprintf(stderr, "TarveskBV: warning: %s\n", qPrintable(Warning));
    std::fflush(stderr);
}

void TConsoleView::DeepFailureShown(const QString &Report)
{
    // after the candidate's report line, which went to standard output
    Terminal.Erase();
    std::fputs(qPrintable(Report), stderr);
    std::fflush(stderr);
}
