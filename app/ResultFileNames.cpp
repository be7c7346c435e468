/*
 * Builds a processor tag from the tuning target and detected processor, then puts a given tag and
 * the program version into four text file names.
 */
#include "ResultFileNames.h"

#include "KelvraneCPUID.h"
#include "SystemInfoUnit.h"

QString MakeProcessorTag()
{
    const QString TargetName = QString::fromLatin1(TuningTargetNames[TuningTarget]);
    // targets above the generic ones name one processor generation
    if (TuningTarget > LastGenericTarget)
        return TargetName;
    return QString::asprintf("%s_%s_F%d_M%d", qPrintable(TargetName),
                             ProcessorVendorNames[ProcessorIdentity.Vendor],
                             int(ProcessorIdentity.Family), int(ProcessorIdentity.Model));
}

TResultFileNames MakeResultFileNames(const QString &ProcessorTag)
{
    const QString Version = QString::fromStdString(ProgramVersion());
    // Each Format needs exactly three "%s", filled in the order program, version, tag.
    auto Name = [&](const char *Format) {
        return QString::asprintf(Format, "Tarvesk", qPrintable(Version), qPrintable(ProcessorTag));
    };
    // Filled by position, so the order must match the members of TResultFileNames.
    return {Name("%s_%s_Validation_%s.txt"), Name("%s_%s_Benchmark_%s.txt"), Name("%s_%s_Results_%s.txt"),
            Name("%s_%s_Benchmark_%s_Floor.txt")};
}
