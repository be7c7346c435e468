/*
 * Words the warnings about machine conditions that can disturb benchmark figures. Each check
 * answers with an empty string when it has nothing to report, and NoisySetUpWarnings passes on
 * only the texts of the governor and hypervisor checks that are not empty. PriorityWarning stands
 * apart, as it needs the outcome of a priority change from its caller.
 */
#include "NoisySetUp.h"

#include "KelvraneCPUID.h"
#include "SystemLoad.h"

QString GovernorWarning(const QStringList &Governors)
{
    QStringList Others;
    for (const QString &Governor : Governors) {
        const QString Name = Governor.trimmed();
        // Each differing governor is named once, however many entries repeat it.
        if (!Name.isEmpty() && Name != QLatin1String("performance") && !Others.contains(Name))
            Others.append(Name);
    }
    if (Others.isEmpty())
        return QString();
    return QStringLiteral("CPU frequency scaling is enabled (governor \"%1\", not \"performance\"): "
                          "the benchmark figures may be noisy")
        .arg(Others.join(QStringLiteral("\", \"")));
}

bool HypervisorPresent()
{
    // The order matters: CPUID runs only where it exists, and leaf 1 is read only when leaf 0
    // reports it as supported. Bit 31 of its ECX is the hypervisor flag.
    return ProcessorProbes.HasCpuidInstruction() && QueryCpuid(0).Eax >= 1 && (QueryCpuid(1).Ecx & 0x80000000u);
}

QString HypervisorWarning()
{
    if (!HypervisorPresent())
        return QString();
    return QStringLiteral("the processor runs under a hypervisor: other guests may take its time");
}

QString PriorityWarning(TPriorityChange Outcome)
{
    if (Outcome != TPriorityChange::RefusedForLackOfPrivilege)
        return QString();
    return QStringLiteral("the priority raise was refused: the benchmarks run at normal priority");
}

QStringList NoisySetUpWarnings()
{
    QStringList Governors;
    for (const std::string &Governor : FrequencyGovernors())
        Governors.append(QString::fromStdString(Governor));
    // Other work competing for the processor shows in the clock the run
    // had (the kernel's clock warning), not in a guess from the load average.
    const QStringList Warnings = {GovernorWarning(Governors), HypervisorWarning()};
    QStringList Shown;
    for (const QString &Warning : Warnings)
        if (!Warning.isEmpty())
            Shown.append(Warning);
    return Shown;
}
