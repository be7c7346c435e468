/*
 * Converts a deep case to a single word and back, and does the arithmetic on texts held as pieces.
 * Parsing narrows step by step: the word is cut at commas into fields, the text field at '+' into
 * pieces, and a piece at ':' into its numbers, with a refusal carrying its reason back up to the
 * caller. Encoding walks the same structure the other way, so the two sides have to change
 * together. Texts stay symbolic until Materialise expands them, and Normalise brings differently
 * built texts to a common, compact form. The random pieces depend on RandomAlphabet and
 * WriteRandom giving the same bytes for the same seed each time.
 */
#include "DeepCase.h"

#include "DeepRandom.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// log2 of an alphabet size that is a power of two, -1 otherwise.
int AlphabetBits(uint32_t Alphabet)
{
    // The bound 8 admits 256 as the largest alphabet. 16 gives 4, while 0, 3 and 512 match no
    // power in the loop and give -1, which ParsePiece uses to refuse an alphabet.
    for (int Bits = 0; Bits <= 8; ++Bits) {
        if (Alphabet == 1u << Bits)
            return Bits;
    }
    return -1;
}

// Writes Length bytes of the random sequence Seed/Alphabet from byte Skip.
// Each 64-bit draw gives 64 / Bits symbols, so skipping is a matter of
// whole draws.
void WriteRandom(const TTextPiece &Piece, char *Into)
{
    const std::vector<uint8_t> Characters = RandomAlphabet(Piece.Seed, Piece.Alphabet);
    const int Bits = AlphabetBits(Piece.Alphabet);
    // An alphabet of one character needs no draws, and without this branch 64 / Bits would divide
    // by zero.
    if (Bits == 0) {
        std::memset(Into, Characters[0], size_t(Piece.Length));
        return;
    }
    // The alphabet has to be a power of two by now, so Bits is 1 to 8. For 16 characters Bits is
    // 4, PerDraw 16 and Mask 15; for 8 characters a draw gives 21 symbols and its top bit goes
    // unused.
    const int PerDraw = 64 / Bits;
    const uint64_t Mask = (uint64_t(1) << Bits) - 1;
    TDeepRandom Random(Piece.Seed);
    for (int32_t Draw = Piece.Skip / PerDraw; Draw > 0; --Draw)
        Random.Next();
    // With 16 symbols to a draw and Skip 35, two whole draws are dropped above, Symbol is 3 and
    // the third draw is shifted right by 12 bits. The shift stays below 64 because Symbol is less
    // than PerDraw.
    int Symbol = Piece.Skip % PerDraw;
    uint64_t Value = Random.Next() >> (Symbol * Bits);
    for (int32_t Index = 0; Index < Piece.Length; ++Index) {
        // A new draw is taken when a symbol is needed, not when the last one is used up. Symbols
        // come from the low bits upwards, the order that the shift for Skip relies on.
        if (Symbol == PerDraw) {
            Value = Random.Next();
            Symbol = 0;
        }
        Into[Index] = char(Characters[Value & Mask]);
        Value >>= Bits;
        ++Symbol;
    }
}

std::string HexByte(uint8_t Byte)
{
    // Two digits with a leading zero, because ParsePiece reads bytes back in pairs of digits.
    char Text[8];
    std::snprintf(Text, sizeof Text, "%02X", unsigned(Byte));
    return Text;
}

template <typename TNumber>
bool ReadNumber(std::string_view Text, TNumber &Value, int Base = 10)
{
    // from_chars does not take a "0x" prefix, so it is demanded and removed here. The size test
    // also makes sure that at least one character follows it.
    if (Base == 16) {
        if (Text.size() < 3 || Text[0] != '0' || (Text[1] != 'x' && Text[1] != 'X'))
            return false;
        Text.remove_prefix(2);
    }
    const std::from_chars_result Read = std::from_chars(Text.data(), Text.data() + Text.size(), Value, Base);
    // The number must fill the whole text, so "12x" is refused, as is a value that TNumber cannot
    // hold. Value may already have been changed when the result is false: "12x" leaves 12 in it.
    return !Text.empty() && Read.ec == std::errc() && Read.ptr == Text.data() + Text.size();
}

