/*
 * Fills and judges the record of one candidate call: what the registers, stack pointer, direction
 * flag, MXCSR and x87 state were before and after. ConventionBreaches reduces the record to a bit
 * mask, and DescribeConventionBreaches turns each set bit into a sentence through the helpers at
 * the top. RecordCallerState and RestoreCallerState work on the before-state alone, so the second
 * needs a record that the first or a call has filled.
 */
#include "ConventionCall.h"

#include <cstdio>

namespace {

// These are fields of the x87 control word: exception masks in bits 0 to 5, precision in bits 8
// and 9, rounding in bits 10 and 11.
constexpr uint16_t X87ExceptionMasks = 0x003F;
constexpr uint16_t X87Precision = 0x0300;
constexpr uint16_t X87Rounding = 0x0C00;
constexpr uint16_t X87AllEmpty = 0xFFFF;

std::string Hex(const char *Pattern, uint32_t First, uint32_t Second)
{
    char Text[160];
    std::snprintf(Text, sizeof Text, Pattern, unsigned(First), unsigned(Second));
    return Text;
}

std::string RegisterBreach(const char *Name, uint32_t Expected, uint32_t After)
{
    return std::string(Name) + Hex(" changed from 0x%08X to 0x%08X", Expected, After);
}

std::string StackBreach(int32_t Shift)
{
    // EspBefore was taken before the start index was pushed, so a callee that returns without
    // popping its argument ends exactly 4 lower.
    if (Shift == -4)
        return "the start index was not removed from the stack (ESP 4 lower)";
    char Text[96];
    std::snprintf(Text, sizeof Text, "the stack was left wrong (ESP %d %s)", Shift < 0 ? -Shift : Shift,
                  Shift < 0 ? "lower" : "higher");
    return Text;
}

std::string ControlBreach(uint16_t Before, uint16_t After)
{
    // The XOR keeps the bits that differ: 0x037F against 0x0F7F leaves 0x0C00, which names only
    // the rounding field.
    const uint16_t Changed = Before ^ After;
    std::string Fields;
    const auto Add = [&Fields](const char *Name) {
        Fields += Fields.empty() ? "" : ", ";
        Fields += Name;
    };
    if (Changed & X87Precision)
        Add("precision");
    if (Changed & X87Rounding)
        Add("rounding");
    if (Changed & X87ExceptionMasks)
        Add("exception masks");
    // Called only for words that differ, so no name by now means that the difference lies outside
    // the three masks.
    if (Fields.empty())
        Add("infinity control");
    return "x87 control word changed (" + Fields + ")" + Hex(" from 0x%04X to 0x%04X", Before, After);
}

std::string TagBreach(uint16_t After)
{
    int InUse = 0;
    // The tag word holds two bits for each register, and 3 means empty: 0xFFFF counts 0 in use,
    // 0x3FFF counts 1.
    for (int Register = 0; Register < 8; ++Register)
        InUse += ((After >> (2 * Register)) & 3) != 3;
    // Every register tagged in use is what an MMX instruction leaves.
    if (InUse == 8)
        return "x87 tag word not empty (EMMS missing)";
    char Text[96];
    std::snprintf(Text, sizeof Text, "x87 tag word not empty (%d register%s left in use)", InUse,
                  InUse == 1 ? "" : "s");
    return Text;
}

} // namespace

bool TConventionRecord::DirectionFlagSet() const
{
    // LODSB starts at offset 93. It steps up to 94 with the flag clear and down to 92, the offset
    // of Probe, with the flag set.
    return DirectionProbe == RECORD_PROBE;
}

void RecordCallerState(TConventionRecord &Record)
{
    // FNSTENV masks all x87 exceptions once it has stored the environment, so the image is loaded
    // straight back to leave the caller's control word unchanged.
    asm volatile("fnstenv %0\n\tfldenv %0\n\tstmxcsr %1" : "=m"(Record.EnvironmentBefore), "=m"(Record.MxcsrBefore));
}

void RestoreCallerState(const TConventionRecord &Record)
{
    asm volatile("fldenv %0\n\tldmxcsr %1" : : "m"(Record.EnvironmentBefore), "m"(Record.MxcsrBefore));
}

uint32_t ConventionBreaches(const TConventionRecord &Record)
{
    uint32_t Breaches = 0;
    if (Record.Ebx != CONVENTION_EBX)
        Breaches |= BreachEbx;
    if (Record.Esi != CONVENTION_ESI)
        Breaches |= BreachEsi;
    if (Record.Edi != CONVENTION_EDI)
        Breaches |= BreachEdi;
    if (Record.Ebp != CONVENTION_EBP)
        Breaches |= BreachEbp;
    if (Record.EspAfter != Record.EspBefore)
        Breaches |= BreachStack;
    if (Record.DirectionFlagSet())
        Breaches |= BreachDirectionFlag;
    // MXCSR 0x1F80 becoming 0x1FA0 differs only in a sticky flag, 0x20, which the mask drops, so
    // no breach is reported.
    if ((Record.MxcsrBefore ^ Record.MxcsrAfter) & MxcsrControlBits)
        Breaches |= BreachMxcsr;
    if (Record.ControlBefore() != Record.ControlAfter())
        Breaches |= BreachX87Control;
    if (Record.TagBefore() != Record.TagAfter())
        Breaches |= BreachX87Tag;
    return Breaches;
}

std::vector<std::string> DescribeConventionBreaches(const TConventionRecord &Record)
{
    // Working from the same mask keeps the sentences in step with ConventionBreaches; a record
    // without breaches gives an empty list.
    const uint32_t Breaches = ConventionBreaches(Record);
    std::vector<std::string> Names;
    if (Breaches & BreachEbx)
        Names.push_back(RegisterBreach("EBX", CONVENTION_EBX, Record.Ebx));
    if (Breaches & BreachEsi)
        Names.push_back(RegisterBreach("ESI", CONVENTION_ESI, Record.Esi));
    if (Breaches & BreachEdi)
        Names.push_back(RegisterBreach("EDI", CONVENTION_EDI, Record.Edi));
    if (Breaches & BreachEbp)
        Names.push_back(RegisterBreach("EBP", CONVENTION_EBP, Record.Ebp));
    if (Breaches & BreachStack)
        Names.push_back(StackBreach(Record.EspShift()));
    if (Breaches & BreachDirectionFlag)
        Names.push_back("the direction flag was left set");
    if (Breaches & BreachMxcsr)
        Names.push_back(Hex("MXCSR changed from 0x%04X to 0x%04X", Record.MxcsrBefore, Record.MxcsrAfter));
    if (Breaches & BreachX87Control)
        Names.push_back(ControlBreach(Record.ControlBefore(), Record.ControlAfter()));
    if (Breaches & BreachX87Tag)
        Names.push_back(TagBreach(Record.TagAfter()));
    return Names;
}
