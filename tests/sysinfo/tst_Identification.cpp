// Processor identification and the tuning target, against recorded
// processors and against this machine.
#include "CpuidBits.h"
#include "CpuidReplay.h"
#include "KelvraneCPUID.h"

#include <QtTest>

#include <csignal>

// Checks processor identification by answering its CPUID queries from a recorded TCpuidReplay and
// comparing what it leaves in the globals ProcessorIdentity and TuningTarget. A data-driven test
// fills a replay, calls Identify while that replay is still alive, and then reads the globals,
// which the tests share. Because each replayed run overwrites them, initTestCase copies the values
// found at program start before any test runs, and thisMachine compares that copy with what the
// kernel reports. Two further tests run the real instruction probes on this machine and check that
// signal and floating-point state come back as they were.
Q_DECLARE_METATYPE(TCpuidResult)

namespace {

// Classification takes no arguments and works from the identity left in the globals, so it has to
// run second. In the other order the target would belong to the previous test's processor.
void Identify()
{
    IdentifyProcessor();
    ClassifyTuningTarget();
}

// A processor with leaf 1 and optionally the extended leaves.
void Record(TCpuidReplay &Replay, const char *Vendor, uint32_t Signature, uint32_t Edx, uint32_t Ecx = 0,
            uint32_t HighestExtended = 0, uint32_t ExtendedFeatures = 0)
{
    // Leaf 1 is announced as the highest standard leaf, so leaf 2 is not asked for and no cache
    // sizes come from it. The four values of a leaf stand in the order EAX, EBX, ECX, EDX, which
    // puts Ecx before Edx here although the parameters come the other way round.
    Replay.Vendor(Vendor, 1, HighestExtended).Leaf(1, {Signature, 0, Ecx, Edx});
    // With the default HighestExtended of 0 this leaf is not recorded and ExtendedFeatures has no
    // effect. A test that wants extended flags must pass at least 0x80000001.
    if (HighestExtended >= 0x80000001)
        Replay.Leaf(0x80000001, {0, 0, 0, ExtendedFeatures});
}

// The instruction guard takes a plain function to try, and this is the one that must fault.
void IllegalInstruction()
{
    // The architecture reserves ud2 as an undefined instruction, so it faults on every x86
    // processor and Linux turns that into SIGILL.
    asm volatile("ud2");
}

// Must still be 0 after the guard has caught its faults: a higher count would mean that a SIGILL
// reached the handler installed before the guard.
int PreviousHandlerCalls = 0;
void CountingHandler(int)
{
    ++PreviousHandlerCalls;
}

// The first "key : value" of /proc/cpuinfo for key, or an empty text.
QString CpuInfoField(const QString &Key)
{
    QFile File("/proc/cpuinfo");
    // Without the file the result is the same empty text as for a missing key, which thisMachine
    // turns into a skip.
    if (!File.open(QIODevice::ReadOnly))
        return {};
    // Files under /proc report a size of 0, so the text is read in one go instead of looping until
    // the end of the file, which could seem reached at once.
    for (const QByteArray &Line : File.readAll().split('\n')) {
        // A line without a colon gives -1 and fails the test below, as do the blank lines between
        // processors.
        const int Colon = Line.indexOf(':');
        // Trimming removes the tabs that pad the key. Comparing the whole key keeps "model" from
        // matching "model name", and returning at the first match picks the first processor
        // listed.
        if (Colon > 0 && QString::fromLatin1(Line.left(Colon)).trimmed() == Key)
            return QString::fromLatin1(Line.mid(Colon + 1)).trimmed();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, and calls a slot named
// with the suffix _data first to supply the rows of the test it is named after. The column types
// given there must match the QFETCH types, which is why enumeration values are cast to int or uint
// throughout.
class TIdentificationTest : public QObject {
    Q_OBJECT

    TProcessorIdentity StartIdentity{};
    TTuningTarget StartTarget{};

private slots:
    // Qt Test calls this slot once before all tests. Copying any later would pick up a replayed
    // processor instead of the real one.
    void initTestCase()
    {
        StartIdentity = ProcessorIdentity;
        StartTarget = TuningTarget;
    }

    void withoutIdentificationInstruction_data()
    {
        QTest::addColumn<bool>("hasFpu");
        QTest::addColumn<uint>("features");
        QTest::newRow("floating-point unit") << true << uint(FeatureFPU);
        QTest::newRow("no floating-point unit") << false << 0u;
    }
    void withoutIdentificationInstruction()
    {
        QFETCH(bool, hasFpu);
        QFETCH(uint, features);
        TCpuidReplay Replay;
        // A complete and recognisable answer is recorded even though the instruction is said to be
        // absent. The zeros expected below therefore show that the record was not used, not that
        // it was empty.
        Record(Replay, "GenuineIntel", 0x6D8, Leaf1Edx::Pentium4);
        Replay.HasCpuid = false;
        Replay.HasFpu = hasFpu;
        Identify();
        QCOMPARE(uint(ProcessorIdentity.Features), features);
        QCOMPARE(int(ProcessorIdentity.Vendor), int(VendorUnknown));
        QCOMPARE(ProcessorIdentity.Signature, 0u);
        QCOMPARE(int(ProcessorIdentity.Family), 0);
        QCOMPARE(int(ProcessorIdentity.CacheL2), 0);
        // Not even the vendor leaf may be asked for, since executing CPUID on a processor without
        // it would fault.
        QVERIFY(!Replay.WasQueried(0));
        // An FPU without CMOV matches no generic target.
        QCOMPARE(int(TuningTarget), int(TargetRTLReplacement));
    }

    void vendor_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("vendor");
        // Index 0 is the unknown vendor and is left to the rows below. The identification texts
        // are taken as exactly 12 bytes, the length CPUID returns, without relying on a
        // terminating NUL.
        for (int Vendor = 1; Vendor < ProcessorVendorCount; ++Vendor)
            QTest::newRow(ProcessorVendorNames[Vendor]) << QByteArray(ProcessorVendorIds[Vendor], 12) << Vendor;
        // The explicit length keeps the trailing NULs, which a QByteArray made from the literal
        // alone would drop. These rows show that all 12 bytes count: a different letter case or a
        // NUL in place of the last blank is enough for no match.
        QTest::newRow("hypervisor text") << QByteArray("KVMKVMKVM\0\0\0", 12) << 0;
        QTest::newRow("letter case differs") << QByteArray("genuineIntel") << 0;
        QTest::newRow("final blank missing") << QByteArray("UMC UMC UMC\0", 12) << 0;
        QTest::newRow("all NUL") << QByteArray(12, '\0') << 0;
    }
    void vendor()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, vendor);
        TCpuidReplay Replay;
        // The text is passed with its length so that embedded NULs reach the replay. Leaf
        // 0x80000006 holds the level 2 size in KB in the upper half of ECX, so 512 << 16 is read
        // back as 512.
        Replay.Vendor(std::string_view(text.constData(), 12), 1, 0x80000006)
            .Leaf(1, {0xF29, 0, 0, Leaf1Edx::Pentium4})
            .Leaf(0x80000006, {0, 0, 512u << 16, 0});
        Identify();
        QCOMPARE(int(ProcessorIdentity.Vendor), vendor);
        // Whatever the vendor, the signature, flags and caches are read.
        QCOMPARE(ProcessorIdentity.Signature, 0xF29u);
        QVERIFY(ProcessorIdentity.Features & FeatureSSE2);
        QCOMPARE(int(ProcessorIdentity.CacheL2), 512);
        // The same 0xF29 with the Intel vendor gives TargetNorthwood in the tuningTarget rows.
        // Without a known vendor the choice falls to the feature flags, and SSE2 leads to the
        // blended target.
        if (vendor == VendorUnknown) {
            // A family 15, model 2 signature is no Northwood without the vendor.
            QCOMPARE(int(TuningTarget), int(TargetBlendedSSE2));
            QCOMPARE(QString::fromLatin1(ProcessorVendorNames[ProcessorIdentity.Vendor]), QStringLiteral("Unknown"));
        }
    }

