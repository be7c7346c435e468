#include "ConsoleView.h"

#include <cstdio>

TConsoleView::TConsoleView(TReport &Report, const TRunSettings &RunSettings) : Settings(RunSettings)
{
    Echo = QObject::connect(&Report, &TReport::LineAppended, [this](const QString &Line) {
        if (!Settings.EchoToStandardOutput)
            return;
        // Standard output and standard error are often the same terminal:
        // the line must not be glued to the progress line before it.  The
        // next candidate's progress shows it again.
        Terminal.Erase();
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

void TConsoleView::writeError(const QString &Line)
{
    // the progress line comes back with the next candidate
    Terminal.Erase();
    const QByteArray Bytes = Line.toUtf8() + '\n';
    std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stderr);
    std::fflush(stderr);
}

void TConsoleView::ValidationFailed(const QString &Name, const TCheckFailure &Failure)
{
    writeError(Name + QStringLiteral(": ") + CheckFailureLine(Failure));
    if (!Failure.Replay.isEmpty())
        writeError(QStringLiteral("    replay: ") + Failure.Replay);
}

void TConsoleView::BenchmarkFailed(const QString &Name, const QString &Reason)
{
    writeError(Name + QStringLiteral(": benchmark: ") + Reason);
}

void TConsoleView::WarningsShown(const QStringList &Warnings)
{
    // each warning once: the list is shown anew whenever something is added
    Terminal.Erase();
    for (const QString &Warning : Warnings) {
        if (Printed.contains(Warning))
            continue;
        Printed.append(Warning);
        std::fprintf(stderr, "TarveskBV: warning: %s\n", qPrintable(Warning));
    }
    std::fflush(stderr);
}

void TConsoleView::DeepFailureShown(const QString &Report)
{
    // after the candidate's report line, which went to standard output
    Terminal.Erase();
    std::fputs(qPrintable(Report), stderr);
    std::fflush(stderr);
}
