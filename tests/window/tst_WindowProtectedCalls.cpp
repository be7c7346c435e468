// Candidates that break the register convention, never return, fault or
// answer wrongly, run through the real Validate and Benchmark commands:
// each gets its line and the texts and boxes of the register check, the
// time limit or the failing check, and the tool is whole afterwards, so the
// next candidate validates normally.  Each row is a CTest entry of its own.
#include "CandidateFixtures.h"
#include "CandidateSelection.h"
#include "Colors.h"
#include "FaultGuard.h"
#include "MainUnit.h"
#include "TrivialCandidates.h"
#include "WindowFixture.h"
#include "X87State.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include <signal.h>

#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(TCandidateFunction)

namespace {

// Wrong on three texts of check 17 (the code 0 missed where the rest is
// 3, 4, 5, 6, 7, 8 and the last code anything); the failed check ends the
// suite.
int32_t TARVESK_CALL WrongOnThreeTextsOfCheck17(uint8_t Character, const char *Text, int32_t Count, int32_t Start)
{
    const int32_t Length = Text == nullptr ? 0 : reinterpret_cast<const int32_t *>(Text)[-1];
    if (Length == 8 && Character == 0 && Count == 1 && Start == 1 && Text[0] == 0
        && std::memcmp(Text + 1, "\x03\x04\x05\x06\x07\x08", 6) == 0)
        return 0;
    return TarveskReference(Character, Text, Count, Start);
}

const QString RegisterText = QStringLiteral("EBX, EDI or ESI register not preserved");

} // namespace

class WindowProtectedCallsTest : public QObject, public TWindowFixture {
    Q_OBJECT


    QString LineOf(TCandidateFunction Candidate, const QString &Result)
    {
        return QStringLiteral("Tarvesk_Tib_Pas_1_a\t") + AlignmentDigit(Candidate) + QLatin1Char('\t') + Result;
    }

private slots:
    void init()
    {
        CreateForm();
        Control<QCheckBox>("ErrorTrapOnCheckBox")->setChecked(true);
    }
    void cleanup()
    {
        DestroyForm();
        qunsetenv("TARVESKBV_TIME_LIMIT");
    }

    void misbehavingCandidate_data()
    {
        QTest::addColumn<TCandidateFunction>("Candidate");
        QTest::addColumn<QByteArray>("TimeLimit");   // empty: the program's own
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QColor>("Color");
        QTest::addColumn<QList<int32_t>>("Boxes");
        QTest::addColumn<bool>("BenchmarkFails");
        const QList<int32_t> Register{15};
        QTest::newRow("changes EBX") << TCandidateFunction(ChangesEbx) << QByteArray() << RegisterText
                                     << clRed << Register << false;
        QTest::newRow("changes ESI") << TCandidateFunction(ChangesEsi) << QByteArray() << RegisterText
                                     << clRed << Register << false;
        QTest::newRow("changes EDI") << TCandidateFunction(ChangesEdi) << QByteArray() << RegisterText
                                     << clRed << Register << false;
        QTest::newRow("changes EBX and leaves MMX state")
            << TCandidateFunction(ChangesEbxAndLeavesMmxState) << QByteArray()
            << QStringLiteral("EMMS is missing") << clRed << QList<int32_t>{15, 15} << false;
        // check 8 asks for the 9th occurrence; so does the benchmark's first pass
        QTest::newRow("never returns") << TCandidateFunction(LoopsForeverOnCountNine) << QByteArray("0.5")
                                       << QStringLiteral("Check 8 did not finish within 0.5 s") << clRed
                                       << QList<int32_t>{8} << true;
        QTest::newRow("reads a null text")
            << TCandidateFunction(ReadsFirstByteOfNullText) << QByteArray()
            << QString::asprintf("Check 1: Access violation at address %08X. Read of address 00000000",
                                 unsigned(reinterpret_cast<uintptr_t>(ReadsFirstByteOfNullText)))
            << clBlue << QList<int32_t>{} << false;
        QTest::newRow("wrong result") << TCandidateFunction(AlwaysZero) << QByteArray()
                                      << QStringLiteral("Check 3: 0 <> 1") << clRed << QList<int32_t>{3} << false;
    }

