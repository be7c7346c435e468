// The movability check on real objects: each way a routine can be tied to
// its address, in assembly (where the assembler says which instruction it
// is) and as compilers produce it, and the routines that are movable,
// among them the examples users start from.
#include "Movability.h"
#include "PlacementFixtures.h"

#include <QRegularExpression>
#include <QTest>

// Checks CheckMovable against routines in real object files, in two table-driven tests: one for
// routines that must be refused, one for routines that must pass. Each row names an object and a
// routine; ReadFacts turns the file image into the routine's facts, CheckMovable judges them and
// MovabilityRefusal puts the verdict into words. Qt Test runs a test slot once for each row of the
// _data slot that shares its name. For the assembly cases the expected offset is a word stored in
// the object itself, so the assembler and not the checker supplies it.
class TMovabilityTest : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void movable_data();
    void movable();
};

void TMovabilityTest::refused_data()
{
    // Rows fill the columns by position, so each row must stream its values in this order and with
    // these types.
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");
    // the assembly fixture's case whose assembled offset is expected; for
    // compiled code the first byte the instruction must have instead
    QTest::addColumn<QByteArray>("Case");
    // Compared with the byte at the refused offset; -1, which no byte can equal, turns the
    // comparison off.
    QTest::addColumn<int>("Opcode");
    QTest::addColumn<QString>("Instruction");   // a pattern
    QTest::addColumn<QString>("Reason");

    const QByteArray Asm = FIXTURE_ASM_PATH;
    // One case name gives both lookups: "CallNext" becomes the routine Tarvesk_Fixture_CallNext
    // here and the word RefusedAt_CallNext in refused().
    auto Row = [&Asm](const char *Name, const char *Case, const char *Instruction, const char *Reason) {
        QTest::newRow(Name) << Asm << QByteArray("Tarvesk_Fixture_") + Case << QByteArray(Case) << -1
                            << QString::fromLatin1(Instruction) << QString::fromLatin1(Reason);
    };
    Row("undecodable bytes", "Undecodable", "^bytes 0f 04 c2 04 00$", "the bytes cannot be decoded");
    // A mov of a 32-bit immediate into eax takes 5 bytes, so in a 5-byte routine it overruns
    // unless it comes first. The pattern leaves the digits above 0201 open.
    Row("last instruction past the size", "RunsPast", "^mov eax, 0x[0-9a-f]*0201$",
        "the instruction runs past the routine's 5 bytes");
    // inc eax fits inside the routine but neither returns nor jumps, so a copy would run on into
    // whatever lies behind it.
    Row("last instruction goes on", "FallsThrough", "^inc eax$", "the last instruction runs on past the routine's end");
    Row("absolute load", "AbsoluteLoad", "^mov ebx, dword ptr \\[0x12345678\\]$", "it refers to memory through an absolute address");
    Row("absolute moffs load", "AbsoluteMoffs", "^mov eax, dword ptr \\[0x1000\\]$",
        "it refers to memory through an absolute address");
    // The bytes look like a mov of a plain constant; only the relocation shows that the loader
    // adds the load address to it.
    Row("relocation inside", "RelocationInside", "^mov eax, 0x[0-9a-f]+$", "a relocation (R_386_RELATIVE) falls inside it");
    Row("call to the next instruction", "CallNext", "^call 0x[0-9a-f]+$",
        "a call to the next instruction reads the routine's own address");
    Row("call inside", "CallInside", "^call 0x[0-9a-f]+$", "a call inside the routine pushes the routine's own address");
    Row("jump out", "JumpOut", "^jz 0x[0-9a-f]+ <Tarvesk_Fixture_Movable>$", "a jump leaves the routine's bytes");
    // The end is exclusive: in a routine of N bytes the valid targets are offsets 0 to N-1.
    Row("jump to the end", "JumpToEnd", "^jnz 0x[0-9a-f]+", "a jump leaves the routine's bytes");
    Row("jump into an instruction", "JumpIntoInstruction", "^jz 0x[0-9a-f]+$", "a jump lands inside an instruction");
    Row("indirect jump", "IndirectJump", "^jmp eax$", "an indirect jump");
    Row("indirect call", "IndirectCall", "^call dword ptr \\[edx\\+0x4\\]$", "an indirect call");
    Row("far jump", "FarJump", "^jmp far 0x0023:0x00401000$", "a far jump goes to an absolute address");
    // The processor keeps only the low 16 bits of the target: 0x08041234 would become 0x1234.
    Row("16-bit operand jump", "ShortOperandJump", "^jmp 0x[0-9a-f]+$",
        "a branch with a 16-bit operand size cuts the address to 16 bits");
    Row("x87 environment", "X87Environment", "^fnstenv \\[esp\\]$", "it stores the address of the last x87 instruction");
    // Packed entries carry no type of their own, yet the refusal must read the same as for an
    // ordinary relative relocation.
    QTest::newRow("packed relocation inside")
        << QByteArray(FIXTURE_RELR_PATH) << QByteArray("Tarvesk_Fixture_RelocationInside") << QByteArray("RelocationInside")
        << -1 << QStringLiteral("^mov eax, 0x[0-9a-f]+$") << QStringLiteral("a relocation (R_386_RELATIVE) falls inside it");

    // No closing bracket after CountFrom, so a suffix the compiler adds to a static function's
    // name still matches.
    QTest::newRow("calls a helper") << QByteArray(FIXTURE_CALLS_PATH) << QByteArray("Tarvesk_Fixture_CallsHelper")
                                    << QByteArray() << 0xe8 << QStringLiteral("^call 0x[0-9a-f]+ <CountFrom")
                                    << QStringLiteral("a call leaves the routine's bytes");
    QTest::newRow("-fPIC reads a global") << QByteArray(FIXTURE_PIC_GLOBAL_PATH) << QByteArray("Tarvesk_Fixture_ReadsGlobal")
                                          << QByteArray() << 0xe8
                                          << QStringLiteral("^call 0x[0-9a-f]+ <__x86\\.get_pc_thunk\\.[a-z]+>$")
                                          << QStringLiteral("a call to a get_pc_thunk reads the routine's own address, as -fPIC code does to reach "
                                                            "data outside its bytes: the routine uses a global: remove it or "
                                                            "build with -fno-pic (which names what is left)");
    // The compiler chooses the instruction here, so the pattern is unanchored and asks only for an
    // absolute address in brackets.
    QTest::newRow("reads a global without -fPIC")
        << QByteArray(FIXTURE_ABSOLUTE_PATH) << QByteArray("Tarvesk_Fixture_ReadsGlobal") << QByteArray() << -1
        << QStringLiteral("\\[0x[0-9a-f]+\\]") << QStringLiteral("it refers to memory through an absolute address");
    QTest::newRow("jump table") << QByteArray(FIXTURE_SWITCH_PATH) << QByteArray("Tarvesk_Fixture_JumpTable") << QByteArray()
                                << 0xff << QStringLiteral("^jmp dword ptr \\[") << QStringLiteral("an indirect jump");
}