std::vector<std::string_view> Split(std::string_view Text, char Separator)
{
    // The result has one part more than there are separators, empty parts included. An empty text
    // gives one empty part, so callers may read the first part without a check. The parts are
    // views into the caller's characters and must not outlive them.
    std::vector<std::string_view> Parts;
    for (;;) {
        const size_t At = Text.find(Separator);
        Parts.push_back(Text.substr(0, At));
        if (At == std::string_view::npos)
            return Parts;
        Text.remove_prefix(At + 1);
    }
}

int HexDigit(char Digit)
{
    if (Digit >= '0' && Digit <= '9')
        return Digit - '0';
    if (Digit >= 'a' && Digit <= 'f')
        return Digit - 'a' + 10;
    if (Digit >= 'A' && Digit <= 'F')
        return Digit - 'A' + 10;
    return -1;
}

std::optional<TTextPiece> ParsePiece(std::string_view Text, std::string &Error)
{
    const std::vector<std::string_view> Fields = Split(Text, ':');
    TTextPiece Piece;
    // An empty "b:" is refused, since a text without bytes is written as "empty". The even size
    // lets the loop read At + 1 without a further check.
    if (Fields[0] == "b" && Fields.size() == 2 && !Fields[1].empty() && Fields[1].size() % 2 == 0) {
        Piece.Kind = TTextPiece::Bytes;
        for (size_t At = 0; At < Fields[1].size(); At += 2) {
            const int High = HexDigit(Fields[1][At]), Low = HexDigit(Fields[1][At + 1]);
            // The piece has the right shape here, so the message names the digits instead of
            // listing the forms a piece can take.
            if (High < 0 || Low < 0) {
                Error = "bytes that are not hexadecimal in \"" + std::string(Text) + "\"";
                return std::nullopt;
            }
            Piece.Data.push_back(char(High << 4 | Low));
        }
        return Piece;
    }
    // The size test comes before the two digits are indexed. "r:4096:61" gives Length 4096 and
    // Byte 0x61; a length of zero or less falls through to the general error.
    if (Fields[0] == "r" && Fields.size() == 3 && ReadNumber(Fields[1], Piece.Length)
        && Fields[2].size() == 2 && HexDigit(Fields[2][0]) >= 0 && HexDigit(Fields[2][1]) >= 0
        && Piece.Length > 0) {
        Piece.Kind = TTextPiece::Run;
        Piece.Byte = uint8_t(HexDigit(Fields[2][0]) << 4 | HexDigit(Fields[2][1]));
        return Piece;
    }
    uint32_t Alphabet = 0;
    // Alphabet is read into 32 bits and checked before it is narrowed: 65792 would otherwise
    // become 256 in 16 bits. The limit on Skip also bounds how many draws WriteRandom has to throw
    // away.
    if (Fields[0] == "q" && Fields.size() == 5 && ReadNumber(Fields[1], Piece.Length)
        && ReadNumber(Fields[2], Alphabet) && ReadNumber(Fields[3], Piece.Seed) && ReadNumber(Fields[4], Piece.Skip)
        && Piece.Length > 0 && Piece.Skip >= 0 && Piece.Skip <= MaxDeepTextLength && AlphabetBits(Alphabet) >= 0) {
        Piece.Kind = TTextPiece::Random;
        Piece.Alphabet = uint16_t(Alphabet);
        return Piece;
    }
    Error = "a text piece that is none of b:HEX, r:LENGTH:HH, q:LENGTH:ALPHABET:SEED:SKIP: \"" + std::string(Text)
        + "\"";
    return std::nullopt;
}