    void misbehavingCandidate()
    {
        QFETCH(TCandidateFunction, Candidate);
        QFETCH(QByteArray, TimeLimit);
        QFETCH(QString, Text);
        QFETCH(QColor, Color);
        QFETCH(QList<int32_t>, Boxes);
        QFETCH(bool, BenchmarkFails);
        if (!TimeLimit.isEmpty())
            qputenv("TARVESKBV_TIME_LIMIT", TimeLimit);

        CurrentCandidate = Candidate;
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(Candidate, "Failed")});
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), Text);
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("ValidationEdit")), Color);
        QCOMPARE(FailureBoxes, Boxes);
        QCOMPARE(Control<QPushButton>("ValidateButton")->text(), QStringLiteral("Validate"));

        // a report of validation lines would make the ordering fail
        Form->ClearButtonClick();
        Control<QLineEdit>("RuntimeEdit")->setText(QStringLiteral("keep"));
        Form->BenchmarkButtonClick();
        const QString Figure = Control<QLineEdit>("RuntimeEdit")->text();
        if (BenchmarkFails) {
            QCOMPARE(Figure, QStringLiteral("keep"));
            QCOMPARE(Session->Report().Lines(), QStringList{LineOf(Candidate, "Failed\t9999")});
        } else {
            // the registers it changed were the kernel's loop state
            QCOMPARE(Session->Report().Lines(), QStringList{LineOf(Candidate, Figure)});
            QVERIFY(Figure.toInt() > 0);
        }
        QCOMPARE(Control<QPushButton>("BenchmarkButton")->text(), QStringLiteral("Benchmark"));
        QVERIFY2(Errors.isEmpty(), qPrintable(Errors.join('\n')));

        // The tool is whole: nothing is left blocked or armed, and the next
        // candidate, under the program's own limit, passes every check.
        qunsetenv("TARVESKBV_TIME_LIMIT");
        QCOMPARE(CandidateRunning, 0);
        sigset_t Blocked;
        QCOMPARE(pthread_sigmask(SIG_BLOCK, nullptr, &Blocked), 0);
        QVERIFY(!sigismember(&Blocked, SIGRTMIN));
        QVERIFY(!sigismember(&Blocked, SIGSEGV));
        FailureBoxes.clear();
        CurrentCandidate = TarveskReference;
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines().last(), LineOf(TarveskReference, "Passed"));
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Passed register test"));
        QCOMPARE(TMainForm::EditColor(Control<QLineEdit>("ValidationEdit")), clGreen);
        QVERIFY(FailureBoxes.isEmpty());
        const TX87State State = ReadX87State();
        QCOMPARE(State.Control, uint16_t(0x037F));
        QCOMPARE(State.Tag, uint16_t(0xFFFF));
    }

    void loadedEntriesInTheCatalogue()
    {
        // Entries brought in follow the 72 built-ins, scroll, and are
        // selected and validated like them.
        QVERIFY(AddCatalogueEntry(QStringLiteral("Tarvesk_Mine"), TarveskReference));
        QCOMPARE(AddCatalogueEntry(QStringLiteral("Tarvesk_Tib_Pas_1_a"), TarveskReference).Failure(),
                 QStringLiteral("Tarvesk_Tib_Pas_1_a is already in the catalogue"));
        CreateForm();
        QCOMPARE(CatalogueItems().size(), CatalogueSize + 1);
        QRadioButton *Mine = CatalogueItems().last();
        QCOMPARE(Mine->text(), QStringLiteral("Tarvesk_Mine"));
        QVERIFY(Control<QGroupBox>("FunctionSelectionRadioGroup")->isAncestorOf(Mine));
        QVERIFY(Control<QGroupBox>("FunctionSelectionRadioGroup")->findChild<QScrollArea *>() != nullptr);
        QTest::mouseClick(Mine, Qt::LeftButton);
        QCOMPARE(Form->ItemIndex(), CatalogueSize);
        QVERIFY(CurrentCandidate == TCandidateFunction(TarveskReference));
        Form->ValidateButtonClick();
        QCOMPARE(Session->Report().Lines(), QStringList{QStringLiteral("Tarvesk_Mine\t") + AlignmentDigit(TarveskReference)
                                                  + QStringLiteral("\tPassed")});
    }

    void errorTrapBoxDoesNotCountAgainstTheLimit()
    {
        // The three boxes of check 17 stay open longer than the limit in
        // all; the time the user takes to close them is not the candidate's.
        qputenv("TARVESKBV_TIME_LIMIT", "1");
        TMainForm::ValidationFailureReport = [this](int32_t Check, const TCheckFailure &) {
            FailureBoxes.append(Check);
            QTest::qWait(500);
        };
        CurrentCandidate = WrongOnThreeTextsOfCheck17;
        Form->ValidateButtonClick();
        QCOMPARE(FailureBoxes, (QList<int32_t>{17, 17, 17}));
        QCOMPARE(Control<QLineEdit>("ValidationEdit")->text(), QStringLiteral("Check 17: 0 <> 1"));
        QCOMPARE(Session->Report().Lines(), QStringList{LineOf(WrongOnThreeTextsOfCheck17, "Failed")});
    }
};

QTEST_MAIN(WindowProtectedCallsTest)
#include "tst_WindowProtectedCalls.moc"
