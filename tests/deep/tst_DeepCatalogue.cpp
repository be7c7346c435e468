// Every built-in entry passes the deep validation: the 72 read the
// terminator and at most the two bytes after it, keep the convention and
// compute the contract over every search.  One program, run once per
// implementation (its four copies):  tst_DeepCatalogue -implementation
// Tarvesk_WEV_PAS_2.  The random comparison gets a short budget here; the
// fixed searches are what every copy must get through.
#include "DeepReport.h"
#include "DeepValidation.h"

#include "Catalogue.h"
#include "ImplementationArgument.h"

#include <QTest>

#include <string>

namespace {

constexpr double RandomSeconds = 0.5;

} // namespace

class DeepCatalogueTest : public QObject {
    Q_OBJECT

public:
    explicit DeepCatalogueTest(const QString &Implementation) : Implementation(Implementation) {}

private slots:
    void copiesPass_data()
    {
        QTest::addColumn<int>("Entry");
        for (int Entry = 0; Entry < CatalogueSize; ++Entry) {
            const QString Name = QString::fromLatin1(Catalogue[Entry].Name);
            if (Implementation.isEmpty() || Name.chopped(2) == Implementation)
                QTest::newRow(Catalogue[Entry].Name) << Entry;
        }
    }

    void copiesPass()
    {
        QFETCH(int, Entry);
        TDeepSettings Settings;
        Settings.Seed = 20240601 + uint64_t(Entry);
        Settings.RandomSeconds = RandomSeconds;
        const TDeepResult Result = RunDeepValidation(Catalogue[Entry].Entry, Settings);
        const std::string Report = Result.Failure
            ? FormatDeepFailure({"TarveskBV", "", Catalogue[Entry].Name}, *Result.Failure)
            : std::string();
        QVERIFY2(Result.Passed, Report.c_str());
        QVERIFY(Result.RandomCases > 0);
    }

private:
    QString Implementation;
};

int main(int argc, char **argv)
{
    return RunForImplementation<DeepCatalogueTest>(argc, argv);
}

#include "tst_DeepCatalogue.moc"