std::optional<TDeepText> ParseText(std::string_view Text, std::string &Error)
{
    if (Text == "null")
        return TDeepText::NullText();
    TDeepText Result;
    if (Text == "empty")
        return Result;
    // The sum is kept in 64 bits and tested after each piece, so two pieces of nearly 2 GiB cannot
    // wrap it. A text that passes has a length that TDeepText::Length can add up in 32 bits.
    int64_t Length = 0;
    for (std::string_view Part : Split(Text, '+')) {
        std::optional<TTextPiece> Piece = ParsePiece(Part, Error);
        if (!Piece)
            return std::nullopt;
        Length += Piece->Size();
        if (Length > MaxDeepTextLength) {
            Error = "a text longer than " + std::to_string(MaxDeepTextLength) + " bytes";
            return std::nullopt;
        }
        Result.Pieces.push_back(std::move(*Piece));
    }
    return Result;
}

std::string EncodeText(const TDeepText &Text)
{
    // Both texts without pieces need words of their own. The loop below would give an empty string
    // for either, and ParseText could not tell them apart.
    if (Text.Null)
        return "null";
    if (Text.Pieces.empty())
        return "empty";
    std::string Encoded;
    for (const TTextPiece &Piece : Text.Pieces) {
        if (!Encoded.empty())
            Encoded += '+';
        switch (Piece.Kind) {
        case TTextPiece::Bytes:
            Encoded += "b:";
            for (char Byte : Piece.Data)
                Encoded += HexByte(uint8_t(Byte));
            break;
        case TTextPiece::Run:
            Encoded += "r:" + std::to_string(Piece.Length) + ":" + HexByte(Piece.Byte);
            break;
        case TTextPiece::Random:
            Encoded += "q:" + std::to_string(Piece.Length) + ":" + std::to_string(Piece.Alphabet) + ":"
                + std::to_string(Piece.Seed) + ":" + std::to_string(Piece.Skip);
            break;
        }
    }
    return Encoded;
}

// 'S' for a printable character, 0x00 for any other.
std::string ShortCharacter(uint8_t Character)
{
    // The quote and the backslash are shown as numbers, so the quoted form needs no escapes: 0x53
    // gives 'S' and 0x27 gives 0x27.
    if (Character >= 0x20 && Character < 0x7F && Character != '\'' && Character != '\\')
        return std::string("'") + char(Character) + "'";
    return "0x" + HexByte(Character);
}

std::string DescribePiece(const TTextPiece &Piece)
{
    switch (Piece.Kind) {
    case TTextPiece::Bytes:
        if (Piece.Data.size() <= size_t(ShortTextLength))
            return EscapeBytes(Piece.Data);
        else {
            // std::unique removes equal neighbours only, so the bytes are sorted first, in a copy
            // that leaves the piece as it is. The bytes of "abab" sort to "aabb" and count as 2
            // characters.
            std::string Sorted = Piece.Data;
            std::sort(Sorted.begin(), Sorted.end());
            const size_t Distinct = size_t(std::unique(Sorted.begin(), Sorted.end()) - Sorted.begin());
            return std::to_string(Piece.Data.size()) + " bytes over " + std::to_string(Distinct)
                + " characters beginning " + EscapeBytes(std::string_view(Piece.Data).substr(0, 16));
        }
    case TTextPiece::Run:
        return std::to_string(Piece.Length) + " x " + ShortCharacter(Piece.Byte);
    case TTextPiece::Random:
        break;
    }
    std::string Text = "random text of " + std::to_string(Piece.Length) + " bytes over "
        + std::to_string(Piece.Alphabet) + " characters, seed " + std::to_string(Piece.Seed);
    // The skip is named because a slice of a random text has the same seed as the whole but begins
    // further on.
    if (Piece.Skip > 0)
        Text += ", from its byte " + std::to_string(Piece.Skip);
    return Text;
}