    // Early Intel family 6 processors set the SEP bit without having usable SYSENTER, so the flag
    // is dropped for Intel signatures below 0x633.
    void sepFlag_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<bool>("sep");
        QTest::newRow("Intel 0x611") << QByteArray("GenuineIntel") << 0x611u << false;
        QTest::newRow("Intel 0x632") << QByteArray("GenuineIntel") << 0x632u << false;
        QTest::newRow("Intel 0x633") << QByteArray("GenuineIntel") << 0x633u << true;
        // Bits 14 and 15 are masked out before the comparison: 0xC611 becomes 0x611, which is
        // below 0x633, and the flag goes.
        QTest::newRow("Intel reserved bits 14-15 ignored") << QByteArray("GenuineIntel") << 0xC611u << false;
        // The type bits 12 and 13 stay in the compared value, so 0x1611 is above 0x633 and the
        // flag is kept although family, model and stepping equal those of 0x611.
        QTest::newRow("Intel type bits compared") << QByteArray("GenuineIntel") << 0x1611u << true;
        QTest::newRow("Intel 0xF29") << QByteArray("GenuineIntel") << 0xF29u << true;
        // The signature rule applies to Intel; the same number from AMD keeps the flag.
        QTest::newRow("AMD 0x611") << QByteArray("AuthenticAMD") << 0x611u << true;
    }
    void sepFlag()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, signature);
        QFETCH(bool, sep);
        TCpuidReplay Replay;
        Record(Replay, vendor.constData(), signature, Leaf1Edx::SEP | Leaf1Edx::FPU);
        Identify();
        QCOMPARE(bool(ProcessorIdentity.Features & FeatureSEP), sep);
        // FPU comes from the same register as SEP. Its presence proves that leaf 1 was read, so a
        // missing SEP is due to the signature rule and not to a lost leaf.
        QVERIFY(ProcessorIdentity.Features & FeatureFPU);
    }

    // Each flag from its own register bit, and from no other.
    void featureFlags_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("edx");
        QTest::addColumn<uint>("ecx");
        QTest::addColumn<uint>("extendedEdx");
        QTest::addColumn<uint>("features");
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD";
        // The expected value is the whole feature set and not a single bit to test, so a row also
        // fails when its register bit turns on some second flag.
        QTest::newRow("FPU") << Intel << Leaf1Edx::FPU << 0u << 0u << uint(FeatureFPU);
        QTest::newRow("TSC") << Intel << Leaf1Edx::TSC << 0u << 0u << uint(FeatureTSC);
        QTest::newRow("CX8") << Intel << Leaf1Edx::CX8 << 0u << 0u << uint(FeatureCX8);
        QTest::newRow("SEP") << Intel << Leaf1Edx::SEP << 0u << 0u << uint(FeatureSEP);
        QTest::newRow("CMOV") << Intel << Leaf1Edx::CMOV << 0u << 0u << uint(FeatureCMOV);
        QTest::newRow("MMX") << Intel << Leaf1Edx::MMX << 0u << 0u << uint(FeatureMMX);
        QTest::newRow("FXSR") << Intel << Leaf1Edx::FXSR << 0u << 0u << uint(FeatureFXSR);
        QTest::newRow("SSE") << Intel << Leaf1Edx::SSE << 0u << 0u << uint(FeatureSSE);
        QTest::newRow("SSE2") << Intel << Leaf1Edx::SSE2 << 0u << 0u << uint(FeatureSSE2);
        QTest::newRow("SSE3") << Intel << 0u << Leaf1Ecx::SSE3 << 0u << uint(FeatureSSE3);
        QTest::newRow("MONITOR on Intel") << Intel << 0u << Leaf1Ecx::MONITOR << 0u << uint(FeatureMONITOR);
        // MONITOR is dropped for AMD, so the single bit set here must leave no feature at all.
        QTest::newRow("MONITOR on AMD") << Amd << 0u << Leaf1Ecx::MONITOR << 0u << 0u;
        QTest::newRow("CX16") << Intel << 0u << Leaf1Ecx::CX16 << 0u << uint(FeatureCX16);
        QTest::newRow("X64") << Amd << 0u << 0u << ExtendedEdx::X64 << uint(FeatureX64);
        QTest::newRow("MMX extensions") << Amd << 0u << 0u << ExtendedEdx::MMXExtensions << uint(FeatureMMXExtensions);
        QTest::newRow("3DNow! extensions") << Amd << 0u << 0u << ExtendedEdx::Extended3DNow
                                           << uint(Feature3DNowExtensions);
        QTest::newRow("3DNow!") << Amd << 0u << 0u << ExtendedEdx::ThreeDNow << uint(Feature3DNow);
        // The sixteen features fill the low 16 bits. With all register bits set, Intel gives all
        // of them and AMD gives all but MONITOR; a register bit without a feature must add
        // nothing.
        QTest::newRow("every bit, Intel") << Intel << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFu;
        QTest::newRow("every bit, AMD") << Amd << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu
                                        << uint(0xFFFF & ~FeatureMONITOR);
    }
    void featureFlags()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, edx);
        QFETCH(uint, ecx);
        QFETCH(uint, extendedEdx);
        QFETCH(uint, features);
        TCpuidReplay Replay;
        // Signature 0xF29 lies above the Intel limit for SEP, so the SEP row is not filtered. The
        // highest extended leaf has to be 0x80000001 here, or Record would drop extendedEdx.
        Record(Replay, vendor.constData(), 0xF29, edx, ecx, 0x80000001, extendedEdx);
        Identify();
        QCOMPARE(uint(ProcessorIdentity.Features), features);
    }

    void tuningTarget_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<uint>("edx");
        QTest::addColumn<uint>("ecx");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("baseModel");
        QTest::addColumn<int>("target");
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD";
        const uint P4 = Leaf1Edx::Pentium4, Sse3 = Leaf1Ecx::SSE3;
        // Has neither SSE nor SSE2, so a processor with these flags and no target of its own ends
        // at the MMX blend.
        const uint Athlon = Leaf1Edx::FPU | Leaf1Edx::CMOV | Leaf1Edx::MMX;

        // A signature holds the stepping in bits 0-3, the base model in 4-7, the family in 8-11,
        // the extended model in 16-19 and the extended family in 20-27. 0xF29 is thus family 15,
        // model 2, stepping 9.
        QTest::newRow("Intel F15 M2 Northwood") << Intel << 0xF29u << P4 << 0u << 15 << 2 << 2 << int(TargetNorthwood);
        QTest::newRow("Intel F15 M0 Northwood") << Intel << 0xF07u << P4 << 0u << 15 << 0 << 0 << int(TargetNorthwood);
        QTest::newRow("Intel F15 M3 generic") << Intel << 0xF34u << P4 << Sse3 << 15 << 3 << 3 << int(TargetBlendedSSE2);
        QTest::newRow("Intel F15 M4 generic") << Intel << 0xF41u << P4 << Sse3 << 15 << 4 << 4 << int(TargetBlendedSSE2);
        QTest::newRow("Intel F15 M6 Presler") << Intel << 0xF65u << P4 << Sse3 << 15 << 6 << 6 << int(TargetPresler);
        // The extended model goes above the base model: 1 and 2 give 0x12. The base model is still
        // 2, yet this must not become a Northwood, so that target has to be matched on the full
        // model.
        QTest::newRow("Intel F15 extended model 1") << Intel << 0x10F22u << P4 << 0u << 15 << 0x12 << 2
                                                    << int(TargetBlendedSSE2);
        QTest::newRow("Intel F6 M13 Dothan") << Intel << 0x6D8u << P4 << 0u << 6 << 13 << 13 << int(TargetDothan);
        QTest::newRow("Intel F6 M14 Yonah") << Intel << 0x6E8u << P4 << Sse3 << 6 << 14 << 14 << int(TargetYonah);
        QTest::newRow("Intel F6 M15 generic") << Intel << 0x6F6u << P4 << Sse3 << 6 << 15 << 15
                                              << int(TargetBlendedSSE2);
        // Regression: the extended model counts for Intel family 6 too, or a
        // Skylake passes for a Yonah and a Broadwell for a Dothan.
        QTest::newRow("Intel Skylake 0x506E3") << Intel << 0x506E3u << P4 << Sse3 << 6 << 0x5E << 14
                                               << int(TargetBlendedSSE2);
        // Extended model 3 and base model 13 give 0x3D. Matched on the base model alone, 13 would
        // select Dothan.
        QTest::newRow("Intel Broadwell 0x306D4") << Intel << 0x306D4u << P4 << Sse3 << 6 << 0x3D << 13
                                                 << int(TargetBlendedSSE2);
        QTest::newRow("Intel Core 2 0x10676") << Intel << 0x10676u << P4 << Sse3 << 6 << 0x17 << 7
                                              << int(TargetBlendedSSE2);
        // For AMD the extended model does not count in family 6. 0x10681 has an extended model of
        // 1, but the model stays 8 and does not become 0x18.
        QTest::newRow("AMD F6 keeps the base model") << Amd << 0x10681u << Athlon << 0u << 6 << 8 << 8
                                                     << int(TargetBlendedMMX);
        // Extended model 2 and base model 11 give 0x2B. The AMD family 15 targets go by the base
        // model instead of the full one, and SSE3 then separates the X2 from the plain AMD64, as
        // the next row shows with the same signature.
        QTest::newRow("AMD F15 base 11 SSE3") << Amd << 0x20FB1u << P4 << Sse3 << 15 << 0x2B << 11
                                              << int(TargetAMD64X2);
        QTest::newRow("AMD F15 base 11 no SSE3") << Amd << 0x20FB1u << P4 << 0u << 15 << 0x2B << 11
                                                 << int(TargetAMD64);
        QTest::newRow("AMD F15 base 3 model 0x23 SSE3") << Amd << 0x20F32u << P4 << Sse3 << 15 << 0x23 << 3
                                                        << int(TargetAMD64X2);
        QTest::newRow("AMD F15 base 3 no SSE3") << Amd << 0xF32u << P4 << 0u << 15 << 3 << 3 << int(TargetAMD64);
        // Base model 4 is not among those that SSE3 turns into an X2; compare base models 3 and 11
        // above.
        QTest::newRow("AMD F15 base 4 SSE3") << Amd << 0x20F42u << P4 << Sse3 << 15 << 0x24 << 4
                                             << int(TargetAMD64);
        // The extended family is added to a base family of 15, so 1 gives 16. The AMD64 targets
        // belong to family 15 itself, and this processor falls through to the SSE2 blend.
        QTest::newRow("AMD extended family 1") << Amd << 0x100F22u << P4 << Sse3 << 16 << 2 << 2
                                               << int(TargetBlendedSSE2);
        // The extended family 0x0A gives 15 + 10 = 25.
        QTest::newRow("AMD extended family 10") << Amd << 0xA00F11u << P4 << Sse3 << 25 << 1 << 1
                                                << int(TargetBlendedSSE2);
        // Family 6, model 13 with SSE2 is a Dothan on Intel, so the vendor has to be part of the
        // match.
        QTest::newRow("AMD F6 M13 is no Dothan") << Amd << 0x6D0u << P4 << 0u << 6 << 13 << 13
                                                 << int(TargetBlendedSSE2);
        // From here on no row matches a named processor, and each one loses a feature: SSE without
        // SSE2 gives the SSE blend, MMX the MMX blend, and CMOV with FPU the plain IA-32 one.
        // Lacking either FPU or CMOV leaves TargetRTLReplacement, whatever else is present.
        QTest::newRow("SSE without SSE2") << Intel << 0x672u << (Athlon | Leaf1Edx::SSE) << 0u << 6 << 7 << 7
                                          << int(TargetBlendedSSE);
        QTest::newRow("FPU CMOV MMX") << Intel << 0x634u << Athlon << 0u << 6 << 3 << 3 << int(TargetBlendedMMX);
        QTest::newRow("FPU CMOV") << Intel << 0x617u << (Leaf1Edx::FPU | Leaf1Edx::CMOV) << 0u << 6 << 1 << 1
                                  << int(TargetBlendedIA32);
        QTest::newRow("CMOV MMX without FPU") << Intel << 0x617u << (Leaf1Edx::CMOV | Leaf1Edx::MMX) << 0u << 6 << 1
                                              << 1 << int(TargetRTLReplacement);
        QTest::newRow("FPU alone") << Intel << 0x543u << Leaf1Edx::FPU << 0u << 5 << 4 << 4
                                   << int(TargetRTLReplacement);
    }
    void tuningTarget()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, signature);
        QFETCH(uint, edx);
        QFETCH(uint, ecx);
        QFETCH(int, family);
        QFETCH(int, model);
        QFETCH(int, baseModel);
        QFETCH(int, target);
        TCpuidReplay Replay;
        Record(Replay, vendor.constData(), signature, edx, ecx);
        Identify();
        QCOMPARE(ProcessorIdentity.Signature, signature);
        QCOMPARE(int(ProcessorIdentity.Family), family);
        QCOMPARE(int(ProcessorIdentity.Model), model);
        QCOMPARE(int(ProcessorIdentity.BaseModel), baseModel);
        // Comparing names instead of numbers makes a failure readable in the test output.
        QCOMPARE(QString::fromLatin1(TuningTargetNames[TuningTarget]), QString::fromLatin1(TuningTargetNames[target]));
    }

    // The families the layout facts name for branches on a 32-byte
    // boundary, read from the signature as identification reads it.
    void jccErratumFamily_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<bool>("affected");
        QTest::newRow("Skylake client 0x506E3") << QByteArray("GenuineIntel") << 0x506E3u << true;
        // Extended model 5 and base model 5 give model 0x55. The next row has the same model and
        // differs in stepping, 7 against 4; both are affected.
        QTest::newRow("Skylake server 0x50654") << QByteArray("GenuineIntel") << 0x50654u << true;
        QTest::newRow("Cascade Lake 0x50657") << QByteArray("GenuineIntel") << 0x50657u << true;
        QTest::newRow("Kaby Lake 0x906E9") << QByteArray("GenuineIntel") << 0x906E9u << true;
        QTest::newRow("Whiskey Lake 0x806EB") << QByteArray("GenuineIntel") << 0x806EBu << true;
        QTest::newRow("Comet Lake 0xA0652") << QByteArray("GenuineIntel") << 0xA0652u << true;
        QTest::newRow("Broadwell 0x306D4") << QByteArray("GenuineIntel") << 0x306D4u << false;
        // Model 0x7E shares base model 14 with the affected 0x5E, 0x8E and 0x9E, so the extended
        // model alone tells them apart.
        QTest::newRow("Ice Lake 0x706E5") << QByteArray("GenuineIntel") << 0x706E5u << false;
        QTest::newRow("Yonah 0x6E8, the base model alone") << QByteArray("GenuineIntel") << 0x6E8u << false;
        QTest::newRow("AMD Zen 3 0xA00F11") << QByteArray("AuthenticAMD") << 0xA00F11u << false;
        // The signature is the one from the first row; the vendor alone makes the answer false.
        QTest::newRow("AMD with Skylake's numbers 0x506E3") << QByteArray("AuthenticAMD") << 0x506E3u << false;
    }
    void jccErratumFamily()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, signature);
        QFETCH(bool, affected);
        TCpuidReplay Replay;
        Record(Replay, vendor.constData(), signature, Leaf1Edx::Pentium4, Leaf1Ecx::SSE3);
        Identify();
        QCOMPARE(IsJccErratumFamily(ProcessorIdentity), affected);
    }

    void withoutSseState_data()
    {
        QTest::addColumn<uint>("signature");
        QTest::addColumn<int>("target");
        // A named target is matched by vendor, family and model and survives the loss of the SSE
        // flags. 0x6F6 has no such target, and with SSE2 and SSE gone its choice drops to the MMX
        // blend.
        QTest::newRow("Northwood stays Northwood") << 0xF29u << int(TargetNorthwood);
        QTest::newRow("generic falls back to MMX") << 0x6F6u << int(TargetBlendedMMX);
    }
    void withoutSseState()
    {
        QFETCH(uint, signature);
        QFETCH(int, target);
        TCpuidReplay Replay;
        Record(Replay, "GenuineIntel", signature, Leaf1Edx::Pentium4, Leaf1Ecx::SSE3 | Leaf1Ecx::CX16);
        // The processor reports SSE, but the trial instruction fails, as it does when the
        // operating system has not enabled the SSE state.
        Replay.SseRuns = false;
        Identify();
        // One trial decides for SSE, SSE2 and SSE3 together.
        QCOMPARE(Replay.SseProbes, 1);
        QCOMPARE(uint(ProcessorIdentity.Features & (FeatureSSE | FeatureSSE2 | FeatureSSE3)), 0u);
        QVERIFY(ProcessorIdentity.Features & FeatureMMX);
        // CX16 comes from the same register as SSE3. It must survive, which shows that the failed
        // trial clears the SSE flags and not the whole register.
        QVERIFY(ProcessorIdentity.Features & FeatureCX16);
        QCOMPARE(int(TuningTarget), target);
        QCOMPARE(QString::fromStdString(DescribeInstructionSet()), QStringLiteral("Intel MMX"));
    }

    // The trial depends on the SSE flag itself. With just SSE2 and SSE3 reported it is not run, so
    // both flags stay although the replay would have let it fail.
    void sseProbeOnlyWithSseFlag()
    {
        TCpuidReplay Replay;
        Record(Replay, "GenuineIntel", 0x634, Leaf1Edx::FPU | Leaf1Edx::CMOV | Leaf1Edx::MMX | Leaf1Edx::SSE2,
               Leaf1Ecx::SSE3);
        Replay.SseRuns = false;
        Identify();
        QCOMPARE(Replay.SseProbes, 0);
        QCOMPARE(uint(ProcessorIdentity.Features & (FeatureSSE2 | FeatureSSE3)), uint(FeatureSSE2 | FeatureSSE3));
    }

    // The real probe and its guard on this machine.
    void instructionGuard()
    {
        struct sigaction Counting = {}, Before = {}, After = {};
        Counting.sa_handler = CountingHandler;
        sigemptyset(&Counting.sa_mask);
        // The old disposition is kept in Before and put back at the end, so that the counting
        // handler does not outlive this test.
        QCOMPARE(sigaction(SIGILL, &Counting, &Before), 0);

        QVERIFY(SseInstructionRuns());
        // The guard has to catch the fault, report false and return here; without it the fault
        // would go to CountingHandler.
        QVERIFY(!InstructionRuns(IllegalInstruction));
        // Leaving a signal handler by a jump can leave its signal blocked, and a fault whose
        // signal is blocked ends the process. A second fault would expose that.
        QVERIFY(!InstructionRuns(IllegalInstruction));  // the guard works again after a fault
        QCOMPARE(PreviousHandlerCalls, 0);

        // The disposition in place before is back, and SIGILL is not left blocked.
        QCOMPARE(sigaction(SIGILL, nullptr, &After), 0);
        QVERIFY(After.sa_handler == CountingHandler);
        sigset_t Mask;
        // With a null new set the call changes nothing and just reads the mask of this thread; its
        // first argument is then ignored.
        pthread_sigmask(SIG_SETMASK, nullptr, &Mask);
        QVERIFY(!sigismember(&Mask, SIGILL));
        QCOMPARE(sigaction(SIGILL, &Before, nullptr), 0);
    }

    void machineProbes()
    {
        QVERIFY(HasCpuidInstruction());
        // The probe initialises the unit; the caller's control word survives it.
        const uint16_t Chosen = 0x1332;
        // Saved holds the control word from before the test, while Before and After are readings
        // on either side of the probe.
        uint16_t Saved, Before = 0, After = 0;
        asm volatile("fnstcw %0" : "=m"(Saved));
        asm volatile("fldcw %0" : : "m"(Chosen));
        asm volatile("fnstcw %0" : "=m"(Before));  // as the unit keeps it, reserved bits included
        // Initialising the unit sets the control word to 0x037F. The chosen 0x1332 differs from
        // it, so a probe that failed to restore the word would show in After.
        QVERIFY(HasFloatingPointUnit());
        asm volatile("fnstcw %0" : "=m"(After));
        // Restored ahead of the comparison, because a failing QCOMPARE returns at once and would
        // leave the chosen word in force for later tests.
        asm volatile("fldcw %0" : : "m"(Saved));
        QCOMPARE(After, Before);
    }

    // Leaf 2 packs one-byte cache descriptors into its four registers, except that the lowest byte
    // of EAX says how many times the leaf must be queried. Bytes takes the lowest byte first, so
    // its first argument in EAX is that count.
    void cacheDescriptors_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("highestStandard");
        QTest::addColumn<QList<TCpuidResult>>("leaf2");
        QTest::addColumn<int>("codeL1");
        QTest::addColumn<int>("dataL1");
        QTest::addColumn<int>("l2");
        QTest::addColumn<int>("l3");
        QTest::addColumn<int>("queries");
        const QByteArray Intel = "GenuineIntel", Cyrix = "CyrixInstead", Nsc = "Geode by NSC";
        using R = TCpuidResult;
        // Descriptor 0x06 is 8 KB of level 1 code, 0x0A is 8 KB of level 1 data and 0x43 is 512 KB
        // of level 2.
        QTest::newRow("one pass") << Intel << 2u << QList<R>{{Bytes(1, 0x06, 0x0A, 0x43), 0, 0, 0}} << 8 << 8 << 512
                                  << 0 << 1;
        // One descriptor in each register: 0x30 gives 32 KB code, 0x2C gives 32 KB data, 0x29
        // gives 4096 KB level 3 and 0x7D gives 2048 KB level 2. 0x2C sits in the lowest byte of
        // EBX, which must be read, since the count takes up that place in EAX alone.
        QTest::newRow("every byte but the count") << Intel << 2u
                                                  << QList<R>{{Bytes(1, 0, 0, 0x30), Bytes(0x2C, 0, 0, 0),
                                                               Bytes(0, 0x29, 0, 0), Bytes(0, 0, 0, 0x7D)}}
                                                  << 32 << 32 << 2048 << 4096 << 1;
        // The count of 2 asks for a second query. The first pass finds 16 KB code and 512 KB level
        // 2, and 0x45 in the second replaces the latter with 2048.
        QTest::newRow("two passes") << Intel << 2u
                                    << QList<R>{{Bytes(2, 0x08, 0, 0), 0, 0, Bytes(0, 0, 0, 0x43)},
                                                {Bytes(2, 0, 0, 0), 0, 0, Bytes(0, 0, 0, 0x45)}}
                                    << 16 << 0 << 2048 << 0 << 2;
        // The leaf is queried once to learn the count, and a count of 0 means that even the
        // descriptors already returned are not used.
        QTest::newRow("pass count 0") << Intel << 2u << QList<R>{{Bytes(0, 0x06, 0x0A, 0x43), 0x2C, 0, 0}} << 0 << 0
                                      << 0 << 0 << 1;
        // Leaf 2 lies above the highest standard leaf, so it must not be queried at all, hence 0
        // in the last column.
        QTest::newRow("highest standard leaf 1") << Intel << 1u << QList<R>{{Bytes(1, 0x06, 0, 0), 0, 0, 0}} << 0
                                                 << 0 << 0 << 0 << 0;
        // Bytes are taken from low to high: 0x45 sets 2048 KB and 0x43 then overwrites it with
        // 512.
        QTest::newRow("last one wins") << Intel << 2u << QList<R>{{Bytes(1, 0x45, 0x43, 0), 0, 0, 0}} << 0 << 0
                                       << 512 << 0 << 1;
        // A set top bit does not make identification pass over the register: its low byte 0x43
        // still gives 512 KB. The top byte reads as 0x80, which describes no cache on Intel.
        QTest::newRow("register bit 31 ignored") << Intel << 2u << QList<R>{{Bytes(1, 0, 0, 0), 0x80000043u, 0, 0}}
                                                 << 0 << 0 << 512 << 0 << 1;
        QTest::newRow("unknown descriptors") << Intel << 2u
                                             << QList<R>{{Bytes(1, 0xFF, 0x01, 0xB0), 0x5B5A5051u, 0, 0}} << 0 << 0
                                             << 0 << 0 << 1;
        // 0x22 sets 512 KB of level 3. When 0x40 arrives with a level 2 size already found, it
        // clears level 3. In the next row it comes before 0x43, finds no level 2 yet and leaves
        // the 512 in place, so the result depends on byte order.
        QTest::newRow("0x40 after L2") << Intel << 2u << QList<R>{{Bytes(1, 0x22, 0x43, 0x40), 0, 0, 0}} << 0 << 0
                                       << 512 << 0 << 1;
        QTest::newRow("0x40 before L2") << Intel << 2u << QList<R>{{Bytes(1, 0x22, 0x40, 0x43), 0, 0, 0}} << 0 << 0
                                        << 512 << 512 << 1;
        // Descriptors 0x70 and 0x80 depend on the vendor. On Intel 0x70 counts as 12 of level 1
        // code and 0x80 as nothing; on Cyrix and NSC 0x70 gives nothing and 0x80 gives 8 KB each
        // of code and data.
        QTest::newRow("0x70 on Intel") << Intel << 2u << QList<R>{{Bytes(1, 0x70, 0, 0), 0, 0, 0}} << 12 << 0 << 0
                                       << 0 << 1;
        QTest::newRow("0x70 on Cyrix") << Cyrix << 2u << QList<R>{{Bytes(1, 0x70, 0, 0), 0, 0, 0}} << 0 << 0 << 0
                                       << 0 << 1;
        QTest::newRow("0x70 on NSC") << Nsc << 2u << QList<R>{{Bytes(1, 0x70, 0, 0), 0, 0, 0}} << 0 << 0 << 0 << 0
                                     << 1;
        QTest::newRow("0x80 on Cyrix") << Cyrix << 2u << QList<R>{{Bytes(1, 0x80, 0, 0), 0, 0, 0}} << 8 << 8 << 0
                                       << 0 << 1;
        QTest::newRow("0x80 on NSC") << Nsc << 2u << QList<R>{{Bytes(1, 0x80, 0, 0), 0, 0, 0}} << 8 << 8 << 0 << 0
                                     << 1;
        QTest::newRow("0x80 on Intel") << Intel << 2u << QList<R>{{Bytes(1, 0x80, 0, 0), 0, 0, 0}} << 0 << 0 << 0
                                       << 0 << 1;
    }
    void cacheDescriptors()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, highestStandard);
        QFETCH(QList<TCpuidResult>, leaf2);
        QFETCH(int, codeL1);
        QFETCH(int, dataL1);
        QFETCH(int, l2);
        QFETCH(int, l3);
        QFETCH(int, queries);
        TCpuidReplay Replay;
        // No extended leaf is recorded, so the sizes compared below come from leaf 2 alone.
        Replay.Vendor(vendor.constData(), highestStandard).Leaf(1, {0x6B1, 0, 0, Leaf1Edx::FPU});
        // Each element answers one query of leaf 2, in order, so a row with two passes needs two
        // elements.
        Replay.Leaf2.assign(leaf2.begin(), leaf2.end());
        Identify();
        QCOMPARE(int(ProcessorIdentity.CodeCacheL1), codeL1);
        QCOMPARE(int(ProcessorIdentity.DataCacheL1), dataL1);
        QCOMPARE(int(ProcessorIdentity.CacheL2), l2);
        QCOMPARE(int(ProcessorIdentity.CacheL3), l3);
        QCOMPARE(int(Replay.Leaf2Queries), queries);
    }

    void extendedCacheSizes_data()
    {
        QTest::addColumn<QByteArray>("vendor");
        QTest::addColumn<uint>("signature");
        QTest::addColumn<uint>("highestExtended");
        QTest::addColumn<int>("codeL1");
        QTest::addColumn<int>("dataL1");
        QTest::addColumn<int>("l2");
        // Leaf 2 gives 8 KB + 8 KB level 1 and 256 KB level 2; leaf
        // 0x80000005 says 64 KB + 32 KB, 0x80000006 ECX is 0x40400000.
        const QByteArray Intel = "GenuineIntel", Amd = "AuthenticAMD", Cyrix = "CyrixInstead",
                         Centaur = "CentaurHauls";
        // The level 2 size is the upper half of ECX: 0x40400000 >> 16 is 0x4040. For AMD it
        // replaces the 256 from leaf 2, and level 1 is replaced as well.
        QTest::newRow("AMD takes level 1 from 0x80000005") << Amd << 0x622u << 0x80000006u << 64 << 32 << 0x4040;
        // This one signature has its reported size overridden by 64 KB. The next row, one stepping
        // later, takes the reported 0x4040 again.
        QTest::newRow("AMD 0x630 has 64 KB level 2") << Amd << 0x630u << 0x80000006u << 64 << 32 << 64;
        QTest::newRow("AMD 0x631 as reported") << Amd << 0x631u << 0x80000006u << 64 << 32 << 0x4040;
        // Intel and Cyrix take level 2 from the extended leaf but keep the level 1 sizes found
        // through leaf 2.
        QTest::newRow("Intel keeps leaf 2 level 1") << Intel << 0x6F6u << 0x80000006u << 8 << 8 << 0x4040;
        QTest::newRow("Cyrix keeps leaf 2 level 1") << Cyrix << 0x520u << 0x80000006u << 8 << 8 << 0x4040;
        // Centaur models 7 and 8 hold the size in the top byte: 0x40400000 >> 24 is 0x40, or 64
        // KB. Read like the others, it would come out as 0x4040.
        QTest::newRow("Centaur F6 M7 top byte") << Centaur << 0x673u << 0x80000006u << 64 << 32 << 0x40;
        QTest::newRow("Centaur F6 M8 top byte") << Centaur << 0x683u << 0x80000006u << 64 << 32 << 0x40;
        QTest::newRow("Centaur F6 M9 as others") << Centaur << 0x693u << 0x80000006u << 64 << 32 << 0x4040;
        // Leaf 0x80000005 is available here, but level 1 still keeps the 8 KB from leaf 2. The
        // extended sizes are used once the highest extended leaf reaches 0x80000006.
        QTest::newRow("highest extended 0x80000005") << Amd << 0x622u << 0x80000005u << 8 << 8 << 256;
    }
    void extendedCacheSizes()
    {
        QFETCH(QByteArray, vendor);
        QFETCH(uint, signature);
        QFETCH(uint, highestExtended);
        QFETCH(int, codeL1);
        QFETCH(int, dataL1);
        QFETCH(int, l2);
        TCpuidReplay Replay;
        // In leaf 0x80000005 the top byte of ECX is the level 1 data size and that of EDX the code
        // size. The values differ from each other and from leaf 2, so a swapped or skipped source
        // shows.
        Replay.Vendor(vendor.constData(), 2, highestExtended)
            .Leaf(1, {signature, 0, 0, Leaf1Edx::FPU})
            .Leaf(0x80000001, {0, 0, 0, ExtendedEdx::X64})
            .Leaf(0x80000005, {0, 0, 32u << 24, 64u << 24})
            .Leaf(0x80000006, {0, 0, 0x40400000, 0});
        Replay.Leaf2 = {{Bytes(1, 0x06, 0x0A, 0x42), 0, 0, 0}};
        Identify();
        QCOMPARE(int(ProcessorIdentity.CodeCacheL1), codeL1);
        QCOMPARE(int(ProcessorIdentity.DataCacheL1), dataL1);
        QCOMPARE(int(ProcessorIdentity.CacheL2), l2);
        // The extended flags need just leaf 0x80000001, so they are found even in the row whose
        // cache leaves go unused.
        QVERIFY(ProcessorIdentity.Features & FeatureX64);
    }

    // The extended leaves have a limit of their own. With highest standard leaf 0 the recorded
    // leaf 1 is not asked for, yet X64 from leaf 0x80000001 is still found. Without FPU and CMOV
    // the target is then TargetRTLReplacement.
    void highestStandardLeafZero()
    {
        TCpuidReplay Replay;
        Replay.Vendor("GenuineIntel", 0, 0x80000001)
            .Leaf(1, {0xF29, 0, 0, Leaf1Edx::Pentium4})
            .Leaf(0x80000001, {0, 0, 0, ExtendedEdx::X64});
        Identify();
        QCOMPARE(int(ProcessorIdentity.Vendor), int(VendorIntel));
        QVERIFY(!Replay.WasQueried(1));
        QCOMPARE(ProcessorIdentity.Signature, 0u);
        QCOMPARE(uint(ProcessorIdentity.Features), uint(FeatureX64));
        QCOMPARE(int(TuningTarget), int(TargetRTLReplacement));
    }

    // A step that fails leaves what the earlier steps found, and nothing escapes.
    void failingStepIsDiscarded_data()
    {
        QTest::addColumn<uint>("failingLeaf");
        QTest::addColumn<bool>("hasStandard");
        QTest::addColumn<bool>("hasCaches");
        // The steps run in the order leaf 1, leaf 2, extended leaves, and a failure also ends the
        // steps after it. If leaf 1 fails there is no signature, and neither leaf 2 nor 0x80000006
        // supplies a cache size.
        QTest::newRow("leaf 1") << 1u << false << false;
        QTest::newRow("leaf 2") << 2u << true << false;
        // The extended step fails at its first query, so the 512 KB from leaf 2 remains and is not
        // replaced by 1024.
        QTest::newRow("leaf 0x80000000") << 0x80000000u << true << true;
    }
    void failingStepIsDiscarded()
    {
        QFETCH(uint, failingLeaf);
        QFETCH(bool, hasStandard);
        QFETCH(bool, hasCaches);
        TCpuidReplay Replay;
        // The two sources give different level 2 sizes, 1024 here and 512 from descriptor 0x43
        // below, so the result tells which step supplied it.
        Replay.Vendor("GenuineIntel", 2, 0x80000006)
            .Leaf(1, {0xF29, 0, 0, Leaf1Edx::Pentium4})
            .Leaf(0x80000001, {0, 0, 0, ExtendedEdx::X64})
            .Leaf(0x80000006, {0, 0, 1024u << 16, 0});
        Replay.Leaf2 = {{Bytes(1, 0x43, 0, 0), 0, 0, 0}};
        Replay.Failing = {failingLeaf};
        Identify();
        QCOMPARE(int(ProcessorIdentity.Vendor), int(VendorIntel));
        QCOMPARE(ProcessorIdentity.Signature, hasStandard ? 0xF29u : 0u);
        QCOMPARE(int(ProcessorIdentity.CacheL2), hasCaches ? 512 : 0);
        // Holds for all rows, because the extended step either fails itself or is not reached.
        QVERIFY(!(ProcessorIdentity.Features & FeatureX64));
        QCOMPARE(int(TuningTarget), int(hasStandard ? TargetNorthwood : TargetRTLReplacement));
    }

    void instructionSet_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<uint>("features");
        QTest::addColumn<QString>("text");
        // The text names the vendor and then those of MMX, SSE, SSE2 and SSE3 that are present.
        // FPU and CMOV must leave no trace in it.
        QTest::newRow("none of the four") << int(VendorCyrix) << uint(FeatureFPU | FeatureCMOV) << "Cyrix";
        QTest::newRow("unknown vendor, all four")
            << int(VendorUnknown) << uint(FeatureMMX | FeatureSSE | FeatureSSE2 | FeatureSSE3)
            << "Unknown MMX SSE SSE2 SSE3";
        QTest::newRow("Intel Pentium 4") << int(VendorIntel) << uint(FeatureMMX | FeatureSSE | FeatureSSE2 | FeatureX64)
                                         << "Intel MMX SSE SSE2";
        // SSE3 is listed though SSE and SSE2 are absent, since no flag is taken to imply another.
        QTest::newRow("each tested alone") << int(VendorCentaur) << uint(FeatureSSE3 | FeatureMMX)
                                           << "Centaur (VIA) MMX SSE3";
    }
    void instructionSet()
    {
        QFETCH(int, vendor);
        QFETCH(uint, features);
        QFETCH(QString, text);
        // The identity is written directly, without a replay or Identify. Starting from an empty
        // one keeps values of earlier tests out.
        ProcessorIdentity = TProcessorIdentity{};
        ProcessorIdentity.Vendor = TProcessorVendor(vendor);
        ProcessorIdentity.Features = TProcessorFeatures(features);
        QCOMPARE(QString::fromStdString(DescribeInstructionSet()), text);
    }

    // What program start found is what the machine says.
    void thisMachine()
    {
        // What module initialisation found, against what the kernel read
        // from the same processor on its own.
        const QString Vendor = CpuInfoField("vendor_id");
        if (Vendor.isEmpty())
            QSKIP("/proc/cpuinfo has no vendor_id on this machine");
        QCOMPARE(QString::fromLatin1(ProcessorVendorIds[StartIdentity.Vendor]), Vendor);
        // The kernel prints the combined family and model in decimal, so model 0x5E appears as 94
        // and can be compared directly with the decoded fields.
        QCOMPARE(int(StartIdentity.Family), CpuInfoField("cpu family").toInt());
        QCOMPARE(int(StartIdentity.Model), CpuInfoField("model").toInt());
        QCOMPARE(int(StartIdentity.Signature & 0xF), CpuInfoField("stepping").toInt());
        // The base model is the low four bits of the combined one: 0x5E & 0xF is 14.
        QCOMPARE(int(StartIdentity.BaseModel), CpuInfoField("model").toInt() & 0xF);

        // Splitting into words makes the later lookup exact; a text search for "sse" would also
        // succeed on "sse2".
        const QStringList Flags = CpuInfoField("flags").split(' ');
        // The kernel has its own names for some flags: "pni" is SSE3 and "lm" is 64-bit mode.
        // MONITOR would not fit in this table, because identification drops it on AMD.
        const struct {
            const char *Flag;
            TProcessorFeatures Mask;
        } Pairs[] = {{"fpu", FeatureFPU},   {"tsc", FeatureTSC},   {"cx8", FeatureCX8},   {"cmov", FeatureCMOV},
                     {"mmx", FeatureMMX},   {"fxsr", FeatureFXSR}, {"sse", FeatureSSE},   {"sse2", FeatureSSE2},
                     {"pni", FeatureSSE3},  {"cx16", FeatureCX16}, {"lm", FeatureX64}};
        // Compared in both directions, so a flag found without the kernel listing it fails just
        // like a missing one. The flag's name is the failure message.
        for (const auto &Pair : Pairs)
            QVERIFY2(Flags.contains(Pair.Flag) == bool(StartIdentity.Features & Pair.Mask), Pair.Flag);

        // the cache sizes as the kernel lists them for the first processor
        const QDir Caches(QStringLiteral("/sys/devices/system/cpu/cpu0/cache"));
        const QStringList Indexes = Caches.entryList({QStringLiteral("index*")}, QDir::Dirs);
        if (Indexes.isEmpty())
            QSKIP("the kernel lists no caches on this machine");
        // An unreadable field gives an empty text. For the size that fails the check for a final K
        // below, and the entry is passed over.
        auto Read = [&](const QString &Index, const char *Field) {
            QFile File(Caches.filePath(Index + QLatin1Char('/') + QLatin1String(Field)));
            return File.open(QIODevice::ReadOnly) ? QString::fromLatin1(File.readAll()).trimmed() : QString();
        };
        for (const QString &Index : Indexes) {
            const QString Level = Read(Index, "level"), Type = Read(Index, "type");
            QString Size = Read(Index, "size");
            // The kernel writes sizes such as "32K"; the suffix is removed before the conversion,
            // which would otherwise give 0.
            if (!Size.endsWith(QLatin1Char('K')))
                continue;
            Size.chop(1);
            const int Kilobytes = Size.toInt();
            // Level 1 has separate data and instruction entries and needs the type to tell them
            // apart, while level 2 is compared whatever its type. Entries of other levels are
            // passed over.
            if (Level == QLatin1String("1") && Type == QLatin1String("Data"))
                QCOMPARE(int(StartIdentity.DataCacheL1), Kilobytes);
            else if (Level == QLatin1String("1") && Type == QLatin1String("Instruction"))
                QCOMPARE(int(StartIdentity.CodeCacheL1), Kilobytes);
            else if (Level == QLatin1String("2"))
                QCOMPARE(int(StartIdentity.CacheL2), Kilobytes);
        }
    }
};

// Supplies a main function that creates no application object, which these tests do not need. The
// .moc file is included after it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_APPLESS_MAIN(TIdentificationTest)
#include "tst_Identification.moc"
