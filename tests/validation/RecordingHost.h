#pragma once
// A validation host that records what the checks show: every text, every
// colour and every failure box, in order.
#include "ValidationChecks.h"

#include <QColor>
#include <QList>
#include <QStringList>

struct TRecordingHost : TValidationHost {
    bool ErrorTrapTicked = true;
    QStringList Texts;
    QList<QColor> Colors;
    QList<int32_t> Boxes;

    void SetValidationText(const QString &Text) override { Texts.append(Text); }
    void SetValidationColor(const QColor &Color) override { Colors.append(Color); }
    bool ErrorTrapOn() const override { return ErrorTrapTicked; }
    void ShowValidationFailure(int32_t CheckNumber) override { Boxes.append(CheckNumber); }
};
