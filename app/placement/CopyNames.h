#pragma once
// The names of the copies of a routine, as the built-in copies are named:
// the routine's name, an underscore and a copy suffix in address order.
// The suffixes are a .. z for the first 26 copies, then aa, ab, .. az,
// ba, ..: the copy's number in bijective base 26 with the letters as
// digits, so that 64 copies need no more than two letters.
#include <QString>
#include <QStringView>

// The suffix of copy Index (0-based): 0 -> "a", 25 -> "z", 26 -> "aa",
// 27 -> "ab", 701 -> "zz", 702 -> "aaa".
QString CopySuffix(int Index);

// Name + "_" + CopySuffix(Index).
QString CopyName(QStringView Name, int Index);

// The implementation a copy belongs to, and its suffix, are read back by
// the report's rules (NameStem and CopySuffixOf in ReportLines.h).