void TMovabilityTest::refused()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);
    QFETCH(QByteArray, Case);
    QFETCH(int, Opcode);
    QFETCH(QString, Instruction);
    QFETCH(QString, Reason);

    TRoutineFacts Facts;
    // ReadFacts has already recorded the failure; the return only ends this row.
    if (!ReadFacts(Path.constData(), Routine.constData(), &Facts))
        return;
    const TMovability Result = CheckMovable(Facts);
    QVERIFY(!Result.Movable);
    QCOMPARE(Result.Reason, Reason);
    QVERIFY2(QRegularExpression(Instruction).match(Result.Instruction).hasMatch(), qPrintable(Result.Instruction));
    if (!Case.isEmpty()) {
        uint32_t Assembled = 0;
        QVERIFY(AssembledRefusalOffset(Path.constData(), Case, &Assembled));
        QCOMPARE(Result.Offset, Assembled);
    }
    // Must come before the opcode check, which indexes the bytes at this offset.
    QVERIFY(Result.Offset < uint32_t(Facts.Bytes.size()));
    if (Opcode >= 0)
        QCOMPARE(uint8_t(Facts.Bytes[Result.Offset]), uint8_t(Opcode));
    // The offset is in hex without padding, so offset 10 reads "offset 0xa".
    QCOMPARE(MovabilityRefusal(Routine, Result),
             QStringLiteral("%1: offset 0x%2: %3: %4")
                 .arg(QString::fromLatin1(Routine), QString::number(Result.Offset, 16), Result.Instruction, Reason));
}

void TMovabilityTest::movable_data()
{
    QTest::addColumn<QByteArray>("Path");
    QTest::addColumn<QByteArray>("Routine");

    QTest::newRow("C++ example") << QByteArray(EXAMPLE_CPP_PATH) << QByteArray("Tarvesk_Example_Cpp");
    QTest::newRow("assembly example") << QByteArray(EXAMPLE_ASM_PATH) << QByteArray("Tarvesk_Example_Asm");
    QTest::newRow("plain compiled") << QByteArray(FIXTURE_PLAIN_PATH) << QByteArray("Tarvesk_Fixture_Plain");
    // Relative branches move along with the copy, and an access through the thread segment counts
    // from the thread's base, not from the routine.
    QTest::newRow("branches, loop, lea, thread segment") << QByteArray(FIXTURE_ASM_PATH)
                                                         << QByteArray("Tarvesk_Fixture_Movable");
    QTest::newRow("built-in portable implementation") << QByteArray(PORTABLE_OBJECT_PATH) << QByteArray(PORTABLE_ROUTINE);
}

void TMovabilityTest::movable()
{
    QFETCH(QByteArray, Path);
    QFETCH(QByteArray, Routine);

    TRoutineFacts Facts;
    if (!ReadFacts(Path.constData(), Routine.constData(), &Facts))
        return;
    const TMovability Result = CheckMovable(Facts);
    // If the routine is refused, the refusal text becomes the failure message and names the
    // instruction to look at.
    QVERIFY2(Result.Movable, qPrintable(MovabilityRefusal(Routine, Result)));
    QCOMPARE(MovabilityRefusal(Routine, Result), QString());
}

QTEST_APPLESS_MAIN(TMovabilityTest)
#include "tst_Movability.moc"
