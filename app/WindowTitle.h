#pragma once
// The window's title, built at start-up from the build and the processor.
#include <QString>

// "<design caption>   (<compiler> with <settings>) (<target> : <instruction set>)"
QString MakeWindowTitle(const QString &DesignCaption);
