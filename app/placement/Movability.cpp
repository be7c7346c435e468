/*
 * Judges a routine by decoding it in one sweep from its first byte and stopping at the first
 * instruction that could act differently in a copy. CheckMovable drives the sweep and puts each
 * instruction to the helpers above it; the first objection becomes the answer. Jumps that stay
 * inside are only collected on the way, since their landing places can be judged once the sweep
 * has marked where instructions begin. MovabilityRefusal then turns the answer into one line of
 * text.
 */
#include "Movability.h"

#include "RoutineDecoder.h"

#include <Zydis/Zydis.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Stands in for the instruction's text when decoding fails. At most 8 bytes are shown, and End
// must not lie before Offset, since the unsigned difference would wrap.
QString ByteText(const QByteArray &Code, uint32_t Offset, uint32_t End)
{
    const QByteArray Shown = Code.mid(qsizetype(Offset), qsizetype(std::min<uint32_t>(End - Offset, 8)));
    return QStringLiteral("bytes ") + QString::fromLatin1(Shown.toHex(' '));
}

// A C++ helper by the name its author gave it.
QString Demangled(const QByteArray &Name)
{
    // The status is nonzero for a name that is not mangled, such as a C function's, which is then
    // shown as it stands. The buffer comes from malloc, so it is freed here; free accepts null.
    int Status = 0;
    char *Plain = abi::__cxa_demangle(Name.constData(), nullptr, nullptr, &Status);
    const QString Shown = Status == 0 && Plain != nullptr ? QString::fromLatin1(Plain) : QString::fromLatin1(Name);
    std::free(Plain);
    return Shown;
}

// Null means an indirect branch or no branch at all, which BranchVerdict tells apart by category.
// Conditional jumps carry a relative operand too.
const ZydisDecodedOperand *RelativeOperand(const ZydisDecodedInstruction &Instruction,
                                           const ZydisDecodedOperand *Operands)
{
    for (int Index = 0; Index < Instruction.operand_count_visible; ++Index) {
        if (Operands[Index].type == ZYDIS_OPERAND_TYPE_IMMEDIATE && Operands[Index].imm.is_relative)
            return &Operands[Index];
    }
    return nullptr;
}

// An empty Reason with Target at -1 needs no more checking; with Target at 0 or above, the landing
// place must still be compared with the instruction starts.
struct TBranchVerdict {
    QString Reason;
    QByteArray TargetName;   // what the object calls the target outside
    int64_t Target = -1;     // of a jump that stays inside
};

// Why a branch ties the routine to its address; an empty reason for one
// that is no branch or stays inside.
TBranchVerdict BranchVerdict(const TRoutineFacts &Routine, uint32_t Offset,
                             const ZydisDecodedInstruction &Instruction, const ZydisDecodedOperand *Operands)
{
    // A conditional jump sets neither flag, so it passes on to the relative operand and is judged
    // as a jump below.
    const bool IsCall = Instruction.meta.category == ZYDIS_CATEGORY_CALL;
    const bool IsJump = Instruction.meta.category == ZYDIS_CATEGORY_UNCOND_BR;
    if ((IsCall || IsJump) && Instruction.meta.branch_type == ZYDIS_BRANCH_TYPE_FAR)
        return {IsCall ? QStringLiteral("a far call goes to an absolute address")
                       : QStringLiteral("a far jump goes to an absolute address"), {}};
    const ZydisDecodedOperand *Relative = RelativeOperand(Instruction, Operands);
    if (Relative == nullptr) {
        if (IsCall)
            return {QStringLiteral("an indirect call"), {}};
        if (IsJump)
            return {QStringLiteral("an indirect jump"), {}};
        return {};
    }
    // With a 16-bit operand size the processor cuts EIP to 16 bits, so the
    // target depends on where the routine is.
    if (Instruction.operand_width == 16)
        return {QStringLiteral("a branch with a 16-bit operand size cuts the address to 16 bits"), {}};
    // A displacement counts from the end of the branch: a 2-byte jump at 0x10 with displacement -6
    // goes to 0x12 - 6 = 0xc. Signed 64-bit arithmetic keeps a target before the routine negative,
    // so the range test catches it.
    const int64_t Next = int64_t(Offset) + Instruction.length;
    const int64_t Target = Next + Relative->imm.value.s;
    const bool Inside = Target >= 0 && Target < Routine.Bytes.size();
    const QByteArray Name = Inside ? QByteArray() : NameOfAddress(Routine, uint32_t(Routine.Address + Target));
    if (IsCall) {
        // Tested before Inside, so that a call ending the routine, whose next byte is already
        // outside, still gets this more exact reason.
        if (Target == Next)
            return {QStringLiteral("a call to the next instruction reads the routine's own address"), {}};
        if (Name.startsWith("__x86.get_pc_thunk."))
            return {QStringLiteral("a call to a get_pc_thunk reads the routine's own address"), Name};
        if (!Inside)
            return {QStringLiteral("a call leaves the routine's bytes"), Name};
        return {QStringLiteral("a call inside the routine pushes the routine's own address"), {}};
    }
    if (!Inside)
        return {QStringLiteral("a jump leaves the routine's bytes"), Name};
    return {QString(), {}, Target};
}

