#pragma once
// The store read in aggregate for the change report and the page: the runs'
// headers, every benchmark line folded into its run's best figure per
// implementation as the rows stream by, and whole only the runs the page
// shows (each machine's latest benchmark run of each figure and its latest
// validations).  The marks of machines are kept here too.
#include "ResultHistory.h"
#include "ResultStore.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The history of the runs that Filter lets through, equal to the one
// THistoryBuilder makes of the same blocks read from the files, with the
// store's marks beside; empty when the store could not be read (Error()
// of the store says why).
std::optional<TResultHistory> ReadStoredHistory(TResultStore &Store, const TBlockFilter &Filter);

struct TMarkOutcome {
    QString Machine;          // the machine marked
    bool Added = false;       // false when the store held the same mark already
    QString Error;            // empty on success
    bool BadArgument = false; // the error is the machine given, not the store
};

// Records that a machine changed at When (a new kernel, another host).
// Machine names one machine of the store: its name or processor tag in
// any case, else a part of them that only one machine holds.
TMarkOutcome MarkMachine(TResultStore &Store, const QString &Machine, const QDateTime &When,
    const QString &DateText, const QString &Text);
