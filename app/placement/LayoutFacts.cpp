/*
 * Works out how a routine's machine code lies against 16-, 32- and 64-byte units and prints the
 * result as an annotated listing. ReadRoutineLayout decodes the bytes into instructions, then
 * walks them once to collect crossings, branches on window boundaries and loops. LayoutListing
 * works from that finished layout and decodes nothing itself. Offsets count from the routine's
 * entry, and an End is one past the last byte. Adding the placement, the entry's position modulo
 * 64, turns an offset into a position for the boundary tests.
 */
#include "LayoutFacts.h"

#include "RoutineDecoder.h"

#include <algorithm>
#include <optional>

namespace {

// Window and Block divide Line, so a placement reduced modulo 64 keeps its remainder for the
// smaller units too.
constexpr int Line = 64, Window = 32, Block = 16;

// What the facts need of one decoded instruction besides its place.
struct TDecoded {
    // The part that goes into the public layout; the other fields serve the classification here
    // and are dropped afterwards.
    TLayoutInstruction Shown;
    ZydisInstructionCategory Category;
    ZydisMnemonic Mnemonic;
    bool MemoryOperand = false, Immediate = false, MemoryDestination = false;
    std::optional<int> Target;   // of a relative branch, from the entry
};

// Calls and returns count as branches for the window boundary test, whereas the loop search in
// ReadRoutineLayout takes jumps alone.
bool IsBranch(const TDecoded &Instruction)
{
    switch (Instruction.Category) {
    case ZYDIS_CATEGORY_COND_BR:
    case ZYDIS_CATEGORY_UNCOND_BR:
    case ZYDIS_CATEGORY_CALL:
    case ZYDIS_CATEGORY_RET:
        return true;
    default:
        return false;
    }
}

// The conditions that a compare, an addition or a subtraction pairs with
// (not overflow, sign or parity), and those an increment or decrement
// pairs with (only the ones that need no carry).
bool PairsWith(ZydisMnemonic First, ZydisMnemonic Jump)
{
    auto In = [Jump](std::initializer_list<ZydisMnemonic> Set) {
        return std::find(Set.begin(), Set.end(), Jump) != Set.end();
    };
    // Zydis has one mnemonic per condition, so the aliases need no entries of their own: JZ stands
    // for je as well, JNB for jae and jnc.
    const bool Arithmetic = In({ZYDIS_MNEMONIC_JZ, ZYDIS_MNEMONIC_JNZ, ZYDIS_MNEMONIC_JB, ZYDIS_MNEMONIC_JNB,
                                ZYDIS_MNEMONIC_JBE, ZYDIS_MNEMONIC_JNBE, ZYDIS_MNEMONIC_JL, ZYDIS_MNEMONIC_JNL,
                                ZYDIS_MNEMONIC_JLE, ZYDIS_MNEMONIC_JNLE});
    const bool Any = Arithmetic || In({ZYDIS_MNEMONIC_JO, ZYDIS_MNEMONIC_JNO, ZYDIS_MNEMONIC_JS, ZYDIS_MNEMONIC_JNS,
                                       ZYDIS_MNEMONIC_JP, ZYDIS_MNEMONIC_JNP});
    switch (First) {
    case ZYDIS_MNEMONIC_TEST:
    case ZYDIS_MNEMONIC_AND:
        return Any;
    case ZYDIS_MNEMONIC_CMP:
    case ZYDIS_MNEMONIC_ADD:
    case ZYDIS_MNEMONIC_SUB:
        return Arithmetic;
    case ZYDIS_MNEMONIC_INC:
    case ZYDIS_MNEMONIC_DEC:
        return In({ZYDIS_MNEMONIC_JZ, ZYDIS_MNEMONIC_JNZ, ZYDIS_MNEMONIC_JL, ZYDIS_MNEMONIC_JNL, ZYDIS_MNEMONIC_JLE,
                   ZYDIS_MNEMONIC_JNLE});
    default:
        return false;
    }
}

// Whether the two instructions may be fused into one operation by the processor. First must be the
// instruction directly before Jump.
bool MayFuse(const TDecoded &First, const TDecoded &Jump)
{
    if (Jump.Category != ZYDIS_CATEGORY_COND_BR || !PairsWith(First.Mnemonic, Jump.Mnemonic))
        return false;
    // A memory operand together with an immediate rules fusion out: cmp dword ptr [rdi], 0 stays
    // apart from its jump.
    if (First.MemoryOperand && First.Immediate)
        return false;
    // CMP and TEST write no result, so a memory operand in first place is merely read, though
    // Describe marks it as a destination. The others would write to it: cmp [rdi], eax may fuse,
    // add [rdi], eax may not.
    const bool Compares = First.Mnemonic == ZYDIS_MNEMONIC_CMP || First.Mnemonic == ZYDIS_MNEMONIC_TEST;
    return Compares || !First.MemoryDestination;
}

bool Crosses(int Placement, int Start, int End, int Size)
{
    return UnitsTouched(Placement, Start, End, Size) > 1;
}

// A span that ends exactly on a boundary counts as well as one that crosses it: at placement 0 a
// branch at 30..32 crosses nothing, but (0 + 32) % 32 is 0.
bool OnWindowBoundary(int Placement, const TLayoutSpan &Span)
{
    return Crosses(Placement, Span.Start, Span.End, Window) || (Placement + Span.End) % Window == 0;
}

// "jle 0x19" as "jle +0x19": a branch target is an offset from the entry.
QString BranchText(const QString &Text, int Target)
{
    const qsizetype Space = Text.lastIndexOf(QLatin1Char(' '));
    return Space < 0 ? Text : Text.left(Space + 1) + OffsetText(Target);
}

TDecoded Describe(const TRoutineDecoder &Decoder, const ZydisDecodedInstruction &Instruction,
                  const ZydisDecodedOperand *Operands, int Offset, const QByteArray &Code)
{
    TDecoded Decoded;
    Decoded.Shown.Start = Offset;
    Decoded.Shown.End = Offset + Instruction.length;
    Decoded.Shown.Bytes = Code.mid(Offset, Instruction.length);
    Decoded.Shown.Text = Decoder.Text(Instruction, Operands, uint64_t(Offset));
    Decoded.Category = Instruction.meta.category;
    Decoded.Mnemonic = Instruction.mnemonic;
    // Hidden operands are left out, or the implicit stack access of a push or call would count as
    // a memory operand.
    for (int Index = 0; Index < Instruction.operand_count_visible; ++Index) {
        const ZydisDecodedOperand &Operand = Operands[Index];
        // AGEN is the operand of lea, an address that is computed without memory being accessed.
        if (Operand.type == ZYDIS_OPERAND_TYPE_MEMORY && Operand.mem.type != ZYDIS_MEMOP_TYPE_AGEN) {
            Decoded.MemoryOperand = true;
            Decoded.MemoryDestination = Decoded.MemoryDestination || Index == 0;
        }
        if (Operand.type == ZYDIS_OPERAND_TYPE_IMMEDIATE) {
            // A relative displacement counts from the end of the instruction: a jump at 16..18
            // with displacement -8 has the target 10. It sets Target and not Immediate, which
            // MayFuse reads as a constant operand.
            if (Operand.imm.is_relative)
                Decoded.Target = int(Decoded.Shown.End + Operand.imm.value.s);
            else
                Decoded.Immediate = true;
        }
    }
    if (Decoded.Target)
        Decoded.Shown.Text = BranchText(Decoded.Shown.Text, *Decoded.Target);
    return Decoded;
}

// Decodes one instruction after the other and stops at the first failure, since without a length
// the start of the next one is unknown. *Decoded receives the number of bytes covered, which
// equals the code's size when nothing failed.
std::vector<TDecoded> DecodeAll(const QByteArray &Code, int *Decoded)
{
    static const TRoutineDecoder Decoder;
    std::vector<TDecoded> Instructions;
    int Offset = 0;
    while (Offset < Code.size()) {
        ZydisDecodedInstruction Instruction;
        ZydisDecodedOperand Operands[ZYDIS_MAX_OPERAND_COUNT];
        if (!ZYAN_SUCCESS(Decoder.Decode(Code, uint32_t(Offset), &Instruction, Operands)))
            break;
        Instructions.push_back(Describe(Decoder, Instruction, Operands, Offset, Code));
        Offset += Instruction.length;
    }
    *Decoded = Offset;
    return Instructions;
}

} // namespace

