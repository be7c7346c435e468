// The warnings about a noisy set-up, from recorded inputs: governor files,
// load average texts, a replayed identification query, the answers of a
// priority raise.
#include "CpuidReplay.h"
#include "NoisySetUp.h"

#include <QTest>

// Both addColumn and QFETCH pass the enum through Qt's meta-type system, which in Qt 5 needs this
// declaration at namespace scope, ahead of the first use.
Q_DECLARE_METATYPE(TPriorityChange)

class NoisySetUpTest : public QObject {
    Q_OBJECT

private slots:
    // The rows keep the trailing newline of the governor files, while the expected names have
    // none, so the newline must not end up between the quotes of the warning.
    void governor_data()
    {
        QTest::addColumn<QStringList>("Governors");
        QTest::addColumn<QStringList>("Named");   // none: no warning
        QTest::newRow("no frequency scaling exposed") << QStringList{} << QStringList{};
        QTest::newRow("performance everywhere")
            << QStringList{"performance\n", "performance\n"} << QStringList{};
        QTest::newRow("powersave") << QStringList{"powersave\n"} << QStringList{"powersave"};
        QTest::newRow("one processor of three")
            << QStringList{"performance\n", "schedutil\n", "performance\n"} << QStringList{"schedutil"};
        QTest::newRow("two kinds, each named once")
            << QStringList{"ondemand\n", "powersave\n", "ondemand\n"} << QStringList{"ondemand", "powersave"};
        QTest::newRow("unreadable file") << QStringList{"", "performance\n"} << QStringList{};
    }

    void governor()
    {
        QFETCH(QStringList, Governors);
        QFETCH(QStringList, Named);
        const QString Warning = GovernorWarning(Governors);
        QCOMPARE(Warning.isEmpty(), Named.isEmpty());
        // Searching with the quotes included keeps a name from matching inside a longer word. For
        // ondemand, powersave, ondemand the quoted "ondemand" must occur once, not twice.
        for (const QString &Name : Named)
            QCOMPARE(Warning.count(QLatin1Char('"') + Name + QLatin1Char('"')), 1);
    }

    void hypervisor_data()
    {
        QTest::addColumn<bool>("HasCpuid");
        QTest::addColumn<uint>("HighestLeaf");
        QTest::addColumn<uint>("Leaf1Ecx");
        QTest::addColumn<bool>("Warns");
        // Bit 0 is set as well, so comparing the whole register with 0x80000000 would fail here;
        // the bit has to be masked out.
        QTest::newRow("bit 31 set") << true << 13u << 0x80000001u << true;
        QTest::newRow("every other bit set") << true << 13u << 0x7FFFFFFFu << false;
        // a leaf the processor does not have answers nothing that counts
        QTest::newRow("no leaf 1") << true << 0u << 0x80000000u << false;
        QTest::newRow("no identification instruction") << false << 13u << 0x80000000u << false;
    }

    void hypervisor()
    {
        QFETCH(bool, HasCpuid);
        QFETCH(uint, HighestLeaf);
        QFETCH(uint, Leaf1Ecx);
        QFETCH(bool, Warns);
        TCpuidReplay Replay;
        // Leaf 1 is recorded even in the row whose highest leaf is 0, with bit 31 set, so that row
        // passes only if the highest leaf is respected.
        Replay.Vendor("GenuineIntel", HighestLeaf).Leaf(1, TCpuidResult{0x000906EA, 0, Leaf1Ecx, 0});
        Replay.HasCpuid = HasCpuid;
        QCOMPARE(!HypervisorWarning().isEmpty(), Warns);
        // The plain query must agree with the warning text in each row.
        QCOMPARE(HypervisorPresent(), Warns);
    }

    void priority_data()
    {
        QTest::addColumn<TPriorityChange>("Outcome");
        QTest::addColumn<bool>("Warns");
        QTest::newRow("raised") << TPriorityChange::Raised << false;
        QTest::newRow("refused for lack of privilege") << TPriorityChange::RefusedForLackOfPrivilege << true;
        // a failure ends Benchmark All with its error before anything runs
        QTest::newRow("failed") << TPriorityChange::Failed << false;
    }

    void priority()
    {
        QFETCH(TPriorityChange, Outcome);
        QFETCH(bool, Warns);
        QCOMPARE(!PriorityWarning(Outcome).isEmpty(), Warns);
    }
};

// No application object is created; the tests only compare return values and need no event loop.
QTEST_APPLESS_MAIN(NoisySetUpTest)
#include "tst_NoisySetUp.moc"
