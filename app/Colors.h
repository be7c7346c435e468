#pragma once
// The colours the window gives its edits, by the names the commands use.
// Defined here once: the validation checks, the spread analysis and the
// window all colour edits.
#include <QColor>

inline const QColor clBlue(0, 0, 255);      // a validation is running
inline const QColor clGreen(0, 128, 0);     // passed; a small spread
inline const QColor clRed(255, 0, 0);       // failed; a large spread
inline const QColor clYellow(255, 255, 0);  // a middling spread
