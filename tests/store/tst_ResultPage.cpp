// The results page: every text of the files escaped, nothing from
// elsewhere but its own script named in its policy, the placement
// sensitivity's arithmetic, the changes and trends of a lab's store, and a
// real browser (headless Chromium, offline) that renders it without a
// console message and shows its charts.
#include "GeneratedResults.h"
#include "ResultChart.h"
#include "ResultPage.h"
#include "StoreFixtures.h"
#include "StoreHistory.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <limits>

namespace {

struct TBrowserRun {
    QString Error;      // empty when the browser ran
    QString Console;    // the page's console messages
    QByteArray Out;
};

// Headless Chromium with a profile of its own, nothing fetched in the
// background, offline (every request would go to a proxy port nobody
// serves), the sandbox only off where it cannot run (as root).
TBrowserRun Browse(const QString &Page, const QStringList &Task)
{
    TBrowserRun Result;
    const QString Browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    QTemporaryDir Profile;
    QStringList Arguments{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
        QStringLiteral("--user-data-dir=") + Profile.path(), QStringLiteral("--proxy-server=127.0.0.1:9"),
        QStringLiteral("--enable-logging=stderr"),
        QStringLiteral("--v=0")};
    if (geteuid() == 0)
        Arguments.append(QStringLiteral("--no-sandbox"));
    Arguments += Task;
    Arguments.append(QUrl::fromLocalFile(Page).toString());
    QProcess Process;
    Process.start(Browser, Arguments);
    if (!Process.waitForFinished(120000)) {
        Process.kill();
        Process.waitForFinished();
        Result.Error = QStringLiteral("chromium did not finish");
        return Result;
    }
    Result.Out = Process.readAllStandardOutput();
    static const QRegularExpression ConsoleLine(QStringLiteral("^.*:CONSOLE.*$"), QRegularExpression::MultilineOption);
    const QString Err = QString::fromLocal8Bit(Process.readAllStandardError());
    for (QRegularExpressionMatchIterator It = ConsoleLine.globalMatch(Err); It.hasNext();)
        Result.Console += It.next().captured(0) + QLatin1Char('\n');
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        Result.Error = QStringLiteral("chromium failed: %1").arg(Err.right(2000));
    return Result;
}

// A lab's store: three machines of 40 runs, 18 implementations in four
// copies.  On the first, Tarvesk_Lab05 is 3 % slower from run 25 on (the
// code's change); the second gets a new kernel at run 20, its OS text
// says so, and every figure is 5 % slower from then on; the third is
// marked at run 20 with the same step.
TResultHistory LabHistory(const QString &StoreFile)
{
    QList<TResultBlock> Blocks;
    for (int Machine = 1; Machine <= 3; ++Machine)
        for (int Run = 0; Run < 40; ++Run) {
            TResultBlock Block = ReadResultBytes(GeneratedBlock(Machine, Run), QStringLiteral("lab.txt")).Blocks.front();
            for (TResultEntry &Entry : Block.Entries) {
                const bool Slower = (Machine == 1 && Run >= 25 && Entry.Name.startsWith(QLatin1String("Tarvesk_Lab05_")))
                    || (Machine > 1 && Run >= 20);
                if (Slower)
                    Entry.Value = std::round(Entry.Value * (Machine == 1 ? 1.03 : 1.05));
            }
            if (Machine == 2 && Run >= 20)
                Block.Os.replace(QStringLiteral("6.1.0"), QStringLiteral("6.12.0"));
            Blocks.append(Block);
        }
    TResultStore Store(*ParseStoreLocation(StoreFile));
    const TFallible<TImportCount> Imported = Store.Import(Blocks);
    if (!Imported)
        qFatal("%s", qPrintable(Imported.Failure()));
    const TResultBlock &Marked = Blocks[2 * 40 + 20];
    const TFallible<TMarking> Marking = MarkMachine(Store, QStringLiteral("Lab machine 3"), *Marked.RunTime,
        Marked.Date, QStringLiteral("moved to another host"));
    if (!Marking || Marking->Kind != TMarking::Added)
        qFatal("the mark was not made: %s", qPrintable(Marking.Failure()));
    const TFallible<TResultHistory> History = ReadStoredHistory(Store, {});
    if (!History)
        qFatal("%s", qPrintable(History.Failure()));
    return *History;
}

} // namespace

class TResultPageTest : public QObject {
    Q_OBJECT

private slots:
    void escapesEveryText();
    void selfContained();
    void placementSensitivity();
    void sectionPerMachine();
    void comparisonsWithTheirIntervals();
    void changesAndTrendsOfALab();
    void rendersInChromium();
};

