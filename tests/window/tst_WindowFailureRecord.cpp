// What the window tells of a failed validation: the validation text gives
// the candidate's own reason, never an earlier candidate's; its tool tip
// the whole record, which names a call that repeats the failure by hand; a
// text too long for the edit is whole in the tool tip; and the failure box
// adds the record under "ValidateFunction: N".
#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "FailingCheckRows.h"
#include "MainUnit.h"
#include "NamedCall.h"
#include "TrivialCandidates.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString RegisterText = QStringLiteral("EBX, EDI or ESI register not preserved");

} // namespace

class WindowFailureRecordTest : public QObject, public TWindowFixture {
    Q_OBJECT

    // The program's own failure box, before the fixture records boxes instead.
    std::function<void(int32_t, const TCheckFailure &)> ProgramBox;

private slots:
    void initTestCase() { ProgramBox = TMainForm::ValidationFailureReport; }
    void init() { CreateForm(); }
    void cleanup()
    {
        DestroyForm();
        CurrentCandidate = TarveskReference;
    }

    void toolTipRepeatsTheFailure_data() { AddFailingCheckRows(); }

    void toolTipRepeatsTheFailure()
    {
        QFETCH(TCandidateFunction, candidate);
        QFETCH(int32_t, failingCheck);
        const TCandidateFunction Candidate = candidate;
        const int32_t Check = failingCheck;
        CurrentCandidate = Candidate;
        Form->ValidateButtonClick();
        QVERIFY(Session->Report().Lines().last().endsWith(QStringLiteral("\tFailed")));
        const QString Tip = Control<QLineEdit>("ValidationEdit")->toolTip();
        QVERIFY2(Tip.startsWith(QStringLiteral("check %1 (").arg(Check)), qPrintable(Tip));
        const TNamedCall Call = ReadNamedCall(Tip);
        const QString NotRepeated = RepeatNamedCall(Call, Candidate);
        QVERIFY2(NotRepeated.isEmpty(), qPrintable(Tip + QStringLiteral(" -- ") + NotRepeated));
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(),
                 Check == RegisterCheck ? RegisterText
                                        : QStringLiteral("Check %1: %2 <> %3").arg(Check).arg(Call.Returned).arg(Call.Expected));
    }

    // Regression: after a candidate failed check 15 with "EMMS is missing",
    // the next one, failing check 3, still showed "EMMS is missing".
    void reasonIsTheCurrentCandidates()
    {
        CurrentCandidate = LeavesMmxState;
        Form->ValidateButtonClick();
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("EMMS is missing"));
        QVERIFY(Control<QLineEdit>("ValidationEdit")->toolTip().contains(QStringLiteral("EMMS is missing: ")));

        CurrentCandidate = AlwaysZero;
        Form->ValidateButtonClick();
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Check 3: 0 <> 1"));
        const QString Tip = Control<QLineEdit>("ValidationEdit")->toolTip();
        QVERIFY2(Tip.startsWith(QStringLiteral("check 3 (")) && !Tip.contains(QStringLiteral("EMMS")), qPrintable(Tip));

        CurrentCandidate = TarveskReference;
        Form->ValidateButtonClick();
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Passed register test"));
        QVERIFY(!Control<QLineEdit>("ValidationEdit")->toolTip().contains(QStringLiteral("check 3")));
    }

    void textThatDoesNotFitIsInTheToolTip()
    {
        // the checks' host is the window's session while a suite runs
        const QString Long = QStringLiteral("far more than the narrow validation edit can show at once");
        Session->SetValidationText(Long);
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), Long);
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->toolTip(), Long);
        Session->SetValidationText(QStringLiteral("1 <> 2"));
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->toolTip(), QString());
    }

    void failureBoxAddsTheRecord()
    {
        TMainForm::ValidationFailureReport = ProgramBox;
        Control<QCheckBox>("ErrorTrapOnCheckBox")->setChecked(true);
        QStringList Seen;
        QTimer Closer;
        connect(&Closer, &QTimer::timeout, this, [&Seen] {
            if (auto *Box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                Seen << Box->windowTitle() << Box->text() << Box->informativeText();
                Box->button(QMessageBox::Ok)->click();
            }
        });
        Closer.start(20);
        CurrentCandidate = AlwaysZero;
        Form->ValidateButtonClick();
        Closer.stop();
        const QString Tip = Control<QLineEdit>("ValidationEdit")->toolTip();
        QVERIFY(Tip.startsWith(QStringLiteral("check 3 (")));
        QCOMPARE(Seen, (QStringList{QStringLiteral("Validation Failure"), QStringLiteral("ValidateFunction: 3"), Tip}));
    }
};

QTEST_MAIN(WindowFailureRecordTest)
#include "tst_WindowFailureRecord.moc"
