#pragma once
// The one decoder of routine bytes (Zydis, 32-bit mode) and its text of an
// instruction, shared by the check that a routine can be moved and by the
// layout facts of its copies, so that both read the same instructions.
#include <QByteArray>
#include <QString>

#include <Zydis/Zydis.h>

#include <cstdint>

class TRoutineDecoder {
public:
    TRoutineDecoder()
    {
        ZydisDecoderInit(&Decoder, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32);
        ZydisFormatterInit(&Formatter, ZYDIS_FORMATTER_STYLE_INTEL);
        // as a disassembly of the file reads: operand sizes shown, no padding
        ZydisFormatterSetProperty(&Formatter, ZYDIS_FORMATTER_PROP_HEX_UPPERCASE, ZYAN_FALSE);
        ZydisFormatterSetProperty(&Formatter, ZYDIS_FORMATTER_PROP_FORCE_SIZE, ZYAN_TRUE);
        ZydisFormatterSetProperty(&Formatter, ZYDIS_FORMATTER_PROP_ADDR_PADDING_ABSOLUTE, ZYDIS_PADDING_DISABLED);
        ZydisFormatterSetProperty(&Formatter, ZYDIS_FORMATTER_PROP_DISP_PADDING, ZYDIS_PADDING_DISABLED);
        ZydisFormatterSetProperty(&Formatter, ZYDIS_FORMATTER_PROP_IMM_PADDING, ZYDIS_PADDING_DISABLED);
    }

    ZyanStatus Decode(const QByteArray &Code, uint32_t Offset, ZydisDecodedInstruction *Instruction,
                      ZydisDecodedOperand *Operands) const
    {
        return ZydisDecoderDecodeFull(&Decoder, Code.constData() + Offset, size_t(Code.size()) - Offset,
                                      Instruction, Operands);
    }

    // Branch targets are shown as addresses of the object, as a
    // disassembly of the file shows them.
    QString Text(const ZydisDecodedInstruction &Instruction, const ZydisDecodedOperand *Operands,
                 uint64_t Address) const
    {
        char Buffer[256];
        if (!ZYAN_SUCCESS(ZydisFormatterFormatInstruction(&Formatter, &Instruction, Operands,
                                                          Instruction.operand_count_visible, Buffer,
                                                          sizeof Buffer, Address, ZYAN_NULL)))
            return QStringLiteral("(an instruction that cannot be shown)");
        return QString::fromLatin1(Buffer);
    }

private:
    ZydisDecoder Decoder;
    ZydisFormatter Formatter;
};