// Hidden operands are examined as well, unlike in RelativeOperand; the implicit stack access of a
// push passes because it has ESP as its base.
bool HasAbsoluteAddress(const ZydisDecodedInstruction &Instruction, const ZydisDecodedOperand *Operands)
{
    for (int Index = 0; Index < Instruction.operand_count; ++Index) {
        const ZydisDecodedOperand &Operand = Operands[Index];
        // lea computes an address without reading it: a constant, which a
        // relocation would betray.
        if (Operand.type != ZYDIS_OPERAND_TYPE_MEMORY || Operand.mem.type == ZYDIS_MEMOP_TYPE_AGEN)
            continue;
        const bool ThreadSegment = Operand.mem.segment == ZYDIS_REGISTER_FS || Operand.mem.segment == ZYDIS_REGISTER_GS;
        if (Operand.mem.base == ZYDIS_REGISTER_NONE && Operand.mem.index == ZYDIS_REGISTER_NONE && !ThreadSegment)
            return true;
    }
    return false;
}

// The waiting forms FSTENV and FSAVE are an FWAIT followed by the forms listed here, so they need
// no cases of their own.
bool StoresX87Address(const ZydisDecodedInstruction &Instruction)
{
    switch (Instruction.mnemonic) {
    case ZYDIS_MNEMONIC_FNSTENV:
    case ZYDIS_MNEMONIC_FNSAVE:
    case ZYDIS_MNEMONIC_FXSAVE:
    case ZYDIS_MNEMONIC_XSAVE:
    case ZYDIS_MNEMONIC_XSAVEC:
    case ZYDIS_MNEMONIC_XSAVEOPT:
    case ZYDIS_MNEMONIC_XSAVES:
        return true;
    default:
        return false;
    }
}

// Whether the instruction never goes on to the next one: a copy is
// followed by filler, not by what followed the routine in its object.
bool NeverGoesOn(const ZydisDecodedInstruction &Instruction)
{
    switch (Instruction.mnemonic) {
    case ZYDIS_MNEMONIC_UD0:
    case ZYDIS_MNEMONIC_UD1:
    case ZYDIS_MNEMONIC_UD2:
    case ZYDIS_MNEMONIC_INT3:
        return true;
    default:
        // A conditional jump is not enough, because it goes on when it is not taken.
        return Instruction.meta.category == ZYDIS_CATEGORY_RET || Instruction.meta.category == ZYDIS_CATEGORY_UNCOND_BR;
    }
}

// End is exclusive: an instruction from 4 to 9 matches relocation offsets 4 to 8. The sweep's
// instructions adjoin, so a relocation that begins in one and reaches into the next is found at
// the first.
const TRoutineRelocation *RelocationIn(const TRoutineFacts &Routine, uint32_t Offset, uint32_t End)
{
    for (const TRoutineRelocation &Relocation : Routine.Relocations) {
        if (Relocation.Offset >= Offset && Relocation.Offset < End)
            return &Relocation;
    }
    return nullptr;
}

} // namespace

