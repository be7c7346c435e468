#pragma once
// The placement tests' fixture objects: their file images, the facts of
// their routines, and what the loader makes of them (dlopen), which is the
// independent witness for what the file reader says.
#include "RoutineFacts.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

inline QByteArray FileImage(const char *Path)
{
    QFile File(QString::fromLocal8Bit(Path));
    if (!File.open(QIODevice::ReadOnly))
        return QByteArray();
    return File.readAll();
}

// The facts of Routine in the object at Path; a test failure when they
// cannot be read.
inline bool ReadFacts(const char *Path, const char *Routine, TRoutineFacts *Facts)
{
    const QByteArray Image = FileImage(Path);
    if (Image.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read %1").arg(QString::fromLocal8Bit(Path))), __FILE__, __LINE__);
        return false;
    }
    const QString Error = ReadRoutineFacts(Image, Routine, Facts);
    if (!Error.isEmpty()) {
        QTest::qFail(qPrintable(Error), __FILE__, __LINE__);
        return false;
    }
    return true;
}

// The object loaded as --load loads it; stays loaded for the test's life.
inline void *LoadedFixture(const char *Path)
{
    return dlopen(Path, RTLD_NOW | RTLD_LOCAL);
}

// The word RefusedAt_<Case> of the assembly fixture: the offset its
// assembler gave the instruction that ties the routine to its address.
inline bool AssembledRefusalOffset(const char *Path, const QByteArray &Case, uint32_t *Offset)
{
    void *Handle = LoadedFixture(Path);
    const void *Word = Handle ? dlsym(Handle, QByteArray("RefusedAt_" + Case).constData()) : nullptr;
    if (Word == nullptr)
        return false;
    std::memcpy(Offset, Word, sizeof *Offset);
    return true;
}
