// --placements through the program, as a user runs it: the copies of a
// loaded routine validated and benchmarked at their placements, and the
// routines that cannot be moved refused before anything runs.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TRun = TProgramRun;

// Tests pass a fresh temporary folder, so what FilesIn finds there afterwards comes from the
// program, apart from a file the test plants itself.
TRun Run(const QString &Program, const QString &Folder, const QStringList &Arguments)
{
    return RunProgram(Program, Folder, Arguments, 600000);
}

QStringList Lines(const QByteArray &Output)
{
    return OutputLines(Output);
}

// Hidden files are listed too, so a leftover dot file also fails a test that expects an empty
// folder. Subfolders are not counted.
QStringList FilesIn(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Drives the built programs as separate processes and judges them by exit code, output, error text
// and the files they leave. Exit code 0 stands for a completed run and 2 for a request that was
// refused. Each test makes its own temporary folder, which is deleted when the test returns, so
// the tests do not depend on their order.
class TPlacementRunsTest : public QObject {
    Q_OBJECT

private slots:
    void sixteenPlacementsValidate()
    {
        // 16 copies, 16 different digits, every one of them Passed
        QTemporaryDir Folder;
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"--load", FIXTURE_PLAIN_PATH, "--placements", "16",
                                                                "--filter", "Tarvesk_Fixture_Plain", "-V"});
        QCOMPARE(Result.ExitCode, 0);
        const QStringList Report = Lines(Result.Output);
        // One line per copy. A wrong count ends the test here, before the loop builds its letters
        // from the line number.
        QCOMPARE(Report.size(), 16);
        QSet<QString> Digits;
        for (qsizetype Copy = 0; Copy < Report.size(); ++Copy) {
            // Tab-separated fields: the copy's name, its placement digit and the verdict.
            const QStringList Fields = Report[Copy].split(u'\t');
            QCOMPARE(Fields.size(), 3);
            QCOMPARE(Fields[0], QStringLiteral("Tarvesk_Fixture_Plain_") + QChar(u'a' + int(Copy)));
            QCOMPARE(Fields[2], QStringLiteral("Passed"));
            Digits.insert(Fields[1]);
        }
        // Two copies with the same digit would leave fewer than 16 entries in the set.
        QCOMPARE(Digits.size(), 16);
        // The whole run shares one results file; there is not one per copy.
        QCOMPARE(FilesIn(Folder.path()).size(), 1);
    }

    void fourPlacementsBenchmark()
    {
        // four figure lines, and the spread between the copies of one routine
        QTemporaryDir Folder;
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"--load", EXAMPLE_ASM_PATH, "--placements", "4",
                                                                "--filter", "Example_Asm", "-B"});
        QCOMPARE(Result.ExitCode, 0);
        const QStringList Report = Lines(Result.Output);
        QCOMPARE(Report.size(), 4);
        // Timings differ from run to run, so only the shape is checked: letter a to d, one hex
        // digit, a whole number.
        for (const QString &Line : Report)
            QVERIFY2(QRegularExpression("^Tarvesk_Example_Asm_[a-d]\\t[0-9A-F]\\t[0-9]+$").match(Line).hasMatch(),
                     qPrintable(Line));
        const QStringList Files = FilesIn(Folder.path());
        // Also guards Files.front() below, which must not be called on an empty list.
        QCOMPARE(Files.size(), 1);
        // The second program runs on the same folder, so the bare file name is enough to find the
        // results.
        const TRun Summary = Run(TARVESK_RESULTS_PATH, Folder.path(), {"summary", Files.front()});
        QCOMPARE(Summary.ExitCode, 0);
        const QString Text = QString::fromUtf8(Summary.Output);
        QVERIFY2(Text.contains(QRegularExpression("Largest alignment spread: [0-9.]+ % in Tarvesk_Example_Asm ")),
                 qPrintable(Text));
        // "4 copies" shows that the summary grouped _a to _d under the routine's name without its
        // suffix.
        QVERIFY2(Text.contains(QRegularExpression("Placement sensitivity: Tarvesk_Example_Asm [0-9.]+ % \\(4 copies\\)")),
                 qPrintable(Text));
    }

    void unmovableRoutinesAreRefused_data()
    {
        QTest::addColumn<QString>("Object");
        QTest::addColumn<QString>("Instruction");
        // This text is pasted into a regular expression right after the offset, so special
        // characters in a new row would need escaping.
        QTest::newRow("calls a function outside its bytes") << FIXTURE_CALLS_PATH << "call ";
        QTest::newRow("-fPIC and reads a global") << FIXTURE_PIC_GLOBAL_PATH << "call ";
    }

    void unmovableRoutinesAreRefused()
    {
        // exit 2 before anything runs, naming the file, the offset and the
        // instruction; -C deletes nothing and no file is written
        QFETCH(QString, Object);
        QFETCH(QString, Instruction);
        QTemporaryDir Folder;
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"-C", "--load", Object, "--placements", "4", "-V"});
        QCOMPARE(Result.ExitCode, 2);
        const QString Errors = QString::fromUtf8(Result.Errors);
        // The message quotes the object's path first and then names the routine, so a user can
        // tell which of them was refused.
        QVERIFY2(Errors.contains(QStringLiteral("--load \"%1\": Tarvesk_Fixture_").arg(Object)), qPrintable(Errors));
        QVERIFY2(Errors.contains(QRegularExpression("offset 0x[0-9a-f]+: " + Instruction)), qPrintable(Errors));
        // A refusal goes to the error stream alone; standard output stays empty.
        QVERIFY(Result.Output.isEmpty());
        QVERIFY(FilesIn(Folder.path()).isEmpty());
    }

    void placementsNeedALoadedObject()
    {
        QTemporaryDir Folder;
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"--placements", "4", "-V"});
        QCOMPARE(Result.ExitCode, 2);
        QVERIFY(Result.Errors.contains("--placements needs --load"));
        QVERIFY(FilesIn(Folder.path()).isEmpty());
    }

    void explainBuiltIn()
    {
        // a listing per copy at the copy's line offset (the candidate
        // table's 8, 28, 48 and 4), then one facts line per copy
        QTemporaryDir Folder;
        // The caret ties the pattern to the start of the name, and the trailing underscore keeps
        // out names that merely continue the number.
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"--explain", "^Tarvesk_WEV_IA32_3_"});
        QCOMPARE(Result.ExitCode, 0);
        const QStringList Output = Lines(Result.Output);
        const QRegularExpression Heading("^Tarvesk_WEV_IA32_3_([a-d]): [0-9]+ bytes, entry at ([0-9]+) modulo 64$");
        const QRegularExpression Facts("^  Tarvesk_WEV_IA32_3_([a-d]) \\(([0-9]+)\\): loop \\+0x[0-9a-f]+\\.\\.");
        QStringList Headings, FactLines;
        for (const QString &Line : Output) {
            // Letter and offset are joined, so copy a at 8 becomes "a8" and one list comparison
            // checks both, along with the order.
            if (const QRegularExpressionMatch Match = Heading.match(Line); Match.hasMatch())
                Headings.append(Match.captured(1) + Match.captured(2));
            if (const QRegularExpressionMatch Match = Facts.match(Line); Match.hasMatch())
                FactLines.append(Match.captured(1) + Match.captured(2));
        }
        const QStringList Expected{"a8", "b28", "c48", "d4"};
        QCOMPARE(Headings, Expected);
        QCOMPARE(FactLines, Expected);
        QVERIFY(Result.Output.contains("64-byte line at +0x"));
        QVERIFY(Result.Output.contains("32-byte window at +0x"));
        // Looks for a row that closes a loop: a backslash, bars or blanks for other loops, then a
        // jump with its target and the loop note.
        QVERIFY(QString::fromUtf8(Result.Output).contains(QRegularExpression("\\\\[| ]* j[a-z]+ \\+0x[0-9a-f]+    ; loop ")));
        QVERIFY(FilesIn(Folder.path()).isEmpty());
    }

    void explainMatchesNothing()
    {
        QTemporaryDir Folder;
        const TRun Result = Run(TARVESKBV_PATH, Folder.path(), {"--explain", "Nothing_By_This_Name"});
        QCOMPARE(Result.ExitCode, 2);
        // A pattern without a match is an error, not an empty listing, so a mistyped name does not
        // go unnoticed.
        QVERIFY2(Result.Errors.contains("--explain \"Nothing_By_This_Name\" matches no candidate"), Result.Errors);
        QVERIFY(Result.Output.isEmpty());
    }

    void explainLoadsNothing()
    {
        // the copies of --placements 16 are laid out as a run lays them
        // out; the object is never loaded (its constructor would fault
        // the probe) and -C deletes nothing
        QTemporaryDir Folder;
        // Named like a validation results file, so that its survival shows -C had no effect.
        QFile Planted(Folder.filePath(QStringLiteral("Tarvesk_1.3.1_Validation_Planted.txt")));
        QVERIFY(Planted.open(QIODevice::WriteOnly));
        Planted.close();
        const TRun Placed = Run(TARVESKBV_PATH, Folder.path(), {"-C", "--load", EXAMPLE_ASM_PATH, "--placements", "16",
                                                                "--explain", "Example_Asm"});
        QCOMPARE(Placed.ExitCode, 0);
        QVERIFY2(Placed.Errors.contains("-B, -V and -C are ignored with --explain"), Placed.Errors);
        // The number in brackets is the copy's placement; the letters run to p because 16 copies
        // are laid out.
        const QRegularExpression Facts("^  Tarvesk_Example_Asm_[a-p] \\(([0-9]+)\\): loop ");
        QSet<QString> Placements;
        for (const QString &Line : Lines(Placed.Output)) {
            if (const QRegularExpressionMatch Match = Facts.match(Line); Match.hasMatch())
                Placements.insert(Match.captured(1));
        }
        QCOMPARE(Placements.size(), 16);
        QVERIFY(QFile::exists(Planted.fileName()));

        const TRun Faulting = Run(TARVESKBV_PATH, Folder.path(), {"--load", CONSTRUCTOR_FAULTS_PATH, "--explain", "Malformed"});
        QCOMPARE(Faulting.ExitCode, 0);
        // The leading newline and two blanks pick out the facts line, not the listing's heading,
        // which starts at the margin.
        QVERIFY2(Faulting.Output.contains("\n  Tarvesk_Malformed_Faults ("), Faulting.Output);
        // Comparing the whole listing after both runs catches a deleted file as well as a new one.
        QCOMPARE(FilesIn(Folder.path()), QStringList{QFileInfo(Planted).fileName()});
    }
};

QTEST_GUILESS_MAIN(TPlacementRunsTest)
#include "tst_PlacementRuns.moc"