// Movable stays false until the very end, so every early return is a refusal. The order of the
// checks decides which reason is reported when several apply.
TMovability CheckMovable(const TRoutineFacts &Routine)
{
    TMovability Result;
    auto Refuse = [&Result](uint32_t Offset, const QString &Instruction, const QString &Reason) {
        Result.Offset = Offset;
        Result.Instruction = Instruction;
        Result.Reason = Reason;
        return Result;
    };
    const uint32_t Size = uint32_t(Routine.Bytes.size());
    // Without this test the sweep would not run at all and an empty routine would count as
    // movable.
    if (Size == 0)
        return Refuse(0, QString(), QStringLiteral("the routine has no bytes"));
    // The bytes after the routine only let an overlong last instruction be
    // shown; nothing there is accepted.
    const QByteArray Code = Routine.Bytes + Routine.Following;
    static const TRoutineDecoder Decoder;
    // The sweep from the first byte sees every instruction only if each
    // jump lands where one begins: a jump into the middle of one would run
    // bytes the sweep decoded otherwise.
    struct TJump {
        uint32_t Offset, Target;
        QString Text;
    };
    // One flag per byte of the routine, set where the sweep begins an instruction.
    std::vector<bool> Starts(Size, false);
    std::vector<TJump> Jumps;
    for (uint32_t Offset = 0; Offset < Size;) {
        Starts[Offset] = true;
        ZydisDecodedInstruction Instruction;
        ZydisDecodedOperand Operands[ZYDIS_MAX_OPERAND_COUNT];
        const ZyanStatus Status = Decoder.Decode(Code, Offset, &Instruction, Operands);
        // Reached when even the following bytes do not complete the instruction. If they do
        // complete it, the End test below refuses it: with 10 bytes, a 5-byte instruction at 8
        // ends at 13.
        if (Status == ZYDIS_STATUS_NO_MORE_DATA)
            return Refuse(Offset, ByteText(Code, Offset, Size),
                          QStringLiteral("the instruction runs past the routine's %1 bytes").arg(Size));
        if (!ZYAN_SUCCESS(Status))
            return Refuse(Offset, ByteText(Code, Offset, Size), QStringLiteral("the bytes cannot be decoded"));
        QString Text = Decoder.Text(Instruction, Operands, uint64_t(Routine.Address) + Offset);
        const uint32_t End = Offset + Instruction.length;
        if (End > Size)
            return Refuse(Offset, Text, QStringLiteral("the instruction runs past the routine's %1 bytes").arg(Size));
        // Asked first, so that an indirect jump through a fixed address is reported as a jump and
        // not as a memory operand.
        const TBranchVerdict Branch = BranchVerdict(Routine, Offset, Instruction, Operands);
        if (!Branch.Reason.isEmpty()) {
            if (!Branch.TargetName.isEmpty())
                Text += QStringLiteral(" <%1>").arg(Demangled(Branch.TargetName));
            return Refuse(Offset, Text, Branch.Reason);
        }
        if (Branch.Target >= 0)
            Jumps.push_back({Offset, uint32_t(Branch.Target), Text});
        if (HasAbsoluteAddress(Instruction, Operands))
            return Refuse(Offset, Text, QStringLiteral("it refers to memory through an absolute address"));
        if (StoresX87Address(Instruction))
            return Refuse(Offset, Text, QStringLiteral("it stores the address of the last x87 instruction"));
        if (const TRoutineRelocation *Relocation = RelocationIn(Routine, Offset, End))
            return Refuse(Offset, Text, QStringLiteral("a relocation (%1) falls inside it")
                                            .arg(RelocationTypeName(Relocation->Type)));
        // Only the instruction that ends exactly at the size is asked; the others go on to bytes
        // that are copied with them.
        if (End == Size && !NeverGoesOn(Instruction))
            return Refuse(Offset, Text, QStringLiteral("the last instruction runs on past the routine's end"));
        Offset = End;
    }
    // This waits for the whole sweep because a forward jump's target is not yet decoded when the
    // jump is met. BranchVerdict keeps each target below Size, so the index is in range. With
    // instructions at 5 and 10, a jump to 7 is refused.
    for (const TJump &Jump : Jumps) {
        if (!Starts[Jump.Target])
            return Refuse(Jump.Offset, Jump.Text, QStringLiteral("a jump lands inside an instruction"));
    }
    Result.Movable = true;
    return Result;
}

QString MovabilityRefusal(const QByteArray &Name, const TMovability &Result)
{
    if (Result.Movable)
        return QString();
    // All four values are filled in by one call, so a percent sign in a name or text is not taken
    // for a placeholder.
    return QStringLiteral("%1: offset 0x%2: %3: %4")
        .arg(QString::fromLatin1(Name), QString::number(Result.Offset, 16), Result.Instruction, Result.Reason);
}