// Explicit bytes with their long runs as run pieces, so that a long text
// the shrinking made explicit is still shown (and encoded) by its runs.
std::vector<TTextPiece> SplitRuns(const std::vector<TTextPiece> &Pieces)
{
    // Shorter runs stay inside the explicit bytes, so ordinary data is not broken up into many
    // tiny pieces.
    constexpr size_t LongRun = 16;
    std::vector<TTextPiece> Split;
    for (const TTextPiece &Piece : Pieces) {
        if (Piece.Kind != TTextPiece::Bytes) {
            Split.push_back(Piece);
            continue;
        }
        const std::string &Data = Piece.Data;
        size_t Plain = 0;   // where the bytes not yet taken begin
        for (size_t At = 0; At < Data.size();) {
            size_t End = At;
            while (End < Data.size() && Data[End] == Data[At])
                ++End;
            // For "xy", twenty times 'a' and "z", the stretches at 0 and 1 are too short. The one
            // at 2 ends at 22, so "xy" goes out as bytes, then a run of 20, and Plain moves to 22.
            // A short stretch leaves Plain alone and is taken along later.
            if (End - At >= LongRun) {
                // The test keeps FromBytes from getting an empty string, for which it makes no
                // piece and Pieces[0] would not exist.
                if (Plain < At)
                    Split.push_back(TDeepText::FromBytes(Data.substr(Plain, At - Plain)).Pieces[0]);
                Split.push_back(TDeepText::Run(int32_t(End - At), uint8_t(Data[At])).Pieces[0]);
                Plain = End;
            }
            At = End;
        }
        // Whatever follows the last long run, "z" in the example above, or the whole piece when it
        // has no long run.
        if (Plain < Data.size())
            Split.push_back(TDeepText::FromBytes(Data.substr(Plain)).Pieces[0]);
    }
    return Split;
}

} // namespace

TDeepText TDeepText::NullText()
{
    // Null is a flag beside an empty piece list, so the null text and the empty text compare as
    // different although both have length 0.
    TDeepText Text;
    Text.Null = true;
    return Text;
}

TDeepText TDeepText::FromBytes(std::string Bytes)
{
    TDeepText Text;
    // No bytes means no piece, so the empty text has the same form whether it comes from here,
    // from Run or from Random.
    if (!Bytes.empty()) {
        TTextPiece Piece;
        Piece.Data = std::move(Bytes);
        Text.Pieces.push_back(std::move(Piece));
    }
    return Text;
}

TDeepText TDeepText::Run(int32_t Length, uint8_t Byte)
{
    TDeepText Text;
    // A length of zero or less gives the empty text. TextWithOne in DeepPhases.cpp depends on that
    // when the character is at the first or last position and one filler has length 0.
    if (Length > 0) {
        TTextPiece Piece;
        Piece.Kind = TTextPiece::Run;
        Piece.Length = Length;
        Piece.Byte = Byte;
        Text.Pieces.push_back(Piece);
    }
    return Text;
}

TDeepText TDeepText::Random(uint64_t Seed, uint16_t Alphabet, int32_t Length)
{
    TDeepText Text;
    // The alphabet is stored unchecked: it must be a power of two from 1 to 256, as WriteRandom
    // needs. Skip stays 0, so the text starts at the sequence's first byte.
    if (Length > 0) {
        TTextPiece Piece;
        Piece.Kind = TTextPiece::Random;
        Piece.Length = Length;
        Piece.Seed = Seed;
        Piece.Alphabet = Alphabet;
        Text.Pieces.push_back(Piece);
    }
    return Text;
}

int32_t TDeepText::Length() const
{
    // The total is a 32-bit sum without an overflow check, so whoever appends pieces has to keep
    // the text within that range. 0 does not tell the null text from the empty one.
    int32_t Total = 0;
    for (const TTextPiece &Piece : Pieces)
        Total += Piece.Size();
    return Total;
}

