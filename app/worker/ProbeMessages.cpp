/*
 * Carries the probe's request as one command-line argument and its answer as a JSON object holding
 * an array of name and address pairs, which decoding accepts whole or not at all.
 */
#include "ProbeMessages.h"

#include <QJsonArray>

const char ProbeObjectOption[] = "--probe-object=";

QString EncodeProbeRequest(const QString &FileName)
{
    return QLatin1String(ProbeObjectOption) + FileName;
}

QJsonObject EncodeProbeAnswer(const QList<TProbedRoutine> &Routines)
{
    QJsonArray List;
    for (const TProbedRoutine &Routine : Routines)
        List.append(QJsonObject{{QLatin1String(ProbeKeys::Name), Routine.Name},
                                // a 32-bit address as text: JSON numbers are doubles
                                {QLatin1String(ProbeKeys::Address), QString::number(Routine.Address)}});
    return QJsonObject{{QLatin1String(ProbeKeys::Routines), List}};
}

std::optional<QList<TProbedRoutine>> DecodeProbeAnswer(const QJsonObject &Message)
{
    // An empty array passes and gives an empty list, which a caller can tell from nothing.
    if (!Message.value(QLatin1String(ProbeKeys::Routines)).isArray())
        return std::nullopt;
    QList<TProbedRoutine> Routines;
    for (const QJsonValue Item : Message.value(QLatin1String(ProbeKeys::Routines)).toArray()) {
        const QJsonObject Routine = Item.toObject();
        bool Number = false;
        // An address sent as a JSON number reads as empty text, so it fails here like text above
        // 4294967295.
        const uint32_t Address = Routine.value(QLatin1String(ProbeKeys::Address)).toString().toUInt(&Number);
        if (!Number)
            return std::nullopt;
        Routines.append({Routine.value(QLatin1String(ProbeKeys::Name)).toString(), Address});
    }
    return Routines;
}
