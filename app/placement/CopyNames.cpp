/*
 * Collects the letters last digit first and then reverses them: Index 27 gives b, then a, hence
 * "ab".
 */
#include "CopyNames.h"

#include <algorithm>

QString CopySuffix(int Index)
{
    QString Suffix;
    for (int Rest = Index + 1; Rest > 0; Rest = (Rest - 1) / 26)
        Suffix.append(QChar(u'a' + (Rest - 1) % 26));
    std::reverse(Suffix.begin(), Suffix.end());
    return Suffix;
}

QString CopyName(QStringView Name, int Index)
{
    return Name.toString() + u'_' + CopySuffix(Index);
}
