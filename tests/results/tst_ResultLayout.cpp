// The layout facts beside the figures: how the facts that differ between
// an implementation's slowest and fastest copy are said, which
// implementations get them (copies apart by more than their own
// repetitions), and how the JSON of a run brings them to the summary and
// the page.
#include "LayoutRecord.h"
#include "ResultLayout.h"
#include "ResultPage.h"
#include "ResultTable.h"

#include <QtTest>

namespace {

TLayoutFacts Facts(int Placement, int Lines, int Windows, QList<TLayoutSpan> On32 = {})
{
    TLayoutFacts Facts;
    Facts.Placement = Placement;
    Facts.Size = 0x30;
    Facts.Decoded = 0x30;
    Facts.Loops = {{0x1d, 0x2b, Lines, Windows, 2}};
    Facts.BranchesOn32 = std::move(On32);
    return Facts;
}

// A benchmark entry of copy Copy of Implementation: its repetitions in ms
// and its layout.
QByteArray Entry(const QByteArray &Implementation, char Copy, QList<double> Repetitions, const TLayoutFacts *Layout)
{
    QByteArray Items;
    const QByteArray Name = Implementation + '_' + Copy;
    for (const double Milliseconds : Repetitions) {
        if (!Items.isEmpty())
            Items += ',';
        Items += R"({"name": ")" + Name + R"(", "run_name": ")" + Name
            + R"(", "run_type": "iteration", "time_unit": "ms", "real_time": )" + QByteArray::number(Milliseconds)
            + R"(, "tarvesk_alignment": "0", "tarvesk_placement": )"
            + QByteArray::number(Layout ? Layout->Placement : 0);
        if (Layout)
            Items += R"(, "tarvesk_layout": )" + LayoutJsonText(*Layout).toUtf8();
        Items += '}';
    }
    return Items;
}

TResultBlock BlockOf(const QList<QByteArray> &Entries)
{
    const QByteArray Bytes = R"({"context": {"tarvesk_figure": "runtime", "date": "2027-01-04T10:00:00+00:00",)"
                             R"( "tarvesk_processor": "Test CPU, 3000.0 MHz"}, "benchmarks": [)"
        + QByteArrayList(Entries).join(',') + "]}";
    const TReadResult Read = ReadResultBytes(Bytes, QStringLiteral("run.json"));
    if (!Read.Problems.isEmpty() || Read.Blocks.size() != 1)
        qFatal("the test's JSON does not read");
    return Read.Blocks.front();
}

} // namespace

class TResultLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void differencesBetweenTheSlowestAndTheFastest()
    {
        // c is slowest, a fastest; b and d share a's values, except that d's
        // loop touches two windows as c's does
        const QList<TCopyLayout> Copies{{"a", Facts(0, 1, 1)},
                                        {"b", Facts(16, 1, 1)},
                                        {"c", Facts(44, 2, 2, {{0x1d, 0x21, true}})},
                                        {"d", Facts(60, 1, 2)}};
        QCOMPARE(LayoutDifferences(Copies, 2, 0),
                 (QStringList{"copy c: its loop at +0x1d..+0x2b touches 2 lines, 1 at a, b, d",
                              "copy c: its loop at +0x1d..+0x2b touches 2 32-byte windows, 1 at a, b",
                              "copy c: 1 branch on a 32-byte boundary (+0x1d..+0x21 pair), none at a, b, d"}));
        // the other way round: the fastest's branch is named after "at"
        QCOMPARE(LayoutDifferences(Copies, 0, 2).last(),
                 QStringLiteral("copy a: no branch on a 32-byte boundary, 1 at c (+0x1d..+0x21 pair)"));
        // equal facts: nothing to say
        QCOMPARE(LayoutDifferences(Copies, 1, 0), QStringList());
    }

    void onlyCopiesApartBeyondTheirOwnSpread()
    {
        const TLayoutFacts One = Facts(0, 1, 1), Two = Facts(44, 2, 2);
        const TResultBlock Block = BlockOf({
            // 20 % apart, repetitions within 2 %: listed
            Entry("Tarvesk_X", 'a', {100, 102}, &One), Entry("Tarvesk_X", 'b', {120, 121}, &Two),
            // 3 % apart, but a repetition 5 % above the best: within the noise
            Entry("Tarvesk_Y", 'a', {100, 105}, &One), Entry("Tarvesk_Y", 'b', {103}, &Two),
            // apart, with the same facts: listed, and saying that nothing differs
            Entry("Tarvesk_Z", 'a', {100}, &One), Entry("Tarvesk_Z", 'b', {150}, &One),
            // no layout: not listed
            Entry("Tarvesk_W", 'a', {100}, nullptr), Entry("Tarvesk_W", 'b', {200}, nullptr)});
        const QList<TLayoutContrast> Contrasts = LayoutContrasts(Block);
        QCOMPARE(Contrasts.size(), 2);
        QCOMPARE(Contrasts[0].Implementation, QStringLiteral("Tarvesk_Z"));
        QCOMPARE(LayoutContrastLines(Contrasts[0]),
                 QStringList{"no layout fact differs between copy b and copy a"});
        QCOMPARE(Contrasts[1].Implementation, QStringLiteral("Tarvesk_X"));
        QCOMPARE(LayoutContrastHeading(Contrasts[1]),
                 QStringLiteral("Tarvesk_X: copy b 60 over copy a 50, +20.0 % (repetitions within 2.0 %)"));

        const QString Summary = ResultSummary({Block});
        QVERIFY2(Summary.contains(QStringLiteral(
                     "  Layout beside the figures (facts of the copies, not causes):\n"
                     "    Tarvesk_Z: copy b 75 over copy a 50, +50.0 % (repetitions within 0.0 %)\n"
                     "      no layout fact differs between copy b and copy a\n"
                     "    Tarvesk_X: copy b 60 over copy a 50, +20.0 % (repetitions within 2.0 %)\n"
                     "      copy b: its loop at +0x1d..+0x2b touches 2 lines, 1 at a\n")),
                 qPrintable(Summary));
        QVERIFY(!Summary.contains(QStringLiteral("Tarvesk_Y:")));
        const QString Page = ResultPage({Block});
        QVERIFY(Page.contains(QStringLiteral("<h4>Layout beside the figures</h4>")));
        QVERIFY2(Page.contains(QStringLiteral("<li>copy b: its loop at +0x1d..+0x2b touches 2 32-byte windows, 1 at a</li>")),
                 qPrintable(Page));
    }

    void runsWithoutLayoutsSayNothingOfIt()
    {
        const TResultBlock Block = BlockOf({Entry("Tarvesk_W", 'a', {100}, nullptr), Entry("Tarvesk_W", 'b', {200}, nullptr)});
        QVERIFY(!HasLayouts(Block));
        QVERIFY(!ResultSummary({Block}).contains(QStringLiteral("Layout")));
        QVERIFY(!ResultPage({Block}).contains(QStringLiteral("Layout beside")));
    }

    void layoutReadFromTheJson()
    {
        const TLayoutFacts Two = Facts(44, 2, 2, {{0x1d, 0x21, true}});
        const TResultBlock Block = BlockOf({Entry("Tarvesk_X", 'c', {100, 101}, &Two)});
        const TResultEntry &Read = Block.Entries.front();
        QCOMPARE(Read.Placement, 44);
        QVERIFY(qAbs(Read.RepetitionSpread - 1.0) < 1e-9);
        std::optional<TLayoutFacts> Facts = LayoutFromJsonText(Read.Layout);
        QVERIFY(Facts);
        Facts->Placement = 44;
        QCOMPARE(*Facts, Two);
        // what is no layout is not kept: a reader never sees half a record
        for (const QByteArray &Bad : {QByteArray(R"({"loops": []})"), QByteArray(R"({"size": 3, "loops": [{"start": 5}]})"),
                                      QByteArray(R"({"size": 3, "loops": [], "crossing_16": [{"start": 4, "end": 2}],)"
                                                 R"( "crossing_64": [], "branches_on_32_byte_boundary": []})"),
                                      QByteArray(R"("loops")")}) {
            const QByteArray Bytes = R"({"context": {}, "benchmarks": [{"name": "X_a", "run_type": "iteration",)"
                                     R"( "time_unit": "ms", "real_time": 1.0, "tarvesk_layout": )" + Bad + "}]}";
            const TReadResult Result = ReadResultBytes(Bytes, QStringLiteral("run.json"));
            QCOMPARE(Result.Blocks.size(), 1);
            QVERIFY2(Result.Blocks[0].Entries.front().Layout.isEmpty(), Bad.constData());
        }
    }
};

QTEST_APPLESS_MAIN(TResultLayoutTest)
#include "tst_ResultLayout.moc"
