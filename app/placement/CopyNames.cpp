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

QStringView CopyNameStem(QStringView Name)
{
    const qsizetype Underscore = Name.lastIndexOf(u'_');
    if (Underscore < 0)
        return Name;
    const QStringView Suffix = Name.mid(Underscore + 1);
    const bool IsCopySuffix = (Suffix.size() == 1 || Suffix.size() == 2)
        && std::all_of(Suffix.begin(), Suffix.end(), [](QChar C) { return C >= u'a' && C <= u'z'; });
    return IsCopySuffix ? Name.left(Underscore) : Name;
}
