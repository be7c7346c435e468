#pragma once
// A validation host that records what the checks show: every text, every
// state and every failure box, in order.
#include "ValidationChecks.h"

#include <QList>
#include <QStringList>

struct TRecordingHost : TValidationHost {
    bool ErrorTrapTicked = true;
    QStringList Texts;
    QList<TValidationState> States;
    QList<int32_t> Boxes;
    QList<TCheckFailure> BoxFailures;

    void SetValidationText(const QString &Text) override { Texts.append(Text); }
    void SetValidationState(TValidationState State) override { States.append(State); }
    bool ErrorTrapOn() const override { return ErrorTrapTicked; }
    void ShowValidationFailure(int32_t CheckNumber, const TCheckFailure &Failure) override
    {
        Boxes.append(CheckNumber);
        BoxFailures.append(Failure);
    }
};