TRoutineLayout ReadRoutineLayout(const QByteArray &Code, int Placement)
{
    TRoutineLayout Layout;
    TLayoutFacts &Facts = Layout.Facts;
    // The remainder in C++ takes the sign of the dividend, so a negative placement needs the
    // second step: -16 stays -16, plus 64 is 48.
    Facts.Placement = ((Placement % Line) + Line) % Line;
    Facts.Size = int(Code.size());
    const std::vector<TDecoded> Instructions = DecodeAll(Code, &Facts.Decoded);
    Layout.Undecoded = Code.mid(Facts.Decoded);
    const int P = Facts.Placement;
    for (size_t Index = 0; Index < Instructions.size(); ++Index) {
        const TDecoded &Instruction = Instructions[Index];
        const int Start = Instruction.Shown.Start, End = Instruction.Shown.End;
        Layout.Instructions.append(Instruction.Shown);
        if (Crosses(P, Start, End, Block))
            Facts.Crossing16.append({Start, End, false});
        if (Crosses(P, Start, End, Line))
            Facts.Crossing64.append({Start, End, false});
        if (IsBranch(Instruction)) {
            TLayoutSpan Span{Start, End, false};
            // A pair that may fuse is judged as one span. At placement 0 a jump at 33..35 is clear
            // of the boundary at 32, but with its compare at 30..33 the span 30..35 crosses it.
            if (Index > 0 && MayFuse(Instructions[Index - 1], Instruction))
                Span = {Instructions[Index - 1].Shown.Start, End, true};
            if (OnWindowBoundary(P, Span))
                Facts.BranchesOn32.append(Span);
        }
        const bool Jump = Instruction.Category == ZYDIS_CATEGORY_COND_BR || Instruction.Category == ZYDIS_CATEGORY_UNCOND_BR;
        // A loop is a jump back to its own start or earlier, within the routine. Indirect jumps
        // have no Target, and a negative one lies before the entry, so neither makes a loop.
        if (Jump && Instruction.Target && *Instruction.Target >= 0 && *Instruction.Target <= Start)
            Facts.Loops.append({*Instruction.Target, End, UnitsTouched(P, *Instruction.Target, End, Line),
                                UnitsTouched(P, *Instruction.Target, End, Window),
                                UnitsTouched(P, *Instruction.Target, End, Block)});
    }
    return Layout;
}