void TResultPageTest::escapesEveryText()
{
    const QString Page = ResultPage(ReadFixtures());
    // the only markup is the page's own, its one script the filter
    QCOMPARE(Page.count(QStringLiteral("<script")), 1);
    QVERIFY(Page.contains(QStringLiteral("<script>") + PageScript() + QStringLiteral("</script></body>")));
    QVERIFY(!Page.contains(QStringLiteral("<img")));
    QVERIFY(!Page.contains(QStringLiteral("<b>&amp;")));
    QVERIFY(Page.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;_a")));
    QVERIFY(Page.contains(QStringLiteral("&lt;img src=x&gt;_a")));
    QVERIFY(Page.contains(QStringLiteral("Odd &quot;CPU&quot; &lt;b&gt;&amp;amp;&lt;/b&gt; &#39;); DROP TABLE runs; -- %1")));
    QCOMPARE(HtmlEscaped(QStringLiteral("a\x01<'\"&>\tb")), QStringLiteral("a\uFFFD&lt;&#39;&quot;&amp;&gt;\tb"));
}

void TResultPageTest::selfContained()
{
    const QString Page = ResultPage(ReadFixtures());
    for (const char *Outside : {"http:", "https:", "file:", "url(", "@import", "<link", "<object", "<iframe"})
        QVERIFY2(!Page.contains(QLatin1String(Outside), Qt::CaseInsensitive), Outside);
    // a tag of the page's own that points anywhere but into the page (the
    // texts of attributes are escaped: a quote never ends one early)
    static const QRegularExpression Tag(QStringLiteral("<[a-z][a-z0-9]*((?:\\s+[a-z:-]+(?:=\"[^\"]*\")?)*)\\s*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression Attribute(QStringLiteral("([a-z:-]+)=\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    int Tags = 0;
    for (QRegularExpressionMatchIterator It = Tag.globalMatch(Page); It.hasNext(); ++Tags) {
        const QString Attributes = It.next().captured(1);
        for (QRegularExpressionMatchIterator A = Attribute.globalMatch(Attributes); A.hasNext();) {
            const QRegularExpressionMatch Match = A.next();
            const QString Name = Match.captured(1).toLower();
            if (Name == QLatin1String("src") || Name == QLatin1String("href") || Name == QLatin1String("srcset"))
                QVERIFY2(Match.captured(2).startsWith(u'#'), qPrintable(Match.captured(0)));
        }
    }
    QVERIFY(Tags > 100);
    // the policy lets in the page's own script, by the SHA-256 of its text
    const QString Hash = QString::fromLatin1(
        QCryptographicHash::hash(PageScript().toUtf8(), QCryptographicHash::Sha256).toBase64());
    QVERIFY(Page.contains(QStringLiteral("Content-Security-Policy\" content=\"default-src 'none'; "
                                         "style-src 'unsafe-inline'; script-src 'sha256-%1'\"").arg(Hash)));
}

void TResultPageTest::placementSensitivity()
{
    const QList<TResultBlock> Blocks = ReadResultFile(DatedFixtures[4]).Blocks;
    QCOMPARE(Blocks.size(), 1);
    const QList<TPlacementSpread> Spreads = PlacementSensitivity(Blocks.front());
    // the routines with one copy, and the one that failed, have no spread
    QCOMPARE(Spreads.size(), 1);
    QCOMPARE(Spreads[0].Implementation, QStringLiteral("my_memchr"));
    QCOMPARE(Spreads[0].Smallest, 100.0);
    QCOMPARE(Spreads[0].Largest, 115.0);
    QCOMPARE(QString::number(Spreads[0].Percent(), 'f', 1), QStringLiteral("15.0"));
    QCOMPARE(Spreads[0].Copies, (QStringList{"my_memchr_a 100 (at 0)", "my_memchr_c 105 (at 40)",
                                    "my_memchr_b 115 (at 16)"}));

    // the most sensitive first; a repeated line counts with its best figure
    TResultBlock Block;
    for (const auto &[Name, Figure] : std::initializer_list<std::pair<const char *, double>>{
             {"A_a", 100}, {"A_b", 101}, {"B_a", 200}, {"B_b", 260}, {"B_b", 230}})
        Block.Entries.append({QLatin1String(Name), QStringLiteral("0"), TResultEntry::Figure, Figure});
    const QList<TPlacementSpread> Two = PlacementSensitivity(Block);
    QCOMPARE(Two.size(), 2);
    QCOMPARE(Two[0].Implementation, QStringLiteral("B"));
    QCOMPARE(Two[0].Largest, 230.0);
    QCOMPARE(Two[1].Implementation, QStringLiteral("A"));
}

void TResultPageTest::sectionPerMachine()
{
    const QString Page = ResultPage(ReadFixtures());
    QCOMPARE(Page.count(QStringLiteral("<section ")), 4);
    // per machine with benchmarks the latest run's bars, and a trend for
    // each of the seven implementations
    QCOMPARE(Page.count(QStringLiteral("<figure data-name=")), 7);
    QCOMPARE(Page.count(QStringLiteral("<svg ")), 4 + 7);
    QVERIFY(Page.contains(QStringLiteral("<p>No change in 9 series.</p>")));
    QVERIFY(Page.contains(QStringLiteral("<h3>Latest runtime run: 22.03.24 09:00:00</h3>")));
    // the Northwood validation failed one candidate of three
    QVERIFY(Page.contains(QStringLiteral("<td>21.03.24 13:00:00</td><td class=\"num\">2</td>"
                                         "<td class=\"failed\">1</td><td>Tarvesk_Tib_Pas_1_a</td>")));
}

// Each comparison is a table, newest first, each line with its interval
// drawn; names are escaped, and an unbounded end is drawn to the edge.
void TResultPageTest::comparisonsWithTheirIntervals()
{
    TStoredComparison Older;
    Older.Date = QStringLiteral("2027-01-03T10:00:00+00:00");
    Older.Machine = QStringLiteral("lab-1");
    Older.Baseline = QStringLiteral("Tarvesk_WEV_PAS_a");
    Older.Lines = {{TComparisonLine::Candidate, QStringLiteral("Tarvesk_WEV_PAS_a"), 1, 1, 1, 92.4, "baseline"},
                   {TComparisonLine::Candidate, QStringLiteral("<script>x</script>"), 0.98, 0.977, 0.983, 90.1,
                    "faster"}};
    TStoredComparison Newer = Older;
    Newer.Date = QStringLiteral("2027-01-04T10:00:00+00:00");
    Newer.Lines.append({TComparisonLine::Candidate, QStringLiteral("Tarvesk_Mine_a"), 1.5, 0.5,
                        std::numeric_limits<double>::quiet_NaN(), 130, "same"});
    const QString Page = ResultPage({}, {Older, Newer});
    QCOMPARE(Page.count(QStringLiteral("<section id=\"comparisons\">")), 1);
    QVERIFY(Page.contains(QStringLiteral("<a href=\"#comparisons\">Comparisons</a> (2)")));
    const QString Section = Page.section(QStringLiteral("<section id=\"comparisons\">"), 1);
    QCOMPARE(Section.count(QStringLiteral("<svg ")), 5);
    // the page's one script is its filter
    QCOMPARE(Page.count(QStringLiteral("<script")), 1);
    QVERIFY(Page.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;")));
    // a compared candidate's ratio over two comparisons or more is a trend
    // of its own, of a machine that only its comparisons name; one
    // comparison's is its line alone
    QVERIFY(Page.contains(QStringLiteral("&lt;script&gt;x&lt;/script&gt;: its ratio to Tarvesk_WEV_PAS_a")));
    QVERIFY(!Page.contains(QStringLiteral("<figure data-name=\"Tarvesk_Mine_a\">")));
    QVERIFY(Section.contains(QStringLiteral("<tr data-name=\"Tarvesk_Mine_a\">")));
    QVERIFY(Section.indexOf(QStringLiteral("2027-01-04T10")) < Section.indexOf(QStringLiteral("2027-01-03T10")));
    QVERIFY(Page.contains(QStringLiteral("0.5000 \u2013 \u221E")));
}

void TResultPageTest::changesAndTrendsOfALab()
{
    QTemporaryDir Folder;
    const QString Page = ResultPage(LabHistory(Folder.filePath(QStringLiteral("lab.db"))));
    // a trend per implementation with a line per machine
    QCOMPARE(Page.count(QStringLiteral("<figure data-name=")), GeneratedImplementations);
    QCOMPARE(Page.count(QStringLiteral("<polyline ")), 3 * GeneratedImplementations);
    QVERIFY(Page.contains(QStringLiteral("<figure data-name=\"Tarvesk_Lab05\">")));

    // the changes, the most significant first: the code's one, and each
    // implementation's at the two machines' changes
    const QString Changes = Page.section(QStringLiteral("<div class=\"part\" id=\"changes\">"), 1).section(
        QStringLiteral("</table>"), 0, 0);
    static const QRegularExpression Row(QStringLiteral("<tr data-name=\"([^\"]*)\">(.*?)</tr>"));
    static const QRegularExpression Cell(QStringLiteral("<td[^>]*>([^<]*)</td>"));
    QList<double> PValues;
    int Code = 0, Machine = 0;
    for (QRegularExpressionMatchIterator It = Row.globalMatch(Changes); It.hasNext();) {
        const QRegularExpressionMatch Match = It.next();
        QStringList Cells;
        for (QRegularExpressionMatchIterator C = Cell.globalMatch(Match.captured(2)); C.hasNext();)
            Cells.append(C.next().captured(1));
        QCOMPARE(Cells.size(), 12);
        PValues.append(Cells[9].startsWith(QLatin1String("&lt;")) ? 0 : Cells[9].toDouble());
        if (Cells[10] == HtmlEscaped(QStringLiteral("the code's"))) {
            ++Code;
            QCOMPARE(Match.captured(1), QStringLiteral("Tarvesk_Lab05"));
            QCOMPARE(Cells[0], QStringLiteral("Lab machine 1"));
            QCOMPARE(Cells[4], QStringLiteral("02.01.25 01:01:00"));   // run 25
        } else {
            ++Machine;
            QVERIFY2(Cells[10].contains(QStringLiteral("the OS changed")) || Cells[10].contains(QStringLiteral("another host")),
                qPrintable(Cells[10]));
        }
    }
    QCOMPARE(Code, 1);
    QCOMPARE(Machine, 2 * GeneratedImplementations);
    QVERIFY(std::is_sorted(PValues.cbegin(), PValues.cend()));
    // the latest run of every machine, side by side
    QVERIFY(Page.contains(QStringLiteral("<tr data-name=\"Tarvesk_Lab05_c\"><td>Tarvesk_Lab05_c</td>")));
}

void TResultPageTest::rendersInChromium()
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed (Debian: chromium)");
    QTemporaryDir Folder;
    const QString Page = Folder.filePath(QStringLiteral("results.html"));
    const TFallible<void> Written = WriteResultPage(ReadFixtures(), Page);
    QVERIFY2(Written, qPrintable(Written.Failure()));

    // The detector must see a console message when there is one: a page
    // that asks for an image elsewhere is refused by its policy, aloud.
    const QString Faulty = Folder.filePath(QStringLiteral("faulty.html"));
    {
        QFile File(Faulty);
        QVERIFY(File.open(QIODevice::WriteOnly));
        QString Text = ResultPage(ReadFixtures());
        Text.replace(QStringLiteral("</body>"), QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\"></body>"));
        File.write(Text.toUtf8());
    }
    const TBrowserRun Control = Browse(Faulty, {QStringLiteral("--dump-dom")});
    QVERIFY2(Control.Error.isEmpty(), qPrintable(Control.Error));
    QVERIFY2(!Control.Console.isEmpty(), "no console message for a refused image");

    const TBrowserRun Dom = Browse(Page, {QStringLiteral("--dump-dom")});
    QVERIFY2(Dom.Error.isEmpty(), qPrintable(Dom.Error));
    QVERIFY2(Dom.Console.isEmpty(), qPrintable(Dom.Console));
    // the browser built every chart the page holds
    QCOMPARE(QString::fromUtf8(Dom.Out).count(QStringLiteral("<svg ")), 11);
    QCOMPARE(QString::fromUtf8(Dom.Out).count(QStringLiteral("<rect ")),
        ResultPage(ReadFixtures()).count(QStringLiteral("<rect ")));

    const QString Shot = Folder.filePath(QStringLiteral("results.png"));
    const TBrowserRun Picture =
        Browse(Page, {QStringLiteral("--screenshot=") + Shot, QStringLiteral("--window-size=1300,5000")});
    QVERIFY2(Picture.Error.isEmpty(), qPrintable(Picture.Error));
    QVERIFY2(Picture.Console.isEmpty(), qPrintable(Picture.Console));
    const QImage Image(Shot);
    QCOMPARE(Image.size(), QSize(1300, 5000));
    // the bars of copies a and b are on screen in their colours
    int First = 0, Second = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb Pixel = Image.pixel(X, Y) & 0xFFFFFF;
            First += Pixel == (CopyColor(0).rgb() & 0xFFFFFF);
            Second += Pixel == (CopyColor(1).rgb() & 0xFFFFFF);
        }
    QVERIFY2(First > 500 && Second > 100, qPrintable(QStringLiteral("%1 and %2 pixels").arg(First).arg(Second)));

    // the page of a lab's store, with its changes and trends
    const QString Lab = Folder.filePath(QStringLiteral("lab.html"));
    const TResultHistory History = LabHistory(Folder.filePath(QStringLiteral("lab.db")));
    QVERIFY(WriteResultPage(History, {}, Lab));
    const TBrowserRun LabDom = Browse(Lab, {QStringLiteral("--dump-dom")});
    QVERIFY2(LabDom.Error.isEmpty(), qPrintable(LabDom.Error));
    QVERIFY2(LabDom.Console.isEmpty(), qPrintable(LabDom.Console));
    const QString Built = QString::fromUtf8(LabDom.Out);
    QCOMPARE(Built.count(QStringLiteral("<svg ")), ResultPage(History).count(QStringLiteral("<svg ")));
    QCOMPARE(Built.count(QStringLiteral("<polyline ")), 3 * GeneratedImplementations);
}

QTEST_MAIN(TResultPageTest)
#include "tst_ResultPage.moc"
