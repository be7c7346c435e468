#include "CheckReplay.h"

#include "DeepCase.h"

TCheckReplay MakeCheckReplay(const TDeepReplay &Who, const TCheckFailure &Failure, const QString &TextFile)
{
    TCheckReplay Replay;
    if (Failure.Kind == TCheckFailureKind::None || Failure.Check == 0)
        return Replay;
    const bool TextKept = Failure.NullText || Failure.Text.size() == Failure.TextLength;
    // a stored length of 0 over bytes the candidate should not read: only the check itself has that text
    const bool TextHidden = !Failure.NullText && Failure.TextLength == 0 && !Failure.TextConstruction.isEmpty();
    if (!HasCall(Failure) || !TextKept || TextHidden) {
        Replay.Command = QString::fromStdString(ValidationReplayCommand(Who));
        return Replay;
    }
    TDeepCase Case;
    Case.Character = Failure.Character;
    Case.Count = Failure.Count;
    Case.StartIndex = Failure.StartIndex;
    // where the check's text began in its cache line, which a routine that
    // reads in blocks may depend on
    Case.Placement.Alignment = int8_t(Failure.TextAlignment);
    if (Failure.NullText) {
        Case.Text = TDeepText::NullText();
    } else {
        Case.Text = TDeepText::FromBytes(Failure.Text.toStdString());
        Case.Text.Normalise();
    }
    int32_t Explicit = 0;
    for (const TTextPiece &Piece : Case.Text.Pieces)
        Explicit += Piece.Kind == TTextPiece::Bytes ? Piece.Size() : 0;
    std::string Word;
    if (Explicit > ShortTextLength) {
        Replay.TextFile = TextFile;
        Replay.TextBytes = Failure.Text;
        Word = EncodeDeepCaseWithTextFile(Case, TextFile.toStdString());
    } else {
        Word = EncodeDeepCase(Case);
    }
    Replay.Command = QString::fromStdString(CallReplayCommand(Who, Word));
    return Replay;
}