namespace {

// The loop brackets beside one row: for each loop, "/" where it starts,
// "\" at its branch, "|" between, for a row that begins at Offset (an
// instruction of Start..End, or a boundary line between instructions when
// End is Start).
QString Brackets(const TLayoutFacts &Facts, int Start, int End, bool Boundary)
{
    // One character per loop, in the order of Facts.Loops, so that a loop keeps its column from
    // one instruction to the next.
    QString Text;
    for (const TLayoutLoop &Loop : Facts.Loops) {
        QChar Mark = QLatin1Char(' ');
        if (Boundary) {
            // The row stands above the instruction at Start, so a loop that begins there is not
            // yet open and gets no bar.
            if (Loop.Start < Start && Start < Loop.End)
                Mark = QLatin1Char('|');
        } else if (Start == Loop.Start) {
            // A loop of a single instruction meets this test and the next; the order makes it show
            // "/".
            Mark = QLatin1Char('/');
        } else if (End == Loop.End) {
            Mark = QLatin1Char('\\');
        } else if (Loop.Start < Start && End < Loop.End) {
            Mark = QLatin1Char('|');
        }
        Text += Mark;
    }
    return Text;
}

QString BoundaryRow(const TLayoutFacts &Facts, const TLayoutInstruction &Instruction, int Boundary)
{
    // Boundary is known to lie on a 32-byte window, and this finds out whether it is a 64-byte
    // line too: at placement 48, offset 16 is position 64 and a line, offset 48 is position 96 and
    // just a window.
    const bool Full = (Facts.Placement + Boundary) % Line == 0;
    QString Text = Full ? QStringLiteral("64-byte line at %1").arg(OffsetText(Boundary))
                        : QStringLiteral("32-byte window at %1").arg(OffsetText(Boundary));
    if (Boundary > Instruction.Start)
        Text += QStringLiteral(", inside the next instruction");
    const QChar Rule = Full ? QLatin1Char('=') : QLatin1Char('-');
    return QStringLiteral("  %1 %2 %3 %4").arg(QString(34, Rule), Brackets(Facts, Instruction.Start, Instruction.Start, true),
                                               QString(4, Rule), Text);
}

QString ByteColumn(const QByteArray &Bytes)
{
    // Eight bytes take 23 characters and the " .." makes 26, the width LayoutListing pads this
    // column to. Longer instructions are cut.
    constexpr int Shown = 8;
    QString Text = QString::fromLatin1(Bytes.left(Shown).toHex(' '));
    if (Bytes.size() > Shown)
        Text += QStringLiteral(" ..");
    return Text;
}

} // namespace

