#pragma once
// The wire records of the probe of a loaded object, both directions in one
// place: the request its parent gives it as an argument, and its answer,
// each routine's name and entry address in the probe.  Keys as named
// constants.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace ProbeKeys {
inline constexpr char Routines[] = "routines";
inline constexpr char Name[] = "name";
inline constexpr char Address[] = "address";
} // namespace ProbeKeys

// --probe-object=FILE: loads FILE and answers with its routines.
extern const char ProbeObjectOption[];
QString EncodeProbeRequest(const QString &FileName);

struct TProbedRoutine {
    QString Name;
    uint32_t Address = 0;
    friend bool operator==(const TProbedRoutine &, const TProbedRoutine &) = default;
};
QJsonObject EncodeProbeAnswer(const QList<TProbedRoutine> &Routines);
// Nothing for a message that is no list of routines with their addresses.
std::optional<QList<TProbedRoutine>> DecodeProbeAnswer(const QJsonObject &Message);
