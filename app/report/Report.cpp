/*
 * Sort and Clean work on a copy of the lines and store it through replace, which emits nothing
 * when the lines are equal.
 */
#include "Report.h"

#include "ReportLines.h"

void TReport::replace(const QStringList &Lines)
{
    if (Lines == Items)
        return;
    Items = Lines;
    emit LinesReplaced();
}

void TReport::SetLines(const QStringList &Lines)
{
    replace(Lines);
}

void TReport::Append(const QString &Line)
{
    Items.append(Line);
    emit LineAppended(Line);
}

void TReport::Clear()
{
    replace({});
}

void TReport::Sort(const QLocale &Locale)
{
    QStringList Sorted = Items;
    try {
        ReportOperations::SortReport(Sorted, Locale);
    } catch (...) {
        // Stores the partly sorted lines first, so that LinesReplaced goes out before the error
        // does.
        replace(Sorted);
        throw;
    }
    replace(Sorted);
}

void TReport::Clean()
{
    QStringList Cleaned = Items;
    ReportOperations::CleanReport(Cleaned);
    replace(Cleaned);
}
