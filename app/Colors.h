#pragma once
// The colours the window gives its edits, by the names the commands use.
#include <QColor>

extern const QColor clBlue;     // (0, 0, 255): a validation is running
extern const QColor clGreen;    // (0, 128, 0): passed
extern const QColor clRed;      // (255, 0, 0): failed
extern const QColor clYellow;   // (255, 255, 0)