void TDeepText::Append(const TDeepText &Other)
{
    // Only pieces are copied; the Null flag of neither text is read or changed. Neighbouring runs
    // of one byte stay separate until Normalise joins them.
    Pieces.insert(Pieces.end(), Other.Pieces.begin(), Other.Pieces.end());
}

TDeepText TDeepText::Slice(int32_t From, int32_t To) const
{
    TDeepText Result;
    Result.Null = Null;
    int32_t PieceStart = 0;
    for (const TTextPiece &Piece : Pieces) {
        const int32_t PieceEnd = PieceStart + Piece.Size();
        // The wanted range is cut with the piece's own. For pieces of 10 and 20 bytes, Slice(5,
        // 15) takes 5 to 10 of the first, at offset 5, and 10 to 15 of the second, at offset 0.
        // Bounds outside the text are clipped, and From at or past To leaves no pieces.
        const int32_t Begin = std::max(From, PieceStart), End = std::min(To, PieceEnd);
        if (Begin < End) {
            TTextPiece Part = Piece;
            const int32_t Offset = Begin - PieceStart;
            if (Piece.Kind == TTextPiece::Bytes)
                Part.Data = Piece.Data.substr(size_t(Offset), size_t(End - Begin));
            else
                Part.Length = End - Begin;
            // The sequence is addressed by its distance from the start, so a piece with Skip 100
            // cut at offset 5 goes on with Skip 105 and yields the very bytes the whole text had
            // there.
            if (Piece.Kind == TTextPiece::Random)
                Part.Skip = Piece.Skip + Offset;
            Result.Pieces.push_back(std::move(Part));
        }
        PieceStart = PieceEnd;
    }
    return Result;
}

void TDeepText::Materialise(char *Into) const
{
    // Into must have room for Length() bytes. No length word or terminator is written, and a text
    // without pieces writes nothing.
    for (const TTextPiece &Piece : Pieces) {
        switch (Piece.Kind) {
        case TTextPiece::Bytes:
            std::memcpy(Into, Piece.Data.data(), Piece.Data.size());
            break;
        case TTextPiece::Run:
            std::memset(Into, Piece.Byte, size_t(Piece.Length));
            break;
        case TTextPiece::Random:
            WriteRandom(Piece, Into);
            break;
        }
        // The pieces lie end to end, so Into moves on by exactly what the branch above has
        // written.
        Into += Piece.Size();
    }
}

std::string TDeepText::Bytes() const
{
    // This holds the whole text in memory, which is why Normalise and DescribeDeepText ask for it
    // only when the text is short.
    std::string Result(size_t(Length()), '\0');
    Materialise(Result.data());
    return Result;
}

void TDeepText::Normalise()
{
    if (Null) {
        Pieces.clear();
        return;
    }
    // Short texts become one explicit piece however they were built, so two of them with the same
    // bytes compare equal. The bytes are collected before this object is overwritten, and an empty
    // text ends up without pieces.
    if (Length() <= ShortTextLength) {
        std::string All = Bytes();
        *this = FromBytes(std::move(All));
        return;
    }
    std::vector<TTextPiece> Merged;
    // Long runs are taken out of explicit bytes first, so that they can join a neighbour: a run of
    // 100 'a' followed by explicit bytes of 20 'a' becomes one run of 120.
    for (TTextPiece Piece : SplitRuns(Pieces)) {
        if (Piece.Size() == 0)
            continue;
        // The byte is the one WriteRandom would fill the piece with. The change has to precede the
        // test for neighbouring runs, or the new run would not be merged.
        if (Piece.Kind == TTextPiece::Random && Piece.Alphabet == 1) {
            Piece.Byte = RandomAlphabet(Piece.Seed, 1)[0];
            Piece.Kind = TTextPiece::Run;
        }
        if (!Merged.empty() && Piece.Kind == TTextPiece::Run && Merged.back().Kind == TTextPiece::Run
            && Merged.back().Byte == Piece.Byte) {
            Merged.back().Length += Piece.Length;
            continue;
        }
        // Explicit neighbours are joined too, including those left next to each other when an
        // empty piece between them was dropped.
        if (!Merged.empty() && Piece.Kind == TTextPiece::Bytes && Merged.back().Kind == TTextPiece::Bytes) {
            Merged.back().Data += Piece.Data;
            continue;
        }
        Merged.push_back(std::move(Piece));
    }
    Pieces = std::move(Merged);
}

