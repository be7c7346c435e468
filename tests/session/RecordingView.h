/*
 * Stands in for a window in session tests. Each override files what the session reports either in
 * the ordered Events list or in a field, and a test compares them after the command. Fields
 * outlive a command, so a test that needs a clean start assigns a fresh object.
 */
#pragma once
// A session view that records what the commands show, in order, as short
// texts ("started Validate", "state Failed", "box 3", ...), and the values
// a window would put into its edits.
#include "SessionView.h"

#include <QList>
#include <QStringList>

class TRecordingView : public TSessionView {
public:
    QStringList Events;
    QList<int32_t> Boxes;
    QStringList Warnings;
    TValidationState State = TValidationState::Running;
    QString ValidationText;
    // Minus one means nothing was shown, which keeps a shown 0 apart: a candidate returning zero
    // leaves Retained at 0.
    int32_t Figure = -1, Retained = -1;
    TMeasurementSpread Spread;
    TAlignmentSpread AlignSpread;
    int Progress = 0;

    static QString CommandName(TCommand Command)
    {
        // The enum value is the index, so the order here must follow TCommand.
        static const char *const Names[] = {"Validate", "Validate All", "Benchmark", "Benchmark All",
                                            "Bench Test", "Spread Test"};
        return QString::fromLatin1(Names[int(Command)]);
    }

    void CommandStarted(TCommand Command) override { Events << QStringLiteral("started ") + CommandName(Command); }
    void CommandEnded(TCommand Command) override { Events << QStringLiteral("ended ") + CommandName(Command); }
    void EntrySelected(int Index) override { Events << QStringLiteral("selected %1").arg(Index); }
    void ValidationTextShown(const QString &Text) override { ValidationText = Text; }
    void ValidationStateShown(TValidationState Shown) override
    {
        State = Shown;
        // Indexed by the enum value, so the order must match TValidationState.
        static const char *const Names[] = {"Running", "Passed", "Failed"};
        Events << QStringLiteral("state ") + QLatin1String(Names[int(Shown)]);
    }
    // Appended rather than overwritten, so a second box would show up in a comparison.
    void ValidationFailureShown(int32_t CheckNumber, const TCheckFailure &) override { Boxes << CheckNumber; }
    void RuntimeShown(int32_t Shown, const QString &) override { Figure = Shown; }
    void RetainedResultShown(int32_t Result) override { Retained = Result; }
    void MeasurementSpreadShown(const TMeasurementSpread &Shown) override { Spread = Shown; }
    void AlignmentSpreadShown(const TAlignmentSpread &Shown) override { AlignSpread = Shown; }
    // Counts the calls and ignores their content: a sweep of two entries gives 2.
    void ProgressShown(const TRunProgress &) override { ++Progress; }
    void WarningsShown(const QStringList &Shown) override { Warnings = Shown; }
};