QStringList LayoutListing(const QString &Name, const TRoutineLayout &Layout)
{
    const TLayoutFacts &Facts = Layout.Facts;
    QStringList Lines;
    Lines.append(QStringLiteral("%1: %2 bytes, entry at %3 modulo 64").arg(Name).arg(Facts.Size).arg(Facts.Placement));
    Lines.append(QStringLiteral("  %1 %2  %3 %4 %5")
                     .arg(QStringLiteral("offset"), -7)
                     .arg(QStringLiteral("at"), 3)
                     .arg(QStringLiteral("bytes"), -26)
                     .arg(QString(Facts.Loops.size(), QLatin1Char(' ')))
                     .arg(QStringLiteral("instruction")));
    for (const TLayoutInstruction &Instruction : Layout.Instructions) {
        // the first window boundary at or after the instruction's first byte
        const int Boundary = Instruction.Start + (Window - (Facts.Placement + Instruction.Start) % Window) % Window;
        if (Boundary < Instruction.End)
            Lines.append(BoundaryRow(Facts, Instruction, Boundary));
        QStringList Notes;
        for (int Index = 0; Index < Facts.Loops.size(); ++Index) {
            if (Facts.Loops[Index].End == Instruction.End)
                Notes.append(QStringLiteral("loop %1").arg(RangeText(Facts.Loops[Index].Start, Facts.Loops[Index].End)));
        }
        // Spans are matched by their End, which no two instructions share. A fused pair ends with
        // its jump, so the note stands on the jump's row and not on the compare's.
        for (const TLayoutSpan &Span : Facts.BranchesOn32) {
            if (Span.End == Instruction.End)
                Notes.append(QStringLiteral("on a 32-byte boundary"));
        }
        // What crosses a 64-byte line crosses a 16-byte block too, so the outer test catches both
        // and the inner one names the larger.
        if (Crosses(Facts.Placement, Instruction.Start, Instruction.End, Block))
            Notes.append(Crosses(Facts.Placement, Instruction.Start, Instruction.End, Line)
                             ? QStringLiteral("across 64") : QStringLiteral("across 16"));
        QString Row = QStringLiteral("  %1 %2  %3 %4 %5")
                          .arg(OffsetText(Instruction.Start), -7)
                          .arg((Facts.Placement + Instruction.Start) % Line, 3)
                          .arg(ByteColumn(Instruction.Bytes), -26)
                          .arg(Brackets(Facts, Instruction.Start, Instruction.End, false))
                          .arg(Instruction.Text);
        if (!Notes.isEmpty())
            Row += QStringLiteral("    ; ") + Notes.join(QStringLiteral(", "));
        Lines.append(Row);
    }
    // The tail that DecodeAll left gets a single row, whatever its length, with its first eight
    // bytes at most.
    if (!Layout.Undecoded.isEmpty())
        Lines.append(QStringLiteral("  %1 %2  %3 (cannot be decoded)")
                         .arg(OffsetText(Facts.Decoded), -7)
                         .arg((Facts.Placement + Facts.Decoded) % Line, 3)
                         .arg(ByteColumn(Layout.Undecoded)));
    return Lines;
}