std::vector<uint8_t> RandomAlphabet(uint64_t Seed, uint16_t Alphabet)
{
    // A shuffle of all 256 codes from a stream of its own, so that the
    // alphabet and the symbols drawn from it do not go together.
    uint8_t Codes[256];
    for (int Code = 0; Code < 256; ++Code)
        Codes[Code] = uint8_t(Code);
    TDeepRandom Random(MixSeed(Seed, 0xA1FA));
    // The shuffle swaps from the top down and runs in full whatever the alphabet, so for one seed
    // the 2-character alphabet is the beginning of the 16-character one, and no code occurs twice.
    for (int Last = 255; Last > 0; --Last)
        std::swap(Codes[Last], Codes[Random.Below(uint64_t(Last) + 1)]);
    // Alphabet can be larger than 256 in its type, so it is capped at the end of Codes.
    return std::vector<uint8_t>(Codes, Codes + std::min<int>(Alphabet, 256));
}

const char *AddressClassWord(TAddressClass Class)
{
    switch (Class) {
    // Anywhere shares the final return with values outside the enumeration. ReadField compares
    // against these same words, so a changed word changes writing and reading together.
    case TAddressClass::Anywhere:
        break;
    case TAddressClass::Low:
        return "low";
    case TAddressClass::Straddle:
        return "straddle";
    case TAddressClass::High:
        return "high";
    }
    return "anywhere";
}

