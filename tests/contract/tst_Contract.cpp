// The routine contract all 72 candidates share: the edge cases as a table of
// explicit answers, the reads a candidate may make, the character in AL
// alone, and every copy against TarveskReference over a grid and over seeded
// random texts.  The texts end against a guard page two bytes after the
// terminator, so a read further than the contract allows crashes the test.
//
// One program, run once per implementation (its four copies) and once for
// the reference:  tst_Contract -implementation Tarvesk_WEV_PAS_2.  Without
// the option it checks the reference and all 72 entries.
#include "CandidateLayout.h"
#include "Catalogue.h"
#include "ContractTexts.h"
#include "DirtyEaxCall.h"
#include "ImplementationArgument.h"

#include <QStringList>
#include <QTest>

#include <climits>
#include <optional>
#include <random>
#include <vector>

namespace {

struct TRoutine {
    QString Name;
    QString Implementation;
    TCandidateFunction Entry;
};

const QString ReferenceName = QStringLiteral("TarveskReference");

// The implementations that stop as soon as fewer bytes remain than
// occurrences are still wanted; only they promise to read no byte then.
bool StopsEarly(const QString &Implementation)
{
    for (int Index = 0; Index < CandidateImplementationCount; ++Index) {
        if (Implementation == QLatin1String(CandidateImplementations[Index].Name))
            return CandidateImplementations[Index].StopsEarly;
    }
    return false;
}

QString ImplementationOf(const char *EntryName)
{
    QString Name = QString::fromLatin1(EntryName);
    Name.chop(2);   // the copy letter: "_a" .. "_d"
    return Name;
}

QString Describe(const QByteArray &Bytes)
{
    constexpr int Shown = 48;
    if (Bytes.isEmpty())
        return QStringLiteral("(empty)");
    QString Text = QString::fromLatin1(Bytes.left(Shown).toHex(' '));
    if (Bytes.size() > Shown)
        Text += QStringLiteral(" ... (%1 bytes)").arg(Bytes.size());
    return Text;
}

// Collects every wrong result of one test function, so that a run names all
// failing copies and arguments, not only the first.
class TMismatches {
public:
    // Context names the text or the case: "text 61 00 (filler 00 00)".
    void Check(const TRoutine &Routine, const QString &Context, uint8_t Character,
               int32_t Count, int32_t StartIndex, int32_t Expected, int32_t Result)
    {
        if (Result == Expected)
            return;
        ++Total;
        if (Lines.size() < MaxShown) {
            Lines << QStringLiteral("%1, %2: character 0x%3, count %4, start %5: "
                                    "expected %6, got %7")
                         .arg(Routine.Name, Context)
                         .arg(Character, 2, 16, QLatin1Char('0'))
                         .arg(Count).arg(StartIndex).arg(Expected).arg(Result);
        }
    }

    bool Empty() const { return Total == 0; }

    QByteArray Report() const
    {
        return (QStringLiteral("%1 wrong results, the first of them:\n").arg(Total)
                + Lines.join(QLatin1Char('\n'))).toLocal8Bit();
    }

private:
    static constexpr int MaxShown = 25;
    QStringList Lines;
    qint64 Total = 0;
};

// In the text 0, 1, ..., 255, 0, 1, ..., 255 the byte b lies at positions
// b + 1 and b + 257 and nowhere else.
int32_t ExpectedInDoubledByteValues(uint8_t Character, int32_t Count, int32_t StartIndex)
{
    if (Count < 1 || StartIndex < 1)
        return 0;
    int32_t Found = 0;
    for (int32_t Position : {Character + 1, Character + 257}) {
        if (Position >= StartIndex && ++Found == Count)
            return Position;
    }
    return 0;
}

QByteArray DoubledByteValues()
{
    QByteArray Bytes(512, '\0');
    for (int Index = 0; Index < 512; ++Index)
        Bytes[Index] = char(Index & 0xFF);
    return Bytes;
}

// Starts and counts for the grid: every value from -2 to just beyond the
// text, and the far ends of the 32-bit range.
std::vector<int32_t> GridValues(int32_t Length)
{
    std::vector<int32_t> Values = {INT32_MIN, INT32_MIN + 1, 1 << 24, 1 << 30,
                                   INT32_MAX - 1, INT32_MAX};
    for (int32_t Value = -2; Value <= Length + 3; ++Value)
        Values.push_back(Value);
    return Values;
}

} // namespace

