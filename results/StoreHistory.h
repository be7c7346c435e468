#pragma once
// The store read in aggregate for the change report and the page: the runs'
// headers, every benchmark line folded into its run's best figure per
// implementation as the rows stream by, and whole only the runs the page
// shows (each machine's latest benchmark run of each figure and its latest
// validations), and the comparisons.  The marks of machines are kept here
// too.
#include "ResultHistory.h"
#include "ResultStore.h"

#include <QDateTime>
#include <QString>


// The history of the runs that Filter lets through, equal to the one
// THistoryBuilder makes of the same blocks read from the files, with the
// store's marks beside; or why the store could not be read.
TFallible<TResultHistory> ReadStoredHistory(TResultStore &Store, const TBlockFilter &Filter);

struct TMarking {
    // Refused: the machine given names no machine of the store, or several
    enum TKind { Added, AlreadyThere, Refused };
    TKind Kind = Added;
    QString Machine;          // the machine marked
    QString Refusal;          // why the machine given was refused
};

// Records that a machine changed at When (a new kernel, another host).
// Machine names one machine of the store: its name or processor tag in
// any case, else a part of them that only one machine holds.  The failure
// is the store's.
TFallible<TMarking> MarkMachine(TResultStore &Store, const QString &Machine, const QDateTime &When,
    const QString &DateText, const QString &Text);