namespace {

// ReadField searches this list, so a class that is missing here could be written into a word but
// not read back.
constexpr TAddressClass AddressClasses[] = {TAddressClass::Anywhere, TAddressClass::Low, TAddressClass::Straddle,
                                            TAddressClass::High};

const char *ConditionWord(TCallCondition Condition)
{
    // Quiet is what remains when neither of the other two matches. ReadField finds a condition by
    // comparing with these words.
    return Condition == TCallCondition::Signals ? "signals" : Condition == TCallCondition::Threads ? "threads" : "quiet";
}

std::string SideWord(const TPlacement &Placement)
{
    switch (Placement.Side) {
    case TTextSide::End:
        break;
    case TTextSide::Start:
        return "start";
    case TTextSide::Across:
        return "across:" + std::to_string(Placement.PageOffset);
    }
    return "end";
}

bool ReadSide(std::string_view Value, TPlacement &Placement)
{
    if (Value == "end" || Value == "start") {
        Placement.Side = Value == "start" ? TTextSide::Start : TTextSide::End;
        return true;
    }
    constexpr std::string_view Across = "across:";
    int Offset = 0;
    // The prefix is checked before the rest is cut off, as substr throws when it starts past the
    // end. The offset is read as an int, so 40000 is refused here and does not turn negative in
    // the 16-bit field.
    if (Value.substr(0, Across.size()) != Across || !ReadNumber(Value.substr(Across.size()), Offset) || Offset < 4
        || Offset > 0x7FFF)
        return false;
    Placement.Side = TTextSide::Across;
    Placement.PageOffset = int16_t(Offset);
    return true;
}

// The case word's fields; those before OptionalFrom may not be left out.
enum TCaseField { SideField, AlignField, CharField, CountField, StartField, TextField, EaxField, AtField, WithField,
                  // The enumerators index both FieldKeys and Seen. FieldCount is also what the
                  // search in ParseDeepCase yields for an unknown key.
                  FieldCount };
// Whether a field is required follows from its position alone, so a new optional field belongs at
// or after this one.
constexpr TCaseField OptionalFrom = EaxField;
// The keys must be in the order of TCaseField, because a key's index becomes its field.
constexpr const char *FieldKeys[FieldCount] = {"side", "align", "char", "count", "start", "text", "eax", "at", "with"};

// Reads one field's value into Case; false when it is not one.
bool ReadField(TCaseField Field, std::string_view Value, TDeepCase &Case)
{
    uint32_t Number = 0;
    int Alignment = 0;
    switch (Field) {
    case SideField:
        return ReadSide(Value, Case.Placement);
    case AlignField:
        if (Value == "flush") {
            Case.Placement.Alignment = -1;
            return true;
        }
        // -1 is refused as a number, which leaves "flush" as the one way to ask for it. The range
        // 0 to 63 fits the int8_t it is stored in.
        if (!ReadNumber(Value, Alignment) || Alignment < 0 || Alignment >= 64)
            return false;
        Case.Placement.Alignment = int8_t(Alignment);
        return true;
    case CharField:
        // The value is read with 32 bits, so 0x153 is refused and not cut down to 0x53.
        if (!ReadNumber(Value, Number, 16) || Number > 0xFF)
            return false;
        Case.Character = uint8_t(Number);
        return true;
    case EaxField:
        // At most 24 bits, so that Eax() can shift them up by 8 without loss: 0x123456 with the
        // character 0x53 gives 0x12345653.
        if (!ReadNumber(Value, Number, 16) || Number > 0xFFFFFF)
            return false;
        Case.EaxHigh = Number;
        return true;
    // Count and start take any 32-bit value, negative ones too, since the extreme ones are cases
    // worth writing down.
    case CountField:
        return ReadNumber(Value, Case.Count);
    case StartField:
        return ReadNumber(Value, Case.StartIndex);
    case AtField:
        for (TAddressClass Class : AddressClasses) {
            if (Value == AddressClassWord(Class)) {
                Case.Placement.At = Class;
                return true;
            }
        }
        return false;
    case WithField:
        for (TCallCondition Condition : {TCallCondition::Quiet, TCallCondition::Signals, TCallCondition::Threads}) {
            if (Value == ConditionWord(Condition)) {
                Case.Under = Condition;
                return true;
            }
        }
        return false;
    // The text has its own parser and messages in ParseDeepCase, which does not send that field
    // here.
    case TextField:
    case FieldCount:
        break;
    }
    return false;
}

} // namespace

std::string EncodeDeepCase(const TDeepCase &Case)
{
    std::string Word = "side=" + SideWord(Case.Placement) + ",align="
        + (Case.Placement.Alignment < 0 ? std::string("flush") : std::to_string(Case.Placement.Alignment));
    // The default address class is left out, and so is the quiet condition below; a word without
    // them reads back to those defaults.
    if (Case.Placement.At != TAddressClass::Anywhere)
        Word += std::string(",at=") + AddressClassWord(Case.Placement.At);
    // The longest result, with both numbers at -2147483648, is 59 characters and the terminator.
    // The mask keeps eax at six digits, which ReadField accepts.
    char Fields[96];
    std::snprintf(Fields, sizeof Fields, ",char=0x%02X,eax=0x%06X,count=%d,start=%d", unsigned(Case.Character),
                  unsigned(Case.EaxHigh & 0xFFFFFF), int(Case.Count), int(Case.StartIndex));
    Word += Fields;
    if (Case.Under != TCallCondition::Quiet)
        Word += std::string(",with=") + ConditionWord(Case.Under);
    return Word + ",text=" + EncodeText(Case.Text);
}