class TContractTest : public QObject {
    Q_OBJECT

public:
    explicit TContractTest(QString Implementation) : Implementation(std::move(Implementation)) {}

private slots:
    void initTestCase();
    void contractCases_data();
    void contractCases();
    void everyByteValue();
    void upperBitsOfEaxIgnored();
    void readsStayInsideText_data();
    void readsStayInsideText();
    void earlyStopReadsNoByte();
    void gridAgainstReference();
    void randomTextsAgainstReference();

private:
    bool OnlyReference() const { return Routines.size() == 1 && Routines[0].Entry == &TarveskReference; }
    std::vector<TRoutine> Candidates() const;

    QString Implementation;   // empty: the reference and every catalogue entry
    std::vector<TRoutine> Routines;
};

void TContractTest::initTestCase()
{
    if (Implementation.isEmpty() || Implementation == ReferenceName)
        Routines.push_back({ReferenceName, ReferenceName, &TarveskReference});
    for (const TCatalogueEntry &Entry : Catalogue) {
        const QString Name = ImplementationOf(Entry.Name);
        if (Implementation.isEmpty() || Name == Implementation)
            Routines.push_back({QString::fromLatin1(Entry.Name), Name, Entry.Entry});
    }
    if (Routines.empty())
        QFAIL(qPrintable(QStringLiteral("no routine is named %1").arg(Implementation)));
    if (!Implementation.isEmpty() && Implementation != ReferenceName)
        QCOMPARE(Routines.size(), size_t(4));   // the four copies a .. d
}

std::vector<TRoutine> TContractTest::Candidates() const
{
    std::vector<TRoutine> Result;
    for (const TRoutine &Routine : Routines) {
        if (Routine.Entry != &TarveskReference)
            Result.push_back(Routine);
    }
    return Result;
}

