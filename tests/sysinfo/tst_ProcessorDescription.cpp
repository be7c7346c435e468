// The processor description: name and signature part, topology, counts, the
// pinned APIC id threads, and the whole text on this machine.
#include "AffinityScope.h"
#include "CpuidBits.h"
#include "CpuidReplay.h"
#include "OsError.h"
#include "ProcessorSet.h"
#include "SystemInfoUnit.h"

#include <QtTest>

#include <cerrno>
#include <optional>

namespace {

// Processor number that OddOnSecondProcessor and EvenEverywhere treat as special. It stays -1,
// which matches no processor, until topology() sets it to the second allowed processor; that has
// to happen before the topology is read, or both functions answer 0 for every processor.
int SecondProcessor = -1;

// Gives the second processor the id 1 and every other one the id 0. One odd id among those asked
// is what the rows with two threads per core rest on.
uint32_t OddOnSecondProcessor(int Processor)
{
    return Processor == SecondProcessor ? 1 : 0;
}

// The ids differ (0 and 2) but both are even, so a count that only looked for different or
// non-zero ids would wrongly find two threads per core here.
uint32_t EvenEverywhere(int Processor)
{
    return Processor == SecondProcessor ? 2 : 0;
}

// With the id equal to the processor number, a test can work out the expected oddness from the
// affinity set itself, and a thread that ran on the wrong processor would show.
uint32_t ProcessorNumber(int Processor)
{
    return uint32_t(Processor);
}

// The first processor block of /proc/cpuinfo, key -> value.
QMap<QString, QString> CpuInfo()
{
    // The map stays empty when the file cannot be opened; thisMachine() then finds no vendor_id
    // and skips.
    QMap<QString, QString> Fields;
    QFile File("/proc/cpuinfo");
    if (!File.open(QIODevice::ReadOnly))
        return Fields;
    // The file is read whole and then split, because files under /proc report a size of 0 and a
    // loop on the end of file would stop at once.
    for (const QByteArray &Line : File.readAll().split('\n')) {
        // A blank line ends the first processor's block. Blank lines before any field are passed
        // over, so they do not end the search with an empty map.
        if (Line.trimmed().isEmpty() && !Fields.isEmpty())
            break;
        // The split is at the first colon, so a value with colons of its own stays whole. A line
        // without a colon gives -1 and is dropped, as is one with an empty key. "cpu family\t: 6"
        // becomes "cpu family" -> "6" after trimming.
        const int Colon = Line.indexOf(':');
        if (Colon > 0)
            Fields.insert(QString::fromLatin1(Line.left(Colon)).trimmed(), QString::fromLatin1(Line.mid(Colon + 1)).trimmed());
    }
    return Fields;
}

// The " 2445.4 MHz" figure of a description.
QString MegahertzOf(const QString &Description)
{
    // Either decimal separator is accepted. The leading ", " and the " MHz" behind keep a figure
    // inside a brand text, such as "3.06GHz", from matching. Without a match captured(1) is an
    // empty string, which thisMachine() checks for.
    static const QRegularExpression Clock(", (\\d+[.,]\\d) MHz");
    return Clock.match(Description).captured(1);
}

} // namespace

