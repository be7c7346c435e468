// The deep validation's plain data: a case survives --deep-case's word, a
// malformed word is refused with its reason, texts are shown as the user
// reads them, random texts are their seed, the replay command survives the
// shell, and the arena puts a text exactly against its inaccessible page,
// in every address class, and places none where the kernel refuses.
#include "DeepArena.h"
#include "DeepCase.h"
#include "DeepReport.h"

#include "FaultGuard.h"

#include <QProcess>
#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <set>

// Qt Test carries the data columns as QVariant, so a type of our own needs this declaration before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(TDeepCase)
Q_DECLARE_METATYPE(TDeepText)
Q_DECLARE_METATYPE(TTextSide)
Q_DECLARE_METATYPE(TAddressClass)

namespace {

// The defaults make the plainest case, so a row spells out only what it is about: default
// placement, no extra EAX bits, quiet call.
TDeepCase MakeCase(TDeepText Text, uint8_t Character, int32_t Count, int32_t Start,
                   TPlacement Placement = TPlacement(), uint32_t EaxHigh = 0,
                   TCallCondition Under = TCallCondition::Quiet)
{
    TDeepCase Case;
    Case.Text = std::move(Text);
    Case.Character = Character;
    Case.Count = Count;
    Case.StartIndex = Start;
    Case.Placement = Placement;
    Case.EaxHigh = EaxHigh;
    Case.Under = Under;
    return Case;
}

// Joins the parts in the order given through Append, which is how the rows get texts of mixed
// kinds, such as a long run followed by single bytes.
TDeepText Pieces(std::initializer_list<TDeepText> Parts)
{
    TDeepText Text;
    for (const TDeepText &Part : Parts)
        Text.Append(Part);
    return Text;
}

// What a read or a write of Address does under the fault guard.
TFaultAccess FaultOf(void (*Access)(volatile char *), const char *Address, uint32_t *DataAddress = nullptr)
{
    // A fault inside RunGuarded comes out as a TarveskError, and the details are then fetched from
    // LastCaughtFault. DataAddress is written only on that path, so callers set their variable to
    // 0 first and a missing fault cannot pass for a hit.
    try {
        RunGuarded([&] { Access(const_cast<volatile char *>(Address)); });
    } catch (const TarveskError &) {
        const TCaughtFault Fault = LastCaughtFault();
        if (DataAddress != nullptr)
            *DataAddress = Fault.DataAddress;
        return Fault.Access;
    }
    // Reached when the access went through. Unknown therefore stands for "no fault" here, and
    // textAcrossAPageBoundary relies on that to show that a byte is readable.
    return TFaultAccess::Unknown;
}

// The volatile access is what keeps the load in the program: its value is thrown away, and a plain
// read could be dropped, so that nothing would ever fault.
void Read(volatile char *Address)
{
    (void)*Address;
}

// Stores a zero, so it is meant for bytes expected to refuse the write. Where the store succeeds,
// the byte is really changed.
void Write(volatile char *Address)
{
    *Address = 0;
}

// Gives the first page boundary at or above Address, and an Address already on a boundary stays as
// it is. With 4096-byte pages 0x80001001 becomes 0x80002000. The sum must not pass the top of
// uintptr_t, so keep it away from the last page of the address space.
uintptr_t RoundUpToPage(uintptr_t Address, uintptr_t Page)
{
    return (Address + Page - 1) / Page * Page;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data has made, and a slot
// without such a partner once. The tests share no members: those that place texts build their own
// arena, so they can run alone and in any order.
class DeepCaseTest : public QObject {
    Q_OBJECT

private slots:
    // The rows go for the limits of the fields: the smallest and largest 32-bit numbers,
    // characters 0 and 0xFF, alignments -1 (flush) and 63, and values other than the default for
    // side, address class and call condition.
    void encodedCaseReadsBack_data()
    {
        QTest::addColumn<TDeepCase>("Case");
        QTest::newRow("null text") << MakeCase(TDeepText::NullText(), 0, -1, INT32_MIN);
        QTest::newRow("empty text") << MakeCase(TDeepText(), 0xFF, INT32_MAX, 0, {TTextSide::Start, -1});
        // The length 5 has to be given: built from the literal alone, the string would end at its
        // zero byte and hold just two characters.
        QTest::newRow("bytes with zero and quote")
            << MakeCase(TDeepText::FromBytes(std::string("a'\0\"\xff", 5)), '\'', 2, -65536, {TTextSide::End, 63});
        QTest::newRow("runs and bytes") << MakeCase(Pieces({TDeepText::Run(1 << 20, 'a'), TDeepText::FromBytes("S")}),
                                                    'S', 1, 1, {TTextSide::Start, 0}, 0xA5C3E1);
        // The seed is 2^64 - 1, the largest there is, so a parser that goes through a signed or
        // narrower type fails here. Slice takes a begin and an end, so 69900 bytes remain, and the
        // skip of 100 has to survive the word as well.
        QTest::newRow("random with skip")
            << MakeCase(TDeepText::Random(18446744073709551615ull, 16, 70000).Slice(100, 70000), 7, 3, 5);
        QTest::newRow("low, under signals")
            << MakeCase(TDeepText::FromBytes("ab"), 'b', 1, 1, {TTextSide::Start, 5, TAddressClass::Low}, 0,
                        TCallCondition::Signals);
        QTest::newRow("straddling, beside threads")
            << MakeCase(TDeepText::Run(5000, 'x'), 'x', 9, 2, {TTextSide::End, -1, TAddressClass::Straddle}, 0,
                        TCallCondition::Threads);
        // With 4096-byte pages the three characters take offsets 4093 to 4095 and the terminator
        // is the first byte of the next page. The case is only encoded and parsed here, not
        // placed.
        QTest::newRow("high, across a page boundary")
            << MakeCase(TDeepText::FromBytes("xyz"), 'z', 1, 1, {TTextSide::Across, -1, TAddressClass::High, 4093});
    }

    void encodedCaseReadsBack()
    {
        QFETCH(TDeepCase, Case);
        const std::string Encoded = EncodeDeepCase(Case);
        std::string Error;
        const std::optional<TDeepCase> Read = ParseDeepCase(Encoded, &Error);
        // The optional is checked before it is dereferenced below, and the message shows the word
        // along with the parser's reason.
        QVERIFY2(Read.has_value(), (Encoded + ": " + Error).c_str());
        QVERIFY2(*Read == Case, Encoded.c_str());
        // Compares the bytes the two texts produce, besides the equality of the cases above, so a
        // description that reads back equal must also expand to the same text.
        QCOMPARE(Read->Text.Bytes(), Case.Text.Bytes());
        // nothing in it that a shell would take apart
        QCOMPARE(ShellQuote(Encoded), Encoded);
    }

    // Each row spoils one thing in an otherwise acceptable word, and Reason is the part of the
    // message that must appear. A row refused for some other reason than its own therefore fails
    // too.
    void malformedCaseRefused_data()
    {
        QTest::addColumn<QString>("Encoded");
        QTest::addColumn<QString>("Reason");
        // Ends in an open text field, so a row has to append a text. The rows change it through a
        // QString copy, because replace works in place and on every occurrence. The words
        // replaced, such as "end" and "flush", occur just once in it.
        const QString Good = QStringLiteral("side=end,align=flush,char=0x53,count=1,start=1,text=");
        QTest::newRow("empty word") << QString() << QStringLiteral("bad field");
        QTest::newRow("text missing") << QStringLiteral("side=end,align=flush,char=0x53,count=1,start=1")
                                      << QStringLiteral("lacks its field \"text\"");
        QTest::newRow("unknown side") << QString(Good).replace(QLatin1String("end"), QLatin1String("middle")) + "empty"
                                      << QStringLiteral("\"side=middle\"");
        // One above the largest alignment: alignments are taken modulo 64, so 0 to 63 are the
        // possible ones.
        QTest::newRow("alignment 64") << QString(Good).replace(QLatin1String("flush"), QLatin1String("64")) + "empty"
                                      << QStringLiteral("\"align=64\"");
        QTest::newRow("character of 9 bits") << QString(Good).replace(QLatin1String("0x53"), QLatin1String("0x153")) + "empty"
                                             << QStringLiteral("\"char=0x153\"");
        // 2147483648 is INT32_MAX + 1, the first positive count that no longer fits.
        QTest::newRow("count beyond 32 bits") << QString(Good).replace(QLatin1String("count=1"), QLatin1String("count=2147483648")) + "empty"
                                              << QStringLiteral("\"count=2147483648\"");
        // The count is already in the common part, and the message must quote the second one, not
        // the first.
        QTest::newRow("field twice") << Good + QStringLiteral("empty,count=2") << QStringLiteral("\"count=2\"");
        // Three digits make one byte and a half. The next row has an even number of digits, so
        // there only the letter G can be the reason.
        QTest::newRow("odd hexadecimal") << Good + QStringLiteral("b:414") << QStringLiteral("b:HEX");
        QTest::newRow("not hexadecimal") << Good + QStringLiteral("b:4G") << QStringLiteral("not hexadecimal");
        QTest::newRow("alphabet of 3") << Good + QStringLiteral("q:10:3:1:0") << QStringLiteral("q:10:3:1:0");
        QTest::newRow("run of nothing") << Good + QStringLiteral("r:0:41") << QStringLiteral("r:0:41");
        // 67108864 is 2^26, and the second piece brings the text to 67108865 bytes. The refusal
        // has to come from the parser, before a text of that size is built.
        QTest::newRow("text too long") << Good + QStringLiteral("r:67108864:41+b:41") << QStringLiteral("longer than");
        // The comma opens one more field, which is empty, hence the pair of quotes with nothing
        // between them in the reason.
        QTest::newRow("trailing comma") << Good + QStringLiteral("empty,") << QStringLiteral("bad field \"\"");
        QTest::newRow("unknown address class") << QStringLiteral("at=middle,") + Good + "empty"
                                               << QStringLiteral("\"at=middle\"");
        QTest::newRow("unknown condition") << QStringLiteral("with=noise,") + Good + "empty"
                                           << QStringLiteral("\"with=noise\"");
        QTest::newRow("across without offset") << QString(Good).replace(QLatin1String("end"), QLatin1String("across")) + "empty"
                                               << QStringLiteral("\"side=across\"");
        // The length word takes the four bytes before the text. With the text at offset 3 it would
        // begin one byte before the page, so the boundary would run through the length word and
        // not the text.
        QTest::newRow("across inside the length word") << QString(Good).replace(QLatin1String("end"), QLatin1String("across:3")) + "empty"
                                                       << QStringLiteral("\"side=across:3\"");
        // The offset already settles the alignment: 4000 modulo 64 is 32, which contradicts the 3
        // asked for. The replacement covers both fields at once because they stand side by side in
        // the common part.
        QTest::newRow("across with an alignment")
            << QString(Good).replace(QLatin1String("end,align=flush"), QLatin1String("across:4000,align=3")) + "empty"
            << QStringLiteral("has an alignment");
    }

    void malformedCaseRefused()
    {
        QFETCH(QString, Encoded);
        QFETCH(QString, Reason);
        std::string Error;
        QVERIFY(!ParseDeepCase(Encoded.toStdString(), &Error).has_value());
        // Looks for a part of the message only, so its wording can change around the quoted field.
        QVERIFY2(QString::fromStdString(Error).contains(Reason), Error.c_str());
    }

    void textShownAsRead_data()
    {
        QTest::addColumn<TDeepText>("Text");
        QTest::addColumn<QString>("Shown");
        QTest::newRow("null") << TDeepText::NullText() << QStringLiteral("the null text");
        QTest::newRow("empty") << TDeepText() << QStringLiteral("the empty text (length word 0)");
        // Escaped twice, once for C++ and once for the reader: the user sees a backslash before
        // the quote and before the backslash, and \x00 and \xFE for the bytes that cannot be
        // printed.
        QTest::newRow("escaped") << TDeepText::FromBytes(std::string("a\"\\\0\xfe", 5))
                                 << QStringLiteral("5 bytes \"a\\\"\\\\\\x00\\xFE\"");
        // A text of 64 bytes is still quoted whole although it is a single run. The longer runs
        // below are shown as a count and a character.
        QTest::newRow("64 bytes in full") << TDeepText::Run(64, 'z') << QStringLiteral("64 bytes \"%1\"").arg(QString(64, u'z'));
        QTest::newRow("long run") << TDeepText::Run(1048576, 'S') << QStringLiteral("1048576 x 'S'");
        QTest::newRow("run of zero bytes") << TDeepText::Run(70000, 0) << QStringLiteral("70000 x 0x00");
        QTest::newRow("run then byte") << Pieces({TDeepText::Run(1048576, 'a'), TDeepText::FromBytes("S")})
                                       << QStringLiteral("1048577 bytes: 1048576 x 'a' + \"S\"");
        // Given as plain bytes, yet expected as pieces: 2999 + 3 + 20 = 3022. The three different
        // characters in the middle stay together as one quoted piece.
        QTest::newRow("explicit bytes by their runs")
            << TDeepText::FromBytes(std::string(2999, 'a') + "Sxy" + std::string(20, '\0'))
            << QStringLiteral("3022 bytes: 2999 x 'a' + \"Sxy\" + 20 x 0x00");
        QTest::newRow("random") << TDeepText::Random(12345, 16, 70000)
                                << QStringLiteral("random text of 70000 bytes over 16 characters, seed 12345");
        // The length shown is that of the slice, 70100 - 100 = 70000, and not that of the random
        // text it was cut from.
        QTest::newRow("random from byte 100") << TDeepText::Random(12345, 2, 70100).Slice(100, 70100)
                                              << QStringLiteral("random text of 70000 bytes over 2 characters, seed 12345, from its byte 100");
    }

    void textShownAsRead()
    {
        QFETCH(TDeepText, Text);
        QFETCH(QString, Shown);
        // The expected words are those of the normalised form, so the text is normalised before it
        // is described.
        Text.Normalise();
        QCOMPARE(QString::fromStdString(DescribeDeepText(Text)), Shown);
    }

    // A random text is its seed, its alphabet and its length: the same
    // bytes every time, from its own alphabet only, and a slice is the same
    // bytes as the slice of the whole (the replay of a shrunk text).
    void randomTextIsItsSeed()
    {
        for (uint16_t Alphabet : {1, 2, 4, 16, 256}) {
            const TDeepText Text = TDeepText::Random(99, Alphabet, 5000);
            const std::string Bytes = Text.Bytes();
            QCOMPARE(Bytes, TDeepText::Random(99, Alphabet, 5000).Bytes());
            // An alphabet of one character gives a text that repeats it, and two seeds may pick
            // the same character, so only the larger alphabets have to differ.
            QVERIFY(Bytes != TDeepText::Random(100, Alphabet, 5000).Bytes() || Alphabet == 1);
            const std::vector<uint8_t> Characters = RandomAlphabet(99, Alphabet);
            const std::set<uint8_t> Allowed(Characters.begin(), Characters.end());
            const std::set<uint8_t> Seen(Bytes.begin(), Bytes.end());
            // The set drops duplicates, so equal sizes mean that the alphabet holds as many
            // distinct characters as asked for.
            QCOMPARE(Allowed.size(), size_t(Alphabet));
            // std::includes needs both ranges sorted, which the sets see to.
            QVERIFY(std::includes(Allowed.begin(), Allowed.end(), Seen.begin(), Seen.end()));
            // With 256 characters a given one is missing from 5000 even draws with a chance of
            // about 3 in 10^9. The seed is fixed, so the outcome is the same on every run.
            QCOMPARE(Seen.size(), size_t(Alphabet));   // 5000 bytes meet every character of 256
            // The cuts lie on and beside multiples of 8 and 64, where a generator that makes
            // several bytes at a time would slip, and at both ends: 0 keeps the whole text, 4999 a
            // single byte.
            for (int32_t From : {0, 1, 7, 8, 63, 64, 65, 4999}) {
                const TDeepText Slice = Text.Slice(From, 5000);
                QCOMPARE(Slice.Bytes(), Bytes.substr(size_t(From)));
                // The two parts must join without a gap or an overlap. For a cut at 0 the first
                // part is empty.
                QCOMPARE(Text.Slice(0, From).Bytes() + Slice.Bytes(), Bytes);
            }
        }
    }

    void replayCommandSurvivesTheShell_data()
    {
        QTest::addColumn<QString>("File");
        QTest::addColumn<QString>("Name");
        QTest::newRow("plain") << QStringLiteral("/tmp/lib.so") << QStringLiteral("Tarvesk_Mine");
        QTest::newRow("spaces and quotes") << QStringLiteral("/tmp/it's my \"lib\" $HOME.so")
                                           << QStringLiteral("Tarvesk_x$y.z");
        // An empty file stands for a built-in routine, and the command must then have no --load at
        // all.
        QTest::newRow("built-in") << QString() << QStringLiteral("Tarvesk_WEV_PAS_a");
    }

    // The words the shell hands the program are the file, the anchored
    // name and the case, whatever characters they hold.
    void replayCommandSurvivesTheShell()
    {
        QFETCH(QString, File);
        QFETCH(QString, Name);
        TDeepReplay Replay;
        // The program is replaced by the shell's own printf, which prints the arguments it was
        // given instead of running a validation.
        Replay.Program = "printf";
        Replay.LoadFile = File.toStdString();
        Replay.Name = Name.toStdString();
        const TDeepCase Case = MakeCase(TDeepText::FromBytes("it's"), '\'', 1, -3);
        // substr(6) cuts the word "printf" off the command, and the start call below puts it back
        // in front of the format. The format ends each argument with a newline, so an argument
        // that the shell split at a space would show up as two lines.
        const std::string Command = "'%s\\n' " + DeepCaseReplayCommand(Replay, Case).substr(6);
        QProcess Shell;
        Shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf ") + QString::fromStdString(Command)});
        QVERIFY(Shell.waitForFinished(10000));
        // The output ends in a newline, which would leave an empty last piece. Dropping empty
        // pieces is harmless because no expected word is empty.
        QStringList Words = QString::fromUtf8(Shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QStringList Expected;
        if (!File.isEmpty())
            Expected << QStringLiteral("--load") << File;
        // The dollar sign and the dot are the only characters in these names that mean something
        // in a regular expression, so Tarvesk_x$y.z is expected as Tarvesk_x\$y\.z. A row with
        // another such character needs its escape added here.
        QString Pattern = Name;
        Pattern.replace(QLatin1String("$"), QLatin1String("\\$")).replace(QLatin1String("."), QLatin1String("\\."));
        Expected << QStringLiteral("--filter") << u'^' + Pattern + u'$' << QStringLiteral("--deep-case")
                 << QString::fromStdString(EncodeDeepCase(Case)) << QStringLiteral("-V");
        QCOMPARE(Words, Expected);
        // The word after --filter must also work as a pattern: escaped and anchored, it still has
        // to match the name it was made from.
        QVERIFY(QRegularExpression(Expected[Expected.indexOf(QStringLiteral("--filter")) + 1]).match(Name).hasMatch());
    }

    void textAgainstItsPage_data()
    {
        QTest::addColumn<int>("Length");
        QTest::addColumn<TTextSide>("Side");
        QTest::addColumn<int>("Alignment");
        const int Page = int(sysconf(_SC_PAGESIZE));
        // The readable bytes are the length word, the text, the terminator and two more, which is
        // Length + 7. Page - 7 therefore fills one page exactly, while Page and 2 * Page + 64 need
        // further pages.
        for (int Length : {0, 1, 5, Page - 7, Page, 2 * Page + 64, 1 << 20}) {
            for (int Alignment : {-1, 0, 13, 63}) {
                QTest::addRow("end, length %d, alignment %d", Length, Alignment) << Length << TTextSide::End << Alignment;
                QTest::addRow("start, length %d, alignment %d", Length, Alignment) << Length << TTextSide::Start << Alignment;
            }
        }
    }

    // The text's form is right, its start has the alignment asked for,
    // flush means the byte beyond the readable ones faults, and no byte of
    // it can be written where the candidate sees it.
    void textAgainstItsPage()
    {
        QFETCH(int, Length);
        QFETCH(TTextSide, Side);
        QFETCH(int, Alignment);
        const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
        TTextArena Arena;
        Arena.Reserve(Length);
        const TDeepText Text = TDeepText::Random(7, 256, Length);
        // Braces allow no narrowing from int, hence the cast. The alignments in the rows, -1 to
        // 63, all fit.
        QVERIFY(Arena.Place(Text, {Side, int8_t(Alignment)}));
        const char *Placed = Arena.Text();
        Arena.Surround('#');
        int32_t StoredLength;
        // Copied rather than read through an int32_t pointer, because with alignments such as 13
        // or 63 the length word is not on a 4-byte boundary.
        std::memcpy(&StoredLength, Placed - 4, 4);
        QCOMPARE(StoredLength, Length);
        QCOMPARE(std::string(Placed, size_t(Length)), Text.Bytes());
        QCOMPARE(Placed[Length], '\0');
        QCOMPARE(Placed[Length + 1], '#');
        QCOMPARE(Placed[Length + 2], '#');
        const uintptr_t Address = uintptr_t(Placed);
        if (Alignment >= 0)
            QCOMPARE(int(Address % 64), Alignment);
        uint32_t Faulted = 0;
        if (Side == TTextSide::End) {
            // Distance from the first byte after the readable ones to the next page boundary. The
            // outer remainder turns a full page into 0: an end at offset 4090 of 4096 gives 6, an
            // end on the boundary gives 0.
            const uintptr_t Gap = (Page - (Address + uintptr_t(Length) + 3) % Page) % Page;
            // An alignment is met by moving the text less than 64 bytes away from the page. A
            // larger gap would let a short overrun go unnoticed.
            QVERIFY(Gap < 64);
            if (Alignment < 0) {
                QCOMPARE(Gap, uintptr_t(0));
                QCOMPARE(FaultOf(Read, Placed + Length + 3, &Faulted), TFaultAccess::Read);
                // The address is compared too, so that a fault raised somewhere else does not
                // count.
                QCOMPARE(uintptr_t(Faulted), Address + uintptr_t(Length) + 3);
            }
        } else {
            // On this side the length word, not the text, lies against the page. Alignment 13 puts
            // the text at offset 13 and the length word at 9, and alignment 0 needs offset 64, so
            // the gap is 60.
            const uintptr_t Gap = (Address - 4) % Page;
            QVERIFY(Gap < 64);
            if (Alignment < 0) {
                QCOMPARE(Gap, uintptr_t(0));
                QCOMPARE(FaultOf(Read, Placed - 5, &Faulted), TFaultAccess::Read);
                QCOMPARE(uintptr_t(Faulted), Address - 5);
            }
        }
        // Tries the terminator and then the first byte of the length word, so a routine that
        // writes either of them and restores it later is still caught.
        QCOMPARE(FaultOf(Write, Placed + Length), TFaultAccess::Write);
        QCOMPARE(FaultOf(Write, Placed - 4), TFaultAccess::Write);
    }

    void textInItsAddressClass_data()
    {
        QTest::addColumn<TAddressClass>("At");
        QTest::addColumn<TTextSide>("Side");
        QTest::addColumn<int>("Length");
        QTest::addColumn<int>("Alignment");
        for (TAddressClass At : {TAddressClass::Low, TAddressClass::Straddle, TAddressClass::High}) {
            for (TTextSide Side : {TTextSide::End, TTextSide::Start}) {
                // The lengths begin at 1: the straddling rows need at least one character to lie
                // around 0x80000000. The largest, 65537, is one byte more than 64 KiB.
                for (int Length : {1, 2, 64, 5000, 65537}) {
                    for (int Alignment : {-1, 0, 61})
                        QTest::addRow("%s, %s, length %d, alignment %d", AddressClassWord(At),
                                      Side == TTextSide::End ? "end" : "start", Length, Alignment)
                            << At << Side << Length << Alignment;
                }
            }
        }
    }

    // Low texts begin just above 0x10000, high ones end just below the top
    // (both flush against it where asked), straddling ones have 0x80000000
    // inside; the page beyond the readable bytes faults in every class.
    void textInItsAddressClass()
    {
        QFETCH(TAddressClass, At);
        QFETCH(TTextSide, Side);
        QFETCH(int, Length);
        QFETCH(int, Alignment);
        const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
        const uintptr_t Top = UserAddressSpaceTop();
        // A 32-bit process ends at 0xFFFFE000 under a 64-bit Linux kernel and at 0xC0000000 under
        // a 32-bit one with the usual split.
        QVERIFY(Top == 0xFFFFE000u || Top == 0xC0000000u);
        TTextArena Arena;
        Arena.Reserve(Length);
        const TDeepText Text = TDeepText::Random(9, 256, Length);
        // What already lies at these addresses depends on the process, so a refusal skips the row
        // and does not fail it.
        if (!Arena.Place(Text, {Side, int8_t(Alignment), At}))
            QSKIP("the kernel has no room for the text there in this process");
        const char *Placed = Arena.Text();
        const uintptr_t Address = uintptr_t(Placed), End = Address + uintptr_t(Length) + 3;   // beyond the readable bytes
        QCOMPARE(std::string(Placed, size_t(Length)), Text.Bytes());
        QCOMPARE(Placed[Length], '\0');
        if (Alignment >= 0)
            QCOMPARE(int(Address % 64), Alignment);
        uint32_t Faulted = 0;
        switch (At) {
        case TAddressClass::Low:
            QVERIFY(Address - 4 >= 0x10000 && End <= 0x10000 + 4 * Page + uintptr_t(Length));
            if (Side == TTextSide::Start && Alignment < 0) {
                // The length word starts exactly at 0x10000, so the read that follows hits 0xFFFF,
                // the last byte below the window.
                QCOMPARE(Address - 4, uintptr_t(0x10000));
                QCOMPARE(FaultOf(Read, Placed - 5, &Faulted), TFaultAccess::Read);
            }
            break;
        case TAddressClass::Straddle:
            // the first half's end at the mark, within 32 bytes where aligned
            QVERIFY(Address + uintptr_t(Length + 1) / 2 + 32 - 0x80000000u <= (Alignment < 0 ? 32u : 63u));
            // An aligned text may be moved up to 32 bytes, enough to push a very short one to one
            // side of the mark. From 64 bytes on, each half has at least 32 bytes and the mark
            // stays inside.
            if (Alignment < 0 || Length >= 64)
                QVERIFY(Address < 0x80000000u && Address + uintptr_t(Length) + 1 > 0x80000000u);
            // The end may lie anywhere in its page, so the read goes to the first boundary at
            // least 64 bytes beyond it.
            QCOMPARE(FaultOf(Read, reinterpret_cast<const char *>(RoundUpToPage(End + 64, Page)), &Faulted),
                     TFaultAccess::Read);
            break;
        case TAddressClass::High:
            // End <= Top is tested first because the subtraction is unsigned and would wrap to a
            // huge number for a text past the top.
            QVERIFY(End <= Top && Top - End < 4 * Page);
            if (Side == TTextSide::End && Alignment < 0) {
                QCOMPARE(End, Top);
                QCOMPARE(FaultOf(Read, Placed + Length + 3, &Faulted), TFaultAccess::Read);
                QCOMPARE(uintptr_t(Faulted), Top);
            }
            break;
        // No row asks for this class. The case is there so that the switch names it too.
        case TAddressClass::Anywhere:
            break;
        }
        QCOMPARE(FaultOf(Write, Placed - 4), TFaultAccess::Write);
    }

    // A text begins near a page's end and runs on into the next page,
    // readable, at exactly the offset asked for.
    void textAcrossAPageBoundary()
    {
        const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
        TTextArena Arena;
        Arena.Reserve(64);
        // At Page - 5 five characters lie before the boundary and 59 after it, at Page - 1 one and
        // 63. At Page - 128 the 64 characters and their terminator still fit into the first page.
        for (int Offset : {int(Page) - 128, int(Page) - 5, int(Page) - 1}) {
            TPlacement Across;
            Across.Side = TTextSide::Across;
            Across.PageOffset = int16_t(Offset);
            QVERIFY(Arena.Place(TDeepText::Run(64, 'q'), Across));
            // Fetched again after each Place, since the arena is reused and the text moves with
            // the offset.
            const char *Placed = Arena.Text();
            QCOMPARE(uintptr_t(Placed) % Page, uintptr_t(Offset));
            QCOMPARE(std::string(Placed, 64), std::string(64, 'q'));
            // Byte 66 is the second one after the terminator, the last that must be readable.
            QCOMPARE(FaultOf(Read, Placed + 66), TFaultAccess::Unknown);   // the next page is readable
        }
    }

    // Where something of the process lies already, the kernel refuses the
    // class's window and nothing is placed, nor replaced.
    void refusedAddressPlacesNothing()
    {
        const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
        // The two pages meet at 0x80000000, so any straddling text would need memory that is taken
        // here.
        void *Want = reinterpret_cast<void *>(0x80000000u - Page);
        // MAP_FIXED_NOREPLACE fails where something is mapped already, while plain MAP_FIXED would
        // silently replace it. A kernel that does not know the flag takes the address as a hint
        // and may return another, so the result is compared with Want and not just with
        // MAP_FAILED.
        void *Ours = mmap(Want, 2 * Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (Ours != Want)
            QSKIP("0x80000000 is in use in this process");
        // A mark at 0x80000000 itself. If the arena mapped its own pages over ours, the mark would
        // be gone.
        static_cast<char *>(Ours)[Page] = 'k';
        TTextArena Arena;
        Arena.Reserve(16);
        QVERIFY(!Arena.Place(TDeepText::Run(16, 'x'), {TTextSide::End, -1, TAddressClass::Straddle}));
        QCOMPARE(Arena.Text(), static_cast<const char *>(nullptr));
        QCOMPARE(static_cast<char *>(Ours)[Page], 'k');
        // A refusal must leave the arena usable: the same object places the text in another class.
        QVERIFY(Arena.Place(TDeepText::Run(16, 'x'), {TTextSide::End, -1, TAddressClass::Low}));
        munmap(Ours, 2 * Page);
        // The request refused above succeeds once our pages are gone, which shows that they were
        // the reason for the refusal.
        QVERIFY(Arena.Place(TDeepText::Run(16, 'x'), {TTextSide::End, -1, TAddressClass::Straddle}));
    }
};

// Runs without an application object and so without an event loop, which is why the shell test
// waits for its process with a blocking call.
QTEST_APPLESS_MAIN(DeepCaseTest)

#include "tst_DeepCase.moc"
