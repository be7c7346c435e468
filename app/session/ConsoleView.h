#pragma once
// The unattended run's view: every report line on standard output as soon
// as it is added, and the progress (when standard error is a terminal) and
// the warnings on standard error.  The progress line is erased before
// anything else is written, so that nothing is glued to it when both
// streams go to one terminal.
#include "Progress.h"
#include "Report.h"
#include "RunSettings.h"
#include "SessionView.h"

#include <QMetaObject>

class TConsoleView : public TSessionView {
public:
    TConsoleView(TReport &Report, const TRunSettings &Settings);
    ~TConsoleView() override;
    TConsoleView(const TConsoleView &) = delete;
    TConsoleView &operator=(const TConsoleView &) = delete;

    void ProgressShown(const TRunProgress &Progress) override;
    void RunEnded() override;
    void WarningsShown(const QStringList &Warnings) override;
    // One line on standard error per failed candidate, its name first.
    void ValidationFailed(const QString &Name, const TCheckFailure &Failure) override;
    void BenchmarkFailed(const QString &Name, const QString &Reason) override;
    void DeepFailureShown(const QString &Report) override;

private:
    void writeError(const QString &Line);

    const TRunSettings &Settings;
    TTerminalProgress Terminal{2};
    QMetaObject::Connection Echo;
    QStringList Printed;
};
