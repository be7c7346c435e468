#pragma once
// The window as every window test starts it: a fresh session and form as
// the program makes them (SettingsOf the command line), with the error
// report and the error trap's box recorded instead of shown, so that a test
// reads what a user would have seen.
#include "ChartForm.h"
#include "MainUnit.h"
#include "RunSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QStringList>

#include <cstdint>
#include <memory>

class TWindowFixture {
protected:
    // The program's session, of which the form is a view; made before the
    // form and ended after it.
    std::unique_ptr<TSession> Session;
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
        Form.reset();
        Session = std::make_unique<TSession>();
        Session->Settings() = SettingsOf(CommandLine);
        Form = std::make_unique<TMainForm>(*Session, CommandLine);
    }
    void DestroyForm()
    {
        Form.reset();
        Session.reset();
    }

    // The form's controls as a user reaches them: by their design names,
    // the catalogue's items by their index, the chart window once opened.
    template <typename TControl>
    TControl *Control(const char *Name) const
    {
        auto *Found = Form->findChild<TControl *>(QLatin1String(Name));
        if (Found == nullptr)
            qFatal("the form has no %s", Name);
        return Found;
    }
    QList<QRadioButton *> CatalogueItems() const
    {
        QList<QRadioButton *> Items;
        const QButtonGroup *Group = Form->findChild<QButtonGroup *>();
        for (int Index = 0; Group != nullptr && Group->button(Index) != nullptr; ++Index)
            Items.append(qobject_cast<QRadioButton *>(Group->button(Index)));
        return Items;
    }
    TChartForm *Chart() const { return Form->findChild<TChartForm *>(); }
};
