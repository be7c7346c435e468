#pragma once
// The window as every window test starts it: a fresh form, with the error
// report and the error trap's box recorded instead of shown, so that a test
// reads what a user would have seen.
#include "MainUnit.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <memory>

class TWindowFixture {
protected:
    std::unique_ptr<TMainForm> Form;
    QStringList Errors;
    QList<int32_t> FailureBoxes;

    // CommandLine: what the program was started with.
    void CreateForm(const TRunOptions &CommandLine = {})
    {
        Errors.clear();
        FailureBoxes.clear();
        TMainForm::ErrorReport = [this](const QString &Message) { Errors.append(Message); };
        TMainForm::ValidationFailureReport = [this](int32_t Check, const TCheckFailure &) { FailureBoxes.append(Check); };
        Form = std::make_unique<TMainForm>(CommandLine);
    }
    void DestroyForm() { Form.reset(); }
};