// Most cases put a TCpuidReplay in place of the processor's own leaves and compare the text or
// counts that come out; thisMachine() and restrictedToOneProcessor() use the real processor. Cases
// that depend on how many processors the process may use narrow the set with a TAffinityScope, so
// that the expected figures do not vary with the machine, and skip when there are too few.
class TProcessorDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the contents of the leaves and the whole text expected from them. The
    // signature is leaf 1's EAX: stepping in bits 0-3, model in 4-7, family in 8-11, type in
    // 12-13, extended model in 16-19, extended family in 20-27. So 0xF29 reads as family 00F,
    // model 02, stepping 9.
    void processorName_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("highestStandard");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<uint>("highestExtended");
        QTest::addColumn<QByteArray>("brand");
        QTest::addColumn<QString>("name");
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD";
        const QByteArray Full48 = "Intel(R) Xeon(R) CPU E5-2670 0 @ 2.60GHz ABCDEFG";
        QTest::newRow("brand text with leading blanks")
            << Intel << 2u << 0xF29u << 0x80000004u << QByteArray("              Intel(R) Pentium(R) 4 CPU 3.06GHz")
            << "Intel(R) Pentium(R) 4 CPU 3.06GHz (GenuineIntel, type 0, family 00F, model 02, stepping 9)";
        // 48 characters fill the three brand leaves of 16 bytes each, leaving no room for a NUL,
        // so the reader must stop by length. The signature 0x206D7 has extended model 2, but for
        // family 6 only the low digit D is shown.
        QTest::newRow("brand text of 48 characters without NUL")
            << Intel << 13u << 0x206D7u << 0x80000008u << Full48
            << QString::fromLatin1(Full48) + " (GenuineIntel, type 0, family 6, model D, stepping 7)";
        // Only the front is stripped: the two trailing blanks stay and the one before the
        // parenthesis follows them, hence three in the expected text. In 0x20FB1 the extended
        // model 2 goes before the model B, giving 2B.
        QTest::newRow("brand text keeps trailing blanks, drops leading controls")
            << Amd << 1u << 0x20FB1u << 0x80000018u << QByteArray("\t\x01 AMD Athlon(tm) 64 X2  ")
            << "AMD Athlon(tm) 64 X2   (AuthenticAMD, type 0, family 00F, model 2B, stepping 1)";
        QTest::newRow("no brand text, name from the table")
            << Intel << 2u << 0x672u << 0u << QByteArray()
            << "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 2)";
        // The brand text needs leaves up to 0x80000004, so one leaf fewer means it must not be
        // used at all, and the name comes from the table.
        QTest::newRow("brand leaves end at 0x80000003")
            << Amd << 1u << 0xF48u << 0x80000003u << QByteArray("not shown")
            << "AMD Athlon 64 (AuthenticAMD, type 0, family 00F, model 04, stepping 8)";
        QTest::newRow("processor type shown") << Intel << 2u << 0x1632u << 0u << QByteArray()
                                              << "Intel Pentium II [Klamath] (GenuineIntel, type 1, family 6, model 3, stepping 2)";
        // With neither brand text nor table entry the signature part stands alone, without
        // parentheses.
        QTest::newRow("not in the table") << Intel << 2u << 0x6C2u << 0u << QByteArray()
                                          << "GenuineIntel, type 0, family 6, model C, stepping 2";
        // The extended family is written in front of the base digit F, so 0x100F22 gives 01F. The
        // table lookup must not take this for family 15 and add a name.
        QTest::newRow("extended family 1 is not family 15")
            << Amd << 1u << 0x100F22u << 0u << QByteArray() << "AuthenticAMD, type 0, family 01F, model 02, stepping 2";
        // Extended model 1 and model 2 make 0x12, that is 18. The lookup must use 18, for which
        // there is no entry, and not the low digit 2.
        QTest::newRow("family 15 extended model in the lookup")
            << Intel << 2u << 0x10F22u << 0u << QByteArray() << "GenuineIntel, type 0, family 00F, model 12, stepping 2";
        QTest::newRow("Willamette") << Intel << 2u << 0xF0Au << 0u << QByteArray()
                                    << "Pentium 4 [Willamette] (GenuineIntel, type 0, family 00F, model 00, stepping A)";
        // The explicit length of 12 keeps the three NULs in the array; built from the literal
        // alone it would end at the first of them.
        QTest::newRow("vendor text up to its NUL") << QByteArray("KVMKVMKVM\0\0\0", 12) << 1u << 0x663u << 0u
                                                   << QByteArray() << "KVMKVMKVM, type 0, family 6, model 6, stepping 3";
        QTest::newRow("vendor not in the table") << QByteArray("CyrixInstead") << 1u << 0x520u << 0u << QByteArray()
                                                 << "CyrixInstead, type 0, family 5, model 2, stepping 0";
        // Without leaf 1 there is no signature, and the result is empty even though the brand
        // leaves are offered.
        QTest::newRow("highest standard leaf 0") << Intel << 0u << 0xF29u << 0x80000004u << QByteArray("brand") << "";
    }
    void processorName()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, highestStandard);
        QFETCH(uint, signature);
        QFETCH(uint, highestExtended);
        QFETCH(QByteArray, brand);
        QFETCH(QString, name);
        TCpuidReplay Replay;
        // Vendor and brand are passed with their lengths, because a vendor text may hold NULs and
        // a brand text may fill all 48 bytes. Replay has to live until the description has been
        // read.
        Replay.Vendor(std::string_view(vendor.constData(), size_t(vendor.size())), highestStandard, highestExtended)
            .Leaf(1, {signature, 0, 0, Leaf1Edx::Pentium4})
            .Brand(std::string_view(brand.constData(), size_t(brand.size())));
        QCOMPARE(QString::fromLatin1(DescribeProcessorName()), name);
    }

    // An empty name stands for "no entry". The rows try gaps between existing models as well as
    // hits.
    void nameTable_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("family");
        QTest::addColumn<uint>("model");
        QTest::addColumn<QString>("name");
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD";
        QTest::newRow("Intel 4/0") << Intel << 4u << 0u << "Intel 486 DX";
        QTest::newRow("Intel 4/6 missing") << Intel << 4u << 6u << "";
        QTest::newRow("Intel 5/2") << Intel << 5u << 2u << "Intel Pentium";
        QTest::newRow("Intel 6/12 missing") << Intel << 6u << 12u << "";
        QTest::newRow("Intel 6/13") << Intel << 6u << 13u << "Intel Pentium M [Dothan]";
        QTest::newRow("Intel 15/4") << Intel << 15u << 4u << "Pentium 4 [Prescott]";
        QTest::newRow("Intel 15/5 missing") << Intel << 15u << 5u << "";
        QTest::newRow("AMD 4/15") << Amd << 4u << 15u << "AMD Am5x86-WB";
        QTest::newRow("AMD 5/13") << Amd << 5u << 13u << "AMD K6-2+ / K6-III+";
        QTest::newRow("AMD 6/6") << Amd << 6u << 6u << "AMD Athlon [Palamino]";
        QTest::newRow("AMD 15/5") << Amd << 15u << 5u << "AMD Athlon 64 FX / Opteron";
        // Family 6, model 13 exists for the other vendor only, so the vendor has to be part of the
        // key.
        QTest::newRow("AMD 6/13 is Intel's") << Amd << 6u << 13u << "";
        QTest::newRow("other vendor") << QByteArray("CentaurHauls") << 6u << 7u << "";
        QTest::newRow("vendor text must match whole") << QByteArray("GenuineInte") << 6u << 7u << "";
    }
    void nameTable()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, family);
        QFETCH(uint, model);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(LookUpProcessorName(vendor.toStdString(), family, model)), name);
    }

    // The figures follow by division: cores = logical / threads per core, packages = cores / cores
    // per package. For 8, 2 and 2 that is 4 cores and 2 packages. The logical count is named only
    // with more than one thread per core, the cores only with more than one core per package.
    void counts_data()
    {
        QTest::addColumn<uint>("logical");
        QTest::addColumn<uint>("threads");
        QTest::addColumn<uint>("cores");
        QTest::addColumn<QString>("counts");
        QTest::newRow("one processor") << 1u << 1u << 1u << "";
        // A single logical processor gives no counts at all, whatever the per-core and per-package
        // figures say.
        QTest::newRow("one logical processor with hyper-threading") << 1u << 2u << 2u << "";
        QTest::newRow("hyper-threaded single core") << 2u << 2u << 1u << ", 2 logical CPUs, 1 physical CPUs";
        QTest::newRow("dual core") << 2u << 1u << 2u << ", 2 CPU cores, 1 physical CPUs";
        QTest::newRow("two single cores") << 2u << 1u << 1u << ", 2 physical CPUs";
        QTest::newRow("two dual-core hyper-threaded") << 8u << 2u << 2u
                                                      << ", 8 logical CPUs, 4 CPU cores, 2 physical CPUs";
        QTest::newRow("fifteen cores") << 15u << 1u << 15u << ", 15 CPU cores, 1 physical CPUs";
        // Regression: a process given two processors of a four-core package
        // was described as running on 0 physical CPUs.
        QTest::newRow("fewer processors than one package") << 2u << 1u << 4u << ", 2 CPU cores, 1 physical CPUs";
    }
    void counts()
    {
        QFETCH(uint, logical);
        QFETCH(uint, threads);
        QFETCH(uint, cores);
        QFETCH(QString, counts);
        QCOMPARE(QString::fromStdString(DescribeProcessorCounts({logical, threads, cores})), counts);
    }

    void oneDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("point") << 2445.414 << "." << "2445.4";
        QTest::newRow("comma, rounded up") << 2445.46 << "," << "2445,5";
        QTest::newRow("carry into the whole part") << 2999.96 << "," << "3000,0";
        QTest::newRow("below one") << 0.04 << "," << "0,0";
        // 1.25 lies exactly between two results and is expected to become 1.2, not 1.3. The
        // separator U+066B takes two bytes in UTF-8, so it must be handled as a string and not as
        // one character.
        QTest::newRow("separator of two bytes") << 1.25 << QString::fromUtf8("\u066B") << QString::fromUtf8("1\u066B2");
    }
    void oneDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FormatOneDecimal(value, separator.toStdString())), text);
    }

    // Topology from recorded leaves, on two real processors so that the APIC
    // id threads really run.
    void topology_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("highestStandard");
        QTest::addColumn<uint>("leaf1Ebx");
        QTest::addColumn<uint>("leaf1Edx");
        QTest::addColumn<uint>("leaf4Eax");
        QTest::addColumn<uint>("highestExtended");
        QTest::addColumn<uint>("leaf80000008Ecx");
        QTest::addColumn<bool>("oddApicId");
        QTest::addColumn<uint>("threads");
        QTest::addColumn<uint>("cores");
        QTest::addColumn<bool>("threadsRun");
        QTest::addColumn<QString>("counts");
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD";
        // Leaf 1 EBX holds the logical count of a package in bits 16-23, hence the shifts. Leaf 4
        // EAX holds the cores less one from bit 26 up, so 1u << 26 means 2 cores and 3u << 26
        // means 4. Leaf 0x80000008 ECX also holds the cores less one, in its low byte.
        const uint Two = 2u << 16, Four = 4u << 16, Htt = Leaf1Edx::HTT;
        QTest::newRow("generic dual core") << Intel << 4u << Two << Htt << (1u << 26) << 0u << 0u << false << 1u << 2u
                                           << false << ", 2 CPU cores, 1 physical CPUs";
        // The id threads are expected only when the flag is set and the logical count exceeds the
        // cores. Here that is 2 against 1, leaf 4 being beyond the highest leaf, and the odd id
        // then makes it two threads per core.
        QTest::newRow("generic hyper-threading on") << Intel << 1u << Two << Htt << 0u << 0u << 0u << true << 2u << 1u
                                                    << true << ", 2 logical CPUs, 1 physical CPUs";
        QTest::newRow("generic hyper-threading off") << Intel << 1u << Two << Htt << 0u << 0u << 0u << false << 1u << 1u
                                                     << true << ", 2 physical CPUs";
        // The missing flag only rules out the id threads; the two cores from leaf 4 still count.
        // In the row "AMD without the flag" the cores fall back to 1 as well.
        QTest::newRow("generic without the flag") << Intel << 4u << Four << 0u << (1u << 26) << 0u << 0u << true << 1u
                                                  << 2u << false << ", 2 CPU cores, 1 physical CPUs";
        // 2 logical processors over 4 cores per package would divide to 0 packages; the text must
        // say 1.
        QTest::newRow("generic fewer logical than cores") << Intel << 4u << Two << Htt << (3u << 26) << 0u << 0u << true
                                                          << 1u << 4u << false << ", 2 CPU cores, 1 physical CPUs";
        QTest::newRow("generic leaf 4 beyond the highest") << Intel << 3u << Two << Htt << (1u << 26) << 0u << 0u
                                                           << true << 2u << 1u << true
                                                           << ", 2 logical CPUs, 1 physical CPUs";
        QTest::newRow("generic highest standard leaf 0") << Intel << 0u << Two << Htt << (1u << 26) << 0u << 0u << true
                                                         << 1u << 1u << false << ", 2 physical CPUs";
        QTest::newRow("AMD dual core") << Amd << 1u << Two << Htt << 0u << 0x80000008u << 1u << true << 1u << 2u
                                       << false << ", 2 CPU cores, 1 physical CPUs";
        QTest::newRow("AMD hyper-threading off") << Amd << 1u << Two << Htt << 0u << 0x80000008u << 0u << false << 1u
                                                 << 1u << true << ", 2 physical CPUs";
        // The package reports 4 logical processors and 2 cores, so the threads run and find an odd
        // id. The process has only 2 processors, which makes 2 / 2 = 1 core and, held at the
        // minimum, 1 package.
        QTest::newRow("AMD hyper-threading on") << Amd << 1u << Four << Htt << 0u << 0x80000008u << 1u << true << 2u
                                                << 2u << true << ", 2 logical CPUs, 1 CPU cores, 1 physical CPUs";
        QTest::newRow("AMD without the flag") << Amd << 1u << Two << 0u << 0u << 0x80000008u << 1u << true << 1u << 1u
                                              << false << ", 2 physical CPUs";
        QTest::newRow("AMD no logical count") << Amd << 1u << 0u << Htt << 0u << 0x80000008u << 1u << true << 1u << 1u
                                              << false << ", 2 physical CPUs";
        // Without leaf 0x80000008 one core and one thread are taken and no id thread runs,
        // although the flag is set and the logical count is 2. The generic reading does run them
        // when its leaf 4 is missing.
        QTest::newRow("AMD without leaf 0x80000008") << Amd << 1u << Two << Htt << 0u << 0x80000007u << 1u << true
                                                     << 1u << 1u << false << ", 2 physical CPUs";
        QTest::newRow("AMD fewer logical than cores") << Amd << 1u << (1u << 16) << Htt << 0u << 0x80000008u << 3u
                                                      << true << 1u << 4u << false << ", 2 CPU cores, 1 physical CPUs";
        QTest::newRow("AMD highest standard leaf 0") << Amd << 0u << Two << Htt << 0u << 0x80000008u << 1u << true
                                                     << 1u << 1u << false << ", 2 physical CPUs";
    }
    void topology()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, highestStandard);
        QFETCH(uint, leaf1Ebx);
        QFETCH(uint, leaf1Edx);
        QFETCH(uint, leaf4Eax);
        QFETCH(uint, highestExtended);
        QFETCH(uint, leaf80000008Ecx);
        QFETCH(bool, oddApicId);
        QFETCH(uint, threads);
        QFETCH(uint, cores);
        QFETCH(bool, threadsRun);
        QFETCH(QString, counts);
        const std::vector<int> Allowed = AllowedProcessors();
        if (Allowed.size() < 2)
            QSKIP("needs two processors to run on");
        // Exactly two processors are left to the process, since every expected count text is
        // worked out for a LogicalCount of 2.
        TAffinityScope Two({Allowed[0], Allowed[1]});
        SecondProcessor = Allowed[1];

        TCpuidReplay Replay;
        // All leaves are filled in even when the row's highest leaf excludes them, so a reader
        // that ignored the limit would pick up their values and fail the comparison.
        Replay.Vendor(vendor.constData(), highestStandard, highestExtended)
            .Leaf(1, {0xF29, leaf1Ebx, 0, leaf1Edx})
            .Leaf(4, {leaf4Eax, 0, 0, 0})
            .Leaf(0x80000008, {0, 0, leaf80000008Ecx, 0});
        Replay.ApicIdOfProcessor = oddApicId ? OddOnSecondProcessor : EvenEverywhere;

        // The pinned threads must run within the second the count allows them; a suite that
        // keeps the second processor busy at a raised priority can hold them off that long, so
        // a time-out is tried again (the counting itself is what this test checks).
        const auto Read = [&] { return vendor == "AuthenticAMD" ? ReadTopologyAmd() : ReadTopologyGeneric(); };
        const QString TimedOut = QString::fromLatin1(OsErrorMessage(ETIMEDOUT));
        std::optional<TProcessorTopology> Counted;
        int Attempts = 0;
        // Ends with the first successful count. A time-out is retried up to the fifth attempt,
        // whose error is passed on; any other error leaves at once, so a real failure is not
        // hidden by the retries.
        while (!Counted) {
            ++Attempts;
            try {
                Counted = Read();
            } catch (const TarveskError &Error) {
                if (Attempts == 5 || QString::fromLatin1(Error.what()) != TimedOut)
                    throw;
            }
        }
        const TProcessorTopology &Topology = *Counted;
        QCOMPARE(Topology.LogicalCount, 2u);
        QCOMPARE(Topology.ThreadsPerCore, threads);
        QCOMPARE(Topology.CoresPerPackage, cores);
        // The threads of an attempt that timed out may still ask after it.
        const size_t Asked = Replay.ApicIdProcessors().size();
        // After a single attempt the number is exact, one query for each of the two processors.
        // After a retry, late threads can add to it, so only a lower bound holds; where no threads
        // should run it must be 0 in either case.
        if (Attempts == 1)
            QCOMPARE(Asked, threadsRun ? size_t(2) : size_t(0));
        else
            QVERIFY(threadsRun ? Asked >= 2 : Asked == 0);
        QCOMPARE(QString::fromStdString(DescribeProcessorCounts(Topology)), counts);
    }

    // Each thread runs on its own processor of the affinity set, also when
    // that set leaves out processor 0.
    void apicIdThreadsArePinned_data()
    {
        QTest::addColumn<QString>("set");
        QTest::newRow("every allowed processor") << "all";
        QTest::newRow("the last processor alone") << "last";
        QTest::newRow("every other processor") << "alternate";
    }
    void apicIdThreadsArePinned()
    {
        QFETCH(QString, set);
        const std::vector<int> Allowed = AllowedProcessors();
        std::vector<int> Chosen;
        // For the allowed processors 0, 1, 2, 3 "all" chooses every one, "last" chooses 3 and
        // "alternate" chooses 1 and 3. The latter two leave out processor 0, so a thread pinned by
        // its index instead of by the processor's number would be caught.
        for (size_t Index = 0; Index < Allowed.size(); ++Index)
            if (set == "all" || (set == "last" && Index + 1 == Allowed.size()) || (set == "alternate" && Index % 2 == 1))
                Chosen.push_back(Allowed[Index]);
        // With one processor "alternate" chooses nothing, and "last" may choose processor 0, which
        // would not show the difference between index and number.
        if (Chosen.empty() || (set == "last" && Chosen.front() == 0))
            QSKIP("needs a second processor");
        TAffinityScope Restricted(Chosen);
        // Makes sure the restriction has taken effect before the threads are judged by it.
        QCOMPARE(AllowedProcessors(), Chosen);

        TCpuidReplay Replay;
        Replay.Vendor("GenuineIntel", 1).Leaf(1, {0xF29, 0, 0, 0});
        Replay.ApicIdOfProcessor = ProcessorNumber;
        // The expected answer: as ids equal processor numbers, it is true as soon as one chosen
        // number is odd.
        bool AnyOdd = false;
        for (int Processor : Chosen)
            AnyOdd = AnyOdd || (Processor & 1);

        QCOMPARE(AnyOddApicId(uint32_t(Chosen.size())), AnyOdd);
        std::vector<int> Seen = Replay.ApicIdProcessors();
        // The threads may ask in any order, so the list is sorted before it is compared. Equality
        // then means that each chosen processor was asked exactly once.
        std::sort(Seen.begin(), Seen.end());
        QCOMPARE(Seen, Chosen);
    }

    void apicIdBeyondTheSet()
    {
        const auto Count = uint32_t(AllowedProcessors().size());
        TCpuidReplay Replay;
        Replay.Vendor("GenuineIntel", 1).Leaf(1, {0xF29, 0, 0, 0});
        Replay.ApicIdOfProcessor = ProcessorNumber;
        // One thread more than there are processors cannot be pinned to a processor of its own.
        // The error must come before any thread has asked for an id, which the empty list below
        // confirms.
        QVERIFY_THROWS_EXCEPTION(TarveskError, AnyOddApicId(Count + 1));
        QCOMPARE(Replay.ApicIdProcessors().size(), size_t(0));
    }

    // A thread that does not finish within the second fails the description;
    // the thread itself is left to end on its own, writing into storage that
    // is still there.
    void apicIdThreadTooSlow()
    {
        TCpuidReplay Replay;
        Replay.Vendor("GenuineIntel", 1).Leaf(1, {0xF29, 0, 0, 0});
        Replay.ApicIdOfProcessor = ProcessorNumber;
        // Has to be set before the call, so that the one worker is held in its query until
        // Release() and the wait runs out.
        Replay.BlockApicIdQueries = true;
        QString Message;
        try {
            AnyOddApicId(1);
        } catch (const TarveskError &Error) {
            Message = QString::fromLatin1(Error.what());
        }
        QCOMPARE(Message, QString::fromLatin1(OsErrorMessage(ETIMEDOUT)));
        // Still 0 here: the call gave up while the worker was held, rather than waiting for it to
        // finish.
        QCOMPARE(Replay.BlockedQueriesDone.load(), 0);
        Replay.Release();
        // The worker uses Replay, which is a local of this method, so the method must not return
        // before the query is done.
        QTRY_COMPARE_WITH_TIMEOUT(Replay.BlockedQueriesDone.load(), 1, 5000);
        QTest::qWait(50);  // let the worker leave the replay before it goes
    }

    void describeWithoutLeaf1()
    {
        TCpuidReplay Replay;
        Replay.Vendor("GenuineIntel", 0);
        const QString Description = QString::fromStdString(DescribeProcessor());
        // The text starts with the comma of the clock part, because without leaf 1 the name is
        // empty. Threads and cores count as 1 each, so only physical CPUs can follow, and nothing
        // follows when the process has one processor.
        QVERIFY2(QRegularExpression("^, \\d+\\.\\d MHz(, \\d+ physical CPUs)?$").match(Description).hasMatch(),
                 qPrintable(Description));
        // the separator is the caller's (the window's locale), never the C library's
        const QString Comma = QString::fromStdString(DescribeProcessor(","));
        QVERIFY2(QRegularExpression("^, \\d+,\\d MHz(, \\d+ physical CPUs)?$").match(Comma).hasMatch(),
                 qPrintable(Comma));
    }

    void thisMachine()
    {
        const QMap<QString, QString> Info = CpuInfo();
        if (!Info.contains("vendor_id") || !Info.contains("cpu family"))
            QSKIP("/proc/cpuinfo does not describe the processor here");
        const QString First = QString::fromStdString(DescribeProcessor());

        // The signature part, as /proc/cpuinfo's decimal fields give it.
        const int Family = Info["cpu family"].toInt();
        const int Model = Info["model"].toInt();
        const int Stepping = Info["stepping"].toInt();
        // /proc/cpuinfo gives the family as a sum, 15 plus the extended family, while the
        // description writes the extended family in front of the F. Family 25 has extended family
        // 10, so 15 + 10 * 16 = 175 = 0xAF and the text is "0AF". Below 15 the description shows
        // only the model's low digit, hence the mask: model 158 (0x9E) appears as E.
        const QString Signature
            = Family >= 15 ? QString::asprintf("family %03X, model %02X, stepping %X", 15 + (Family - 15) * 16, Model,
                                               Stepping)
                           : QString::asprintf("family %X, model %X, stepping %X", Family, Model & 0xF, Stepping);
        // The parentheses are optional because a processor without a name has none. Any type from
        // 0 to 3 is accepted, as the fields read here do not give it.
        QVERIFY2(First.contains(QRegularExpression("\\(?" + QRegularExpression::escape(Info["vendor_id"])
                                                   + ", type [0-3], " + QRegularExpression::escape(Signature)
                                                   + "\\)?, ")),
                 qPrintable(First));
        // The name is compared only when the description has one, which the parenthesis before the
        // vendor shows.
        if (Info.contains("model name") && First.contains(" (" + Info["vendor_id"] + ","))
            QVERIFY2(First.startsWith(Info["model name"]), qPrintable(First));

        const QString Megahertz = MegahertzOf(First);
        QVERIFY2(!Megahertz.isEmpty(), qPrintable(First));
        if (Info.contains("cpu MHz")) {
            // Only a gross error, a unit or a factor, is a fault: the kernel
            // shows the current clock, the time-stamp counter runs at the
            // nominal one.
            const double Ratio = QString(Megahertz).replace(',', '.').toDouble() / Info["cpu MHz"].toDouble();
            QVERIFY2(Ratio > 0.2 && Ratio < 5, qPrintable(First + " / " + Info["cpu MHz"]));
        }

        // The counts come last and are empty for a single processor, so the text ends either with
        // the physical CPUs or with the clock.
        const auto Logical = AllowedProcessors().size();
        if (Logical > 1)
            QVERIFY2(First.contains(QRegularExpression(", \\d+ physical CPUs$")), qPrintable(First));
        else
            QVERIFY2(First.endsWith(" MHz"), qPrintable(First));

        // Measured once: the second description shows the same figure.
        const QString Second = QString::fromStdString(DescribeProcessor());
        QCOMPARE(MegahertzOf(Second), Megahertz);
        QCOMPARE(Second, First);
    }

    void restrictedToOneProcessor()
    {
        const std::vector<int> Allowed = AllowedProcessors();
        // Taken before the affinity is narrowed, so that it describes the full set the process
        // started with.
        const QString Whole = QString::fromStdString(DescribeProcessor());
        TAffinityScope One({Allowed.back()});
        QCOMPARE(AllowedProcessorCount(), 1u);
        const QString Restricted = QString::fromStdString(DescribeProcessor());
        QVERIFY2(Restricted.endsWith(" MHz"), qPrintable(Restricted));
        QCOMPARE(MegahertzOf(Restricted), MegahertzOf(Whole));
        // Only the counts at the end depend on the affinity set, so the restricted text must be
        // the beginning of the whole one. With one allowed processor from the start the two are
        // equal, which passes too.
        QVERIFY(Whole.startsWith(Restricted));
    }
};

// Runs the cases without creating an application object. The .moc include below is needed because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TProcessorDescriptionTest)
#include "tst_ProcessorDescription.moc"
