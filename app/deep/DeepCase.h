#pragma once
// One input of the deep validation: a text, where it lies, the character
// (with what the upper bits of EAX hold), the count and the start index.
// A case is plain data, so that it can be shrunk, shown, written as one
// short word for --deep-case and read back from it.
//
// Texts are built from pieces rather than held as bytes, so that a case of
// a 16 MiB text stays a few words long: explicit bytes, a run of one byte,
// or a stretch of the seeded random sequence over an alphabet.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest text a case may ask for (the deep validation itself goes to 16 MiB).
constexpr int32_t MaxDeepTextLength = 64 << 20;

struct TTextPiece {
    enum TKind : uint8_t { Bytes, Run, Random };
    TKind Kind = Bytes;
    std::string Data;          // Bytes: the bytes
    int32_t Length = 0;        // Run, Random: how many bytes
    uint8_t Byte = 0;          // Run: the byte
    uint64_t Seed = 0;         // Random: the sequence's seed
    uint16_t Alphabet = 1;     // Random: how many characters (a power of two, 1..256)
    int32_t Skip = 0;          // Random: bytes of the sequence before the piece's first

    int32_t Size() const { return Kind == Bytes ? int32_t(Data.size()) : Length; }
    bool operator==(const TTextPiece &) const = default;
};

struct TDeepText {
    bool Null = false;         // the null text (no address at all)
    std::vector<TTextPiece> Pieces;

    static TDeepText NullText();
    static TDeepText FromBytes(std::string Bytes);
    static TDeepText Run(int32_t Length, uint8_t Byte);
    static TDeepText Random(uint64_t Seed, uint16_t Alphabet, int32_t Length);

    int32_t Length() const;
    void Append(const TDeepText &Other);
    // Bytes From .. To - 1, counted from 0.
    TDeepText Slice(int32_t From, int32_t To) const;
    // Writes the Length() bytes to Into.
    void Materialise(char *Into) const;
    std::string Bytes() const;
    // Merges neighbouring runs of one byte, drops empty pieces, turns
    // one-character random pieces into runs and a text of at most
    // ShortTextLength bytes into explicit bytes.
    void Normalise();

    bool operator==(const TDeepText &) const = default;
};

// Texts up to this length are shown byte for byte.
constexpr int32_t ShortTextLength = 64;

// The characters of random piece Seed/Alphabet, in the order its values map to.
std::vector<uint8_t> RandomAlphabet(uint64_t Seed, uint16_t Alphabet);

// Which side of the text an inaccessible page touches.
enum class TTextSide : uint8_t {
    End,    // the last readable byte (terminator + 2) is the last before the page
    Start,  // the length word is the first readable byte after the page
    Across, // the text begins near a page's end and runs on into the next page, readable too
};

// Where in the address space the text lies.
enum class TAddressClass : uint8_t {
    Anywhere,  // wherever the kernel maps the texts
    Low,       // its pages from 0x10000 up, the lowest the deep validation asks for
    Straddle,  // its middle at 0x80000000, where addresses change sign, whatever the side
    High,      // its pages up to the top of the user address space
};

// "anywhere", "low", "straddle", "high": the word of --deep-case.
const char *AddressClassWord(TAddressClass Class);

struct TPlacement {
    TTextSide Side = TTextSide::End;
    // The text's first byte modulo 64, or -1: flush against the page, the
    // address following from the length.  Otherwise the fewest bytes (under
    // 64) lie between the readable bytes and the page.  Not used with Across.
    int8_t Alignment = -1;
    TAddressClass At = TAddressClass::Anywhere;
    // Across: the first byte's offset in its page, one of the page's last bytes.
    int16_t PageOffset = 0;

    bool operator==(const TPlacement &) const = default;
};

// What else happens while the candidate is called.
enum class TCallCondition : uint8_t {
    Quiet,    // nothing: the call alone on its thread
    Signals,  // a stream of timer signals at the calling thread (DeepSignals.h)
    Threads,  // other threads call the candidate at the same time on texts of their own
};

struct TDeepCase {
    TDeepText Text;
    TPlacement Placement;
    uint8_t Character = 0;
    uint32_t EaxHigh = 0;      // the upper 24 bits of EAX at the call
    int32_t Count = 1;
    int32_t StartIndex = 1;
    TCallCondition Under = TCallCondition::Quiet;

    uint32_t Eax() const { return EaxHigh << 8 | Character; }
    bool operator==(const TDeepCase &) const = default;
};

// The case as one shell-safe word for --deep-case:
// "side=end,align=flush,char=0x53,eax=0x000000,count=1,start=1,text=r:4096:61+b:53".
// A text elsewhere than anywhere adds "at=low" (straddle, high) after the
// alignment, a text across a page boundary is "side=across:4059" (its first
// byte's offset in the page), and a call under signals or beside other
// threads adds "with=signals" ("with=threads") before the text.
// Text pieces: "b:HEX" (bytes), "r:LENGTH:HH" (run), "q:LENGTH:ALPHABET:SEED:SKIP"
// (random); "null" and "empty" for the texts without bytes.
std::string EncodeDeepCase(const TDeepCase &Case);
// The case that Encoded names; on a malformed word, nothing, and Error (if
// given) says what is wrong with it.
std::optional<TDeepCase> ParseDeepCase(std::string_view Encoded, std::string *Error = nullptr);

// "'S' (0x53)", "0x00".
std::string DescribeCharacter(uint8_t Character);
// The bytes between double quotes, printable ASCII as it is, '"' and '\' with
// a backslash, every other byte as \xHH.
std::string EscapeBytes(std::string_view Bytes);
// A short text byte for byte ("3 bytes \"abc\""), a long one by its pieces
// ("1048576 x 'S'", "random text of 70000 bytes over 16 characters, seed 12345").
std::string DescribeDeepText(const TDeepText &Text);
