#pragma once
// The entry point of a test program that CTest runs once per
// implementation: "-implementation <name>" picks the routines, every other
// argument is Qt Test's own, and the test object is made from the name
// (empty without the option: every implementation).
#include <QString>
#include <QTest>

#include <cstring>
#include <vector>

template <typename TTest>
int RunForImplementation(int argc, char **argv)
{
    QString Implementation;
    std::vector<char *> Arguments;
    for (int Index = 0; Index < argc; ++Index) {
        if (std::strcmp(argv[Index], "-implementation") == 0 && Index + 1 < argc) {
            Implementation = QString::fromLocal8Bit(argv[++Index]);
            continue;
        }
        Arguments.push_back(argv[Index]);
    }
    TTest Test(Implementation);
    return QTest::qExec(&Test, int(Arguments.size()), Arguments.data());
}