// Each row: the text (or the null text), optionally a length word other than
// the number of bytes, optionally the two bytes after the terminator, the
// arguments and the contract's answer.
void TContractTest::contractCases_data()
{
    QTest::addColumn<bool>("nullText");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("setLengthWord");
    QTest::addColumn<int>("lengthWord");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("expected");

    const auto Case = [](const char *Name, QByteArray Bytes, int Character, int32_t Count,
                         int32_t StartIndex, int32_t Expected) {
        QTest::newRow(Name) << false << Bytes << false << 0 << QByteArray()
                            << Character << Count << StartIndex << Expected;
    };
    const auto NullCase = [](const char *Name, int Character, int32_t Count,
                             int32_t StartIndex) {
        QTest::newRow(Name) << true << QByteArray() << false << 0 << QByteArray()
                            << Character << Count << StartIndex << 0;
    };
    const auto LengthCase = [](const char *Name, QByteArray Bytes, int32_t LengthWord,
                               int Character, int32_t Count, int32_t StartIndex,
                               int32_t Expected) {
        QTest::newRow(Name) << false << Bytes << true << LengthWord << QByteArray()
                            << Character << Count << StartIndex << Expected;
    };
    const auto FillerCase = [](const char *Name, QByteArray Bytes, QByteArray Filler,
                               int Character, int32_t Count, int32_t StartIndex,
                               int32_t Expected) {
        QTest::newRow(Name) << false << Bytes << false << 0 << Filler
                            << Character << Count << StartIndex << Expected;
    };
    const QByteArray Zeros33(33, '\0');
    const QByteArray Zeros10(10, '\0');

    NullCase("null text", 'a', 1, 1);
    NullCase("null text, character 0", 0, 1, 1);
    NullCase("null text, negative arguments", 0, -1, -1);

    LengthCase("length word 0, first byte matches", "z", 0, 'z', 1, 1, 0);
    LengthCase("length word -1", "zzzz", -1, 'z', 1, 1, 0);
    LengthCase("length word -2147483648", "zzzz", INT32_MIN, 'z', 1, 1, 0);

    Case("count 0", "yyy", 'y', 0, 1, 0);
    Case("count -1", "yyy", 'y', -1, 1, 0);
    Case("count -1200", "yyy", 'y', -1200, 1, 0);
    Case("count -2147483648", "yyy", 'y', INT32_MIN, 1, 0);
    Case("start 0", "yyy", 'y', 1, 0, 0);
    Case("start -1", "yyy", 'y', 1, -1, 0);
    Case("start -1000", "yyy", 'y', 1, -1000, 0);
    Case("start -2147483648", "yyy", 'y', 1, INT32_MIN, 0);
    Case("start L+1, character 0", "abc", 0, 1, 4, 0);
    Case("start L+1, character before it", "abc", 'c', 1, 4, 0);
    Case("occurrence at the start itself", "abc", 'b', 1, 2, 2);

    Case("count beyond the occurrences", "A", 'A', 2, 1, 0);
    Case("33 zero bytes, count 34", Zeros33, 0, 34, 1, 0);
    Case("33 zero bytes, count 33", Zeros33, 0, 33, 1, 33);
    Case("zero bytes, start 3, count 4", Zeros10, 0, 4, 3, 6);
    Case("zero bytes, start 3, count 8", Zeros10, 0, 8, 3, 10);
    Case("zero bytes, start 3, count 9", Zeros10, 0, 9, 3, 0);

    Case("start 2147483647", "aaa", 'a', 1, INT32_MAX, 0);
    Case("count 2147483647", "aaa", 'a', INT32_MAX, 1, 0);
    Case("start and count 2147483647", "aaa", 'a', INT32_MAX, INT32_MAX, 0);

    // The last pair or group of four covers the terminator.
    Case("AB, character 0", "AB", 0, 1, 1, 0);
    Case("AB, character 0, start 2", "AB", 0, 1, 2, 0);
    Case("ABC, character 0", "ABC", 0, 1, 1, 0);
    Case("ABCD, character 0", "ABCD", 0, 1, 1, 0);
    Case("ABCDE, character 0, start 3", "ABCDE", 0, 1, 3, 0);

    // Remainder of (L - start + 1) divided by 4: 0, 3, 2, 1.
    Case("last byte, remainder 0", "xxxxxxxa", 'a', 1, 1, 8);
    Case("last byte, remainder 3", "xxxxxxxa", 'a', 1, 2, 8);
    Case("last byte, remainder 2", "xxxxxxxa", 'a', 1, 3, 8);
    Case("last byte, remainder 1", "xxxxxxxa", 'a', 1, 4, 8);
    Case("last byte second, remainder 0", "xxxxaxxa", 'a', 2, 1, 8);
    Case("last byte second, remainder 3", "xxxxaxxa", 'a', 2, 2, 8);
    Case("last byte second, remainder 2", "xxxxaxxa", 'a', 2, 3, 8);
    Case("last byte second, remainder 1", "xxxxaxxa", 'a', 2, 4, 8);

    Case("count one beyond the bytes from the start", "aaaa", 'a', 5, 1, 0);
    Case("count one beyond the bytes from start 3", "aaaa", 'a', 3, 3, 0);
    Case("count exactly the bytes from start 3", "aaaa", 'a', 2, 3, 4);

    // Bytes behind the length word are no part of the text, even when they
    // equal the character: the terminator's place holds one of them.
    LengthCase("length word shorter, count beyond it", "aaaaaa", 3, 'a', 4, 1, 0);
    LengthCase("length word shorter, last byte", "aaaaaa", 3, 'a', 3, 1, 3);
    LengthCase("length word 1, match after it", "ab", 1, 'b', 1, 1, 0);
    LengthCase("length word 2, matches after it", "abbbbb", 2, 'b', 2, 1, 0);
    LengthCase("length word 5, matches after it", "aaaaabbb", 5, 'b', 1, 5, 0);

    // The two bytes after the terminator are unspecified: never an occurrence.
    FillerCase("filler equal to the character", "x", "aa", 'a', 1, 1, 0);
    FillerCase("filler equal, group at the last byte", "xxxxx", "aa", 'a', 1, 5, 0);
    FillerCase("filler equal, second occurrence", "xxxa", "aa", 'a', 2, 1, 0);
    FillerCase("filler equal, last byte found", "xxxa", "aa", 'a', 1, 4, 4);
}

