/*
 * Joins the design caption with the build and processor texts; the temporary strings live until
 * asprintf has copied them.
 */
#include "WindowTitle.h"

#include "KelvraneCPUID.h"
#include "SystemInfoUnit.h"

QString MakeWindowTitle(const QString &DesignCaption)
{
    return QString::asprintf("%s   (%s with %s) (%s : %s)", qPrintable(DesignCaption),
                             CompilerName().c_str(), CompilerSettings().c_str(),
                             TuningTargetNames[TuningTarget], DescribeInstructionSet().c_str());
}
