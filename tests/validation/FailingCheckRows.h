#pragma once
// The fixtures whose failure records the tests repeat by hand: one row
// each, the candidate and the check it fails first.
#include "CandidateFixtures.h"
#include "ValidationChecks.h"

#include <QTest>

Q_DECLARE_METATYPE(TCandidateFunction)

inline void AddFailingCheckRows()
{
    QTest::addColumn<TCandidateFunction>("candidate");
    QTest::addColumn<int32_t>("failingCheck");
    QTest::newRow("signed compare") << TCandidateFunction(SignedCompare) << MovingTripleCheck;
    QTest::newRow("changes EBX") << TCandidateFunction(ChangesEbx) << RegisterCheck;
    QTest::newRow("second byte first") << TCandidateFunction(SecondByteFirstInEight) << FirstOccurrenceCheck;
    QTest::newRow("start one early") << TCandidateFunction(StartOneEarly) << StartAndCountCheck;
    QTest::newRow("start below one") << TCandidateFunction(StartBelowOneAsOne) << NegativeStartCheck;
    QTest::newRow("terminator from later starts") << TCandidateFunction(TerminatorFromLaterStarts) << ZeroRunCheck;
}