void TContractTest::contractCases()
{
    QFETCH(bool, nullText);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, setLengthWord);
    QFETCH(int, lengthWord);
    QFETCH(QByteArray, filler);
    QFETCH(int, character);
    QFETCH(int, count);
    QFETCH(int, startIndex);
    QFETCH(int, expected);

    std::optional<TTestText> Text;
    if (!nullText)
        Text.emplace(bytes, setLengthWord ? std::optional<int32_t>(lengthWord) : std::nullopt,
                     filler);
    const char *Data = Text ? Text->Data() : nullptr;
    const QString Name = QStringLiteral("case '%1'").arg(QString::fromLatin1(QTest::currentDataTag()));

    TMismatches Mismatches;
    for (const TRoutine &Routine : Routines)
        Mismatches.Check(Routine, Name, uint8_t(character), count, startIndex, expected,
                         Routine.Entry(uint8_t(character), Data, count, startIndex));
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// Every byte value is searchable, and each is found only where it lies.
void TContractTest::everyByteValue()
{
    const QByteArray Bytes = DoubledByteValues();
    const TTestText Text(Bytes);
    TMismatches Mismatches;
    for (int Value = 0; Value < 256; ++Value) {
        const uint8_t Character = uint8_t(Value);
        for (int32_t Count : {1, 2, 3}) {
            for (int32_t Start : {1, Value, Value + 1, Value + 2, Value + 257, Value + 258, 512}) {
                const int32_t Expected = ExpectedInDoubledByteValues(Character, Count, Start);
                for (const TRoutine &Routine : Routines)
                    Mismatches.Check(Routine, QStringLiteral("text 0..255 twice"), Character, Count,
                                     Start, Expected,
                                     Routine.Entry(Character, Text.Data(), Count, Start));
            }
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// The character arrives in AL; what the caller leaves in the rest of EAX
// must change nothing.
void TContractTest::upperBitsOfEaxIgnored()
{
    const QByteArray Bytes = DoubledByteValues();
    const TTestText Text(Bytes);
    std::mt19937 Random(4711);
    TMismatches Mismatches;
    for (uint32_t Upper : {0xFFFFFF00u, 0x80000000u, 0x00000100u, 0x12345600u, 0u}) {
        for (int Value = 0; Value < 256; ++Value) {
            const uint8_t Character = uint8_t(Value);
            // The upper bits alone, and with the low byte of another character in
            // them, so that a routine comparing all of EAX finds nothing.
            for (uint32_t Garbage : {Upper, Upper | (Random() & 0xFFFFFF00u)}) {
                for (int32_t Count : {1, 2}) {
                    for (int32_t Start : {1, Value + 2}) {
                        const int32_t Expected =
                            ExpectedInDoubledByteValues(Character, Count, Start);
                        for (const TRoutine &Routine : Routines)
                            Mismatches.Check(Routine,
                                             QStringLiteral("text 0..255 twice, EAX 0x%1")
                                                 .arg(Garbage | Character, 8, 16, QLatin1Char('0')),
                                             Character, Count, Start, Expected,
                                             CallWithDirtyEax(Routine.Entry, Garbage, Character,
                                                              Text.Data(), Count, Start));
                    }
                }
            }
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// Arguments that send a walk as far as it can go, on texts whose every byte,
// the two after the terminator included, is the character: the answer is 0
// and no read reaches the guard page.  The null text has no readable byte
// at all, not even its length word.
void TContractTest::readsStayInsideText_data()
{
    QTest::addColumn<bool>("nullText");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("startIndex");

    QTest::newRow("null text, start and count 2147483647") << true << int('q') << INT32_MAX << INT32_MAX;
    QTest::newRow("null text, count and start 1") << true << int('q') << 1 << 1;
    QTest::newRow("null text, character 0") << true << 0 << 1 << 1;
    QTest::newRow("start 2147483647") << false << int('q') << 1 << INT32_MAX;
    QTest::newRow("start 2147483646") << false << int('q') << 1 << INT32_MAX - 1;
    QTest::newRow("count 2147483647") << false << int('q') << INT32_MAX << 1;
    QTest::newRow("count 2147483647, start 2") << false << int('q') << INT32_MAX << 2;
    QTest::newRow("start and count 2147483647") << false << int('q') << INT32_MAX << INT32_MAX;
    QTest::newRow("count 2147483647, character 0") << false << 0 << INT32_MAX << 1;
    QTest::newRow("start 2147483647, character 0") << false << 0 << 1 << INT32_MAX;
}

void TContractTest::readsStayInsideText()
{
    QFETCH(bool, nullText);
    QFETCH(int, character);
    QFETCH(int, count);
    QFETCH(int, startIndex);

    const uint8_t Character = uint8_t(character);
    TMismatches Mismatches;
    if (nullText) {
        for (const TRoutine &Routine : Routines)
            Mismatches.Check(Routine, QStringLiteral("null text"), Character, count, startIndex, 0,
                             Routine.Entry(Character, nullptr, count, startIndex));
    } else {
        for (int Length = 0; Length <= 9; ++Length) {
            const QByteArray Bytes(Length, char(Character));
            const TTestText Text(Bytes, {}, QByteArray(2, char(Character)));
            for (const TRoutine &Routine : Routines)
                Mismatches.Check(Routine, QStringLiteral("text ") + Describe(Bytes), Character, count, startIndex, 0,
                                 Routine.Entry(Character, Text.Data(), count, startIndex));
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// An early-stop routine given a count larger than the bytes from the start
// to the end returns 0 before it reads any byte of the text: here the first
// byte already lies on an inaccessible page.  The large lengths and indexes
// make Cur + K pass the end of the address space.
void TContractTest::earlyStopReadsNoByte()
{
    std::vector<TRoutine> EarlyStop;
    for (const TRoutine &Routine : Routines) {
        if (StopsEarly(Routine.Implementation))
            EarlyStop.push_back(Routine);
    }
    if (EarlyStop.empty())
        QSKIP("this implementation walks the text whatever the count");

    struct TCase { int32_t Length, StartIndex, Count; };
    const TCase Cases[] = {
        {0, 1, 1}, {-1, 1, 1}, {INT32_MIN, 1, 1}, {1, 1, 2}, {5, 1, 6}, {5, 3, 4},
        {5, 5, 2}, {5, 1, INT32_MAX}, {5, INT32_MAX, 1}, {5, INT32_MAX, INT32_MAX},
        {INT32_MAX, INT32_MAX, 2}, {INT32_MAX, 2, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX}, {INT32_MAX - 1, INT32_MAX - 1, 2},
    };
    TMismatches Mismatches;
    for (const TCase &Case : Cases) {
        const TUnreadableBytes Text(Case.Length);
        for (uint8_t Character : {uint8_t('q'), uint8_t(0)}) {
            for (const TRoutine &Routine : EarlyStop)
                Mismatches.Check(Routine, QStringLiteral("unreadable bytes, length word %1").arg(Case.Length),
                                 Character, Case.Count, Case.StartIndex, 0,
                                 Routine.Entry(Character, Text.Data(), Case.Count, Case.StartIndex));
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// Texts of every length up to 40 over a small alphabet with the two
// extreme byte values, each of its characters and one that never occurs,
// every start and count from -2 to beyond the text plus the ends of the
// range.  The two bytes after the terminator are random letters of the
// alphabet, so a routine that counts them goes wrong.
void TContractTest::gridAgainstReference()
{
    if (OnlyReference())
        QSKIP("the reference is what the candidates are compared with");
    const std::vector<TRoutine> Compared = Candidates();
    const char Alphabet[] = {'\0', 'a', 'b', char(0xFF)};
    const uint8_t Characters[] = {0x00, 'a', 'b', 0xFF, 'z'};
    std::mt19937 Random(1729);
    const auto Letter = [&] { return Alphabet[Random() % 4]; };

    TMismatches Mismatches;
    for (const TRoutine &Routine : Compared) {
        for (uint8_t Character : Characters)
            Mismatches.Check(Routine, QStringLiteral("null text"), Character, 1, 1, 0,
                             Routine.Entry(Character, nullptr, 1, 1));
    }
    for (int32_t Length = 0; Length <= 40; ++Length) {
        const std::vector<int32_t> Values = GridValues(Length);
        for (int Pattern = 0; Pattern < 3; ++Pattern) {
            QByteArray Bytes(Length, Pattern == 1 ? 'a' : '\0');   // mixed, all 'a', all zero
            if (Pattern == 0) {
                for (char &Byte : Bytes)
                    Byte = Letter();
            }
            QByteArray Filler;
            Filler.append(Letter()).append(Letter());
            const TTestText Text(Bytes, {}, Filler);
            const QString Description = QStringLiteral("text %1 (filler %2)")
                                            .arg(Describe(Bytes), Describe(Filler));
            for (uint8_t Character : Characters) {
                for (int32_t Start : Values) {
                    for (int32_t Count : Values) {
                        const int32_t Expected =
                            TarveskReference(Character, Text.Data(), Count, Start);
                        for (const TRoutine &Routine : Compared)
                            Mismatches.Check(Routine, Description, Character, Count, Start,
                                             Expected,
                                             Routine.Entry(Character, Text.Data(), Count, Start));
                    }
                }
            }
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

// Longer texts over random alphabets of one to four byte values, with
// random arguments aimed mostly at the text and its occurrences, each call
// made with random upper bits in EAX.
void TContractTest::randomTextsAgainstReference()
{
    if (OnlyReference())
        QSKIP("the reference is what the candidates are compared with");
    const std::vector<TRoutine> Compared = Candidates();
    std::mt19937 Random(20240917);
    const auto Between = [&](int64_t Low, int64_t High) {
        return int32_t(std::uniform_int_distribution<int64_t>(Low, High)(Random));
    };

    TMismatches Mismatches;
    for (int Round = 0; Round < 2000; ++Round) {
        const int32_t Length = Round % 4 == 0 ? Between(0, 600) : Between(0, 64);
        std::vector<char> Alphabet(size_t(Between(1, 4)));
        for (char &Letter : Alphabet)
            Letter = char(Between(0, 255));
        const auto Letter = [&] { return Alphabet[size_t(Between(0, int64_t(Alphabet.size()) - 1))]; };
        QByteArray Bytes(Length, '\0');
        for (char &Byte : Bytes)
            Byte = Letter();
        QByteArray Filler;
        Filler.append(Letter()).append(Letter());
        const TTestText Text(Bytes, {}, Filler);
        const QString Description = QStringLiteral("round %1, text %2 (filler %3)")
                                        .arg(Round).arg(Describe(Bytes), Describe(Filler));

        for (int Call = 0; Call < 40; ++Call) {
            const uint8_t Character = Call % 8 == 0 ? uint8_t(Between(0, 255)) : uint8_t(Letter());
            const int32_t Occurrences = int32_t(Bytes.count(char(Character)));
            const int32_t Start = Call % 10 == 0 ? Between(INT32_MIN, INT32_MAX)
                                                 : Between(-2, int64_t(Length) + 3);
            const int32_t Count = Call % 10 == 5 ? Between(INT32_MIN, INT32_MAX)
                                                 : Between(-1, int64_t(Occurrences) + 2);
            const uint32_t Garbage = uint32_t(Random()) & 0xFFFFFF00u;
            const int32_t Expected = TarveskReference(Character, Text.Data(), Count, Start);
            for (const TRoutine &Routine : Compared)
                Mismatches.Check(Routine, Description, Character, Count, Start, Expected,
                                 CallWithDirtyEax(Routine.Entry, Garbage, Character, Text.Data(),
                                                  Count, Start));
        }
    }
    QVERIFY2(Mismatches.Empty(), Mismatches.Report().constData());
}

int main(int argc, char **argv)
{
    return RunForImplementation<TContractTest>(argc, argv);
}

#include "tst_Contract.moc"
