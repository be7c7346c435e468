#pragma once
// The report: the one owner of its lines.  The window and the chart window
// display it and the console echoes what is added; none of them holds lines
// of its own, and nothing reads the report back out of a widget.
#include <QLocale>
#include <QObject>
#include <QStringList>

class TReport : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Index 0 at the top.
    const QStringList &Lines() const { return Items; }
    bool IsEmpty() const { return Items.isEmpty(); }
    void SetLines(const QStringList &Lines);
    void Append(const QString &Line);
    void Clear();
    // The report operations of the same names (ReportLines.h).  A sort that
    // fails keeps the exchanges it made before the failing comparison, and
    // then raises the conversion error.
    void Sort(const QLocale &Locale = QLocale::system());
    void Clean();

signals:
    // One line was added at the bottom.
    void LineAppended(const QString &Line);
    // The lines were replaced, reordered or removed.
    void LinesReplaced();

private:
    void replace(const QStringList &Lines);
    QStringList Items;
};
