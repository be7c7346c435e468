#pragma once
// Two result blocks compared field by field, each comparison a QCOMPARE of
// its own so that a failure names the field.  The caller returns when the
// test has failed (QTest::currentTestFailed()).
#include "ResultData.h"

#include <QTest>

inline void CompareBlocks(const TResultBlock &Actual, const TResultBlock &Expected)
{
    QCOMPARE(Actual.FileName, Expected.FileName);
    QCOMPARE(Actual.Index, Expected.Index);
    QCOMPARE(Actual.Line, Expected.Line);
    QCOMPARE(Actual.Kind, Expected.Kind);
    QCOMPARE(Actual.Date, Expected.Date);
    QCOMPARE(Actual.Processor, Expected.Processor);
    QCOMPARE(Actual.ProcessorTag, Expected.ProcessorTag);
    QCOMPARE(Actual.Os, Expected.Os);
    QCOMPARE(Actual.FigureName, Expected.FigureName);
    QCOMPARE(Actual.Entries, Expected.Entries);
    QCOMPARE(Actual.RunTime, Expected.RunTime);
    QCOMPARE(Actual.MachineName, Expected.MachineName);
    QCOMPARE(Actual.Fingerprint, Expected.Fingerprint);
}
