// The alignment digits as a user sees them: select each copy of an
// implementation, click Validate, and read the digit off the report line.
#include "MainUnit.h"
#include "WindowFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

// Each data row gives the catalogue index where four consecutive entries begin and the digits
// expected of them. The test validates the four with mouse clicks on a shown window. It then joins
// the middle fields of the report lines, which must stand in click order, into one string.
class WindowValidateCopiesTest : public QObject, public TWindowFixture {
    Q_OBJECT

private slots:
    void digitsOfTheCopies_data()
    {
        QTest::addColumn<int>("FirstEntry");
        QTest::addColumn<QString>("Digits");
        QTest::newRow("Tarvesk_WEV_IA32_1") << 56 << "8888";
        QTest::newRow("Tarvesk_WEV_IA32") << 36 << "C048";
        QTest::newRow("Tarvesk_WEV_PAS") << 32 << "8440";
    }

    void digitsOfTheCopies()
    {
        QFETCH(int, FirstEntry);
        QFETCH(QString, Digits);
        CreateForm();
        TMainForm &Form = *this->Form;
        Form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form));
        for (int Copy = 0; Copy < 4; ++Copy) {
            QRadioButton *Item = CatalogueItems()[FirstEntry + Copy];
            // Aims near the left edge, at the indicator, since a radio button ignores clicks
            // beyond its indicator and label.
            QTest::mouseClick(Item, Qt::LeftButton, {}, QPoint(6, Item->height() / 2));
            QTest::mouseClick(Control<QPushButton>("ValidateButton"), Qt::LeftButton);
        }
        const QStringList Lines = Session->Report().Lines();
        // Ends the test on a wrong count, so the indexing below stays in range.
        QCOMPARE(Lines.size(), 4);
        QString Seen;
        for (int Copy = 0; Copy < 4; ++Copy) {
            const QStringList Fields = Lines[Copy].split(QLatin1Char('\t'));
            QCOMPARE(Fields.size(), 3);
            QCOMPARE(Fields[0], CatalogueItems()[FirstEntry + Copy]->text());
            QCOMPARE(Fields[2], QStringLiteral("Passed"));
            // For first entry 36, entries 36 to 39 must add C, 0, 4 and 8 in turn.
            Seen += Fields[1];
        }
        QCOMPARE(Seen, Digits);
        QVERIFY(Errors.isEmpty());
    }
};

QTEST_MAIN(WindowValidateCopiesTest)
#include "tst_WindowValidateCopies.moc"
