#pragma once
// The failure the scripted worker reports for its entry 4, so that the
// test sees the whole record cross from the worker to the parent.
#include "CheckFailure.h"

inline TCheckFailure ScriptedFailure()
{
    TCheckFailure Failure;
    Failure.Check = 6;
    Failure.Kind = TCheckFailureKind::WrongResult;
    Failure.Character = 'B';
    Failure.TextLength = 3;
    Failure.Text = QByteArray("A\0\"", 3);
    Failure.Count = 1;
    Failure.StartIndex = 1;
    Failure.Returned = 2;
    return Failure;
}
