#include "NoisySetUp.h"

#include "KelvraneCPUID.h"
#include "SystemLoad.h"

QString GovernorWarning(const QStringList &Governors)
{
    QStringList Others;
    for (const QString &Governor : Governors) {
        const QString Name = Governor.trimmed();
        if (!Name.isEmpty() && Name != QLatin1String("performance") && !Others.contains(Name))
            Others.append(Name);
    }
    if (Others.isEmpty())
        return QString();
    return QStringLiteral("CPU frequency scaling is enabled (governor \"%1\", not \"performance\"): "
                          "the benchmark figures may be noisy")
        .arg(Others.join(QStringLiteral("\", \"")));
}

QString LoadWarning(const QString &LoadAverage)
{
    const QString LastMinute = LoadAverage.simplified().section(QLatin1Char(' '), 0, 0);
    bool IsNumber = false;
    const double Load = LastMinute.toDouble(&IsNumber);
    if (!IsNumber || !(Load > 1.0))
        return QString();
    return QStringLiteral("the load average of the last minute is %1, above 1: "
                          "other work competes for the processors")
        .arg(LastMinute);
}

bool HypervisorPresent()
{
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
    const QStringList Warnings = {GovernorWarning(Governors),
                                  LoadWarning(QString::fromStdString(LoadAverageText())),
                                  HypervisorWarning()};
    QStringList Shown;
    for (const QString &Warning : Warnings)
        if (!Warning.isEmpty())
            Shown.append(Warning);
    return Shown;
}