std::optional<TDeepCase> ParseDeepCase(std::string_view Encoded, std::string *Error)
{
    // Error may be null when the caller wants only the answer; the reason is then dropped.
    const auto Refuse = [Error](std::string Why) -> std::optional<TDeepCase> {
        if (Error != nullptr)
            *Error = "the deep case " + Why;
        return std::nullopt;
    };
    TDeepCase Case;
    bool Seen[FieldCount] = {};
    for (std::string_view Part : Split(Encoded, ',')) {
        const size_t Equals = Part.find('=');
        const std::string_view Key = Part.substr(0, Equals);
        // Without the test, Equals + 1 would wrap from npos to 0 and make the whole part its own
        // value.
        const std::string_view Value = Equals == std::string_view::npos ? std::string_view() : Part.substr(Equals + 1);
        const auto Field = TCaseField(std::find_if(FieldKeys, FieldKeys + FieldCount,
                                                   [Key](const char *Name) { return Key == Name; }) - FieldKeys);
        // An unknown key is ruled out before Seen is indexed, as FieldCount lies past its end. A
        // field given twice is refused, so a later value cannot silently replace an earlier one.
        if (Equals == std::string_view::npos || Field == FieldCount || Seen[Field])
            return Refuse("has a bad field \"" + std::string(Part) + "\"");
        Seen[Field] = true;
        if (Field == TextField) {
            std::string Problem;
            std::optional<TDeepText> Text = ParseText(Value, Problem);
            if (!Text)
                return Refuse("has " + Problem);
            Case.Text = std::move(*Text);
        } else if (!ReadField(Field, Value, Case)) {
            return Refuse("has a bad field \"" + std::string(Part) + "\"");
        }
    }
    // The check waits until the whole word is read, so the fields may come in any order.
    for (int Field = 0; Field < OptionalFrom; ++Field) {
        if (!Seen[Field])
            return Refuse("lacks its field \"" + std::string(FieldKeys[Field]) + "\"");
    }
    // "side=across:4059" still needs its "align=flush". A numeric alignment would be a second
    // statement about where the text starts.
    if (Case.Placement.Side == TTextSide::Across && Case.Placement.Alignment >= 0)
        return Refuse("has an alignment for a text across a page boundary, which has its offset instead");
    return Case;
}

std::string DescribeCharacter(uint8_t Character)
{
    char Text[16];
    if (Character >= 0x20 && Character < 0x7F && Character != '\'' && Character != '\\')
        std::snprintf(Text, sizeof Text, "'%c' (0x%02X)", Character, unsigned(Character));
    else
        std::snprintf(Text, sizeof Text, "0x%02X", unsigned(Character));
    return Text;
}

std::string EscapeBytes(std::string_view Bytes)
{
    std::string Text = "\"";
    for (char Byte : Bytes) {
        // Where char is signed, a byte from 0x80 up would be negative; as an unsigned code it
        // falls into the \xHH branch by a plain comparison.
        const uint8_t Code = uint8_t(Byte);
        if (Code == '"' || Code == '\\') {
            Text += '\\';
            Text += Byte;
        } else if (Code >= 0x20 && Code < 0x7F) {
            Text += Byte;
        } else {
            Text += "\\x" + HexByte(Code);
        }
    }
    return Text + "\"";
}

std::string DescribeDeepText(const TDeepText &Text)
{
    // This precedes the length test, since the null text has length 0 too and would be described
    // as empty.
    if (Text.Null)
        return "the null text";
    const int32_t Length = Text.Length();
    if (Length == 0)
        return "the empty text (length word 0)";
    if (Length <= ShortTextLength)
        return std::to_string(Length) + (Length == 1 ? " byte " : " bytes ") + EscapeBytes(Text.Bytes());
    std::string Pieces;
    for (const TTextPiece &Piece : Text.Pieces)
        Pieces += (Pieces.empty() ? "" : " + ") + DescribePiece(Piece);
    // The total is put in front only when there are several pieces: 4096 'a' and one 'S' give 4097
    // bytes: 4096 x 'a' + "S", while a single piece names its own size.
    return Text.Pieces.size() == 1 ? Pieces : std::to_string(Length) + " bytes: " + Pieces;
}
