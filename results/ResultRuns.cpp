#include "ResultRuns.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

int YearOf(const QString &Digits)
{
    const int Year = Digits.toInt();
    return Digits.size() <= 2 ? 2000 + Year : Year;
}

// English month names, as the C locale writes them ("21 Mar 2024").
int MonthOfName(const QString &Name)
{
    for (int Month = 1; Month <= 12; ++Month)
        if (Name.left(3).compare(QLocale::c().monthName(Month, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return Month;
    return 0;
}

struct TDateMatch {
    QDate Date;
    qsizetype End = -1;
};

TDateMatch ParseDate(const QString &Text)
{
    static const QRegularExpression Numeric(
        QStringLiteral("(\\d{1,4})\\s*([./-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,4})\\.?"));
    static const QRegularExpression DayName(
        QStringLiteral("(\\d{1,2})\\.?\\s+([A-Za-z]{3,})\\.?,?\\s+(\\d{2,4})"));
    static const QRegularExpression NameDay(
        QStringLiteral("([A-Za-z]{3,})\\.?\\s+(\\d{1,2}),?\\s+(\\d{2,4})"));
    QRegularExpressionMatch Match = Numeric.match(Text);
    if (Match.hasMatch()) {
        const QString A = Match.captured(1), C = Match.captured(4);
        const int First = A.toInt(), Second = Match.captured(3).toInt();
        QDate Date;
        if (A.size() >= 3) {
            Date = QDate(A.toInt(), Second, C.toInt());
        } else {
            // Slashes with a two-digit year are the US short date (M/d/yy);
            // every other form puts the day first, unless the numbers say
            // otherwise.
            bool MonthFirst = Match.captured(2) == QLatin1String("/") && C.size() <= 2;
            if (First > 12)
                MonthFirst = false;
            else if (Second > 12)
                MonthFirst = true;
            Date = MonthFirst ? QDate(YearOf(C), First, Second) : QDate(YearOf(C), Second, First);
        }
        return {Date, Match.capturedEnd()};
    }
    Match = DayName.match(Text);
    if (Match.hasMatch() && MonthOfName(Match.captured(2)))
        return {QDate(YearOf(Match.captured(3)), MonthOfName(Match.captured(2)), Match.captured(1).toInt()),
            Match.capturedEnd()};
    Match = NameDay.match(Text);
    if (Match.hasMatch() && MonthOfName(Match.captured(1)))
        return {QDate(YearOf(Match.captured(3)), MonthOfName(Match.captured(1)), Match.captured(2).toInt()),
            Match.capturedEnd()};
    return {};
}

QTime ParseTime(const QString &Text)
{
    static const QRegularExpression Clock(QStringLiteral("(\\d{1,2})[:時](\\d{1,2})(?:[:分](\\d{1,2}))?"));
    static const QRegularExpression Meridiem(QStringLiteral("(?<![A-Za-z])([AaPp])\\.?[Mm]\\.?(?![A-Za-z])"));
    const QRegularExpressionMatch Match = Clock.match(Text);
    if (!Match.hasMatch())
        return QTime(0, 0);
    int Hour = Match.captured(1).toInt();
    const QRegularExpressionMatch Half = Meridiem.match(Text);
    if (Half.hasMatch() && Hour <= 12) {
        const bool Afternoon = Half.captured(1).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
        Hour = Hour % 12 + (Afternoon ? 12 : 0);
    }
    const QTime Time(Hour, Match.captured(2).toInt(), Match.captured(3).toInt());
    return Time.isValid() ? Time : QTime(0, 0);
}

// Indexes in the order of the times, undated ones first: nobody asks for
// them as the latest run.  Equal times keep their order.
QList<qsizetype> TimeOrder(const QList<std::optional<QDateTime>> &Times)
{
    QList<qsizetype> Order(Times.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](qsizetype A, qsizetype B) {
        if (Times[A].has_value() != Times[B].has_value())
            return !Times[A].has_value();
        return Times[A] && *Times[A] < *Times[B];
    });
    return Order;
}

} // namespace

QString MachineOf(const TResultBlock &Block)
{
    if (!Block.Processor.isEmpty()) {
        // "2400.5 MHz" or, in a locale of decimal commas, "2400,5 MHz"
        static const QRegularExpression Clock(QStringLiteral(",\\s*[0-9]+(?:[.,][0-9]+)?\\s*MHz"));
        QString Name = Block.Processor;
        Name.remove(Clock);
        return Name.trimmed();
    }
    if (!Block.ProcessorTag.isEmpty())
        return Block.ProcessorTag;
    return QFileInfo(Block.FileName).fileName();
}

void FillRunFacts(TResultBlock &Block)
{
    Block.RunTime = ParseRunTime(Block.Date);
    Block.MachineName = MachineOf(Block);
}

std::optional<QDateTime> ParseRunTime(const QString &Text)
{
    const QString Trimmed = Text.trimmed();
    QDateTime Iso = QDateTime::fromString(Trimmed, Qt::ISODateWithMs);
    if (!Iso.isValid())
        Iso = QDateTime::fromString(Trimmed, Qt::ISODate);
    static const QRegularExpression DayAlone(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // QDate's ISO reading takes any text that begins like a date
    if (!Iso.isValid() && DayAlone.match(Trimmed).hasMatch()) {
        const QDate Day = QDate::fromString(Trimmed, Qt::ISODate);
        if (Day.isValid())
            Iso = QDateTime(Day, QTime(0, 0), Qt::UTC);
    }
    if (Iso.isValid()) {
        // A time without offset is taken as it stands: the files do not
        // say which zone wrote them.
        if (Iso.timeSpec() == Qt::LocalTime)
            return QDateTime(Iso.date(), Iso.time(), Qt::UTC);
        return Iso.toUTC();
    }
    const TDateMatch Date = ParseDate(Trimmed);
    if (!Date.Date.isValid())
        return std::nullopt;
    return QDateTime(Date.Date, ParseTime(Trimmed.mid(Date.End)), Qt::UTC);
}

QList<TResultBlock> InRunOrder(QList<TResultBlock> Blocks)
{
    QList<std::optional<QDateTime>> Times;
    for (const TResultBlock &Block : Blocks)
        Times.append(Block.RunTime);
    QList<TResultBlock> Ordered;
    for (const qsizetype Index : TimeOrder(Times))
        Ordered.append(std::move(Blocks[Index]));
    return Ordered;
}

QString ImplementationOf(const QString &CandidateName)
{
    if (CandidateName.size() > 2 && CandidateName[CandidateName.size() - 2] == u'_') {
        const QChar Letter = CandidateName.back();
        if (Letter >= u'a' && Letter <= u'z')
            return CandidateName.chopped(2);
    }
    return CandidateName;
}

bool IsOfMachine(const TResultBlock &Block, const QString &Text)
{
    return Text.isEmpty() || Block.MachineName.contains(Text, Qt::CaseInsensitive)
        || Block.Processor.contains(Text, Qt::CaseInsensitive)
        || Block.ProcessorTag.contains(Text, Qt::CaseInsensitive);
}

TCandidatePattern::TCandidatePattern(const QRegularExpression &Expression)
    : Pattern(Expression)
{
}

bool TCandidatePattern::Matches(const QString &Name) const
{
    const auto Found = Known.constFind(Name);
    if (Found != Known.cend())
        return *Found;
    const QRegularExpressionMatch Match = Pattern.match(Name);
    // an invalid match is the library giving up, not a "no"
    if (!Match.isValid()) {
        ++Failed;
        Longest = std::max(Longest, Name.size());
    }
    // names sharing their text cost the cache nothing; a file of ever new
    // names must not grow it without end
    if (Known.size() < 100000)
        Known.insert(Name, Match.hasMatch());
    return Match.hasMatch();
}

namespace {

// Whether the block's header passes the machine and date filters; Time is
// its run time.
bool PassesHeader(const TResultBlock &Block, const TBlockFilter &Filter, std::optional<QDateTime> &Time)
{
    if (!IsOfMachine(Block, Filter.Machine))
        return false;
    Time = Block.RunTime;
    return !Filter.Since || (Time && *Time >= *Filter.Since);
}

// The latest Count blocks by run time among those added, as TimeOrder
// orders them (undated first, equal times in the order added), given back
// in the order added.  Holds no more than Count blocks at any time.
class TLatestBlocks {
public:
    explicit TLatestBlocks(int Count) : Count(Count) {}

    void Add(TResultBlock &&Block, const std::optional<QDateTime> &Time)
    {
        const TKey Key{Time.has_value(), Time ? Time->toMSecsSinceEpoch() : 0, Added++};
        if (Count <= 0)
            return;
        if (int(Held.size()) == Count) {
            if (Key < Held.begin()->first)
                return;
            Held.erase(Held.begin());
        }
        Held.emplace(Key, std::move(Block));
    }

    QList<TResultBlock> Take()
    {
        std::vector<std::pair<qint64, TResultBlock *>> Order;
        for (auto &[Key, Block] : Held)
            Order.emplace_back(std::get<2>(Key), &Block);
        std::sort(Order.begin(), Order.end(),
            [](const auto &A, const auto &B) { return A.first < B.first; });
        QList<TResultBlock> Blocks;
        for (const auto &[Sequence, Block] : Order)
            Blocks.append(std::move(*Block));
        Held.clear();
        return Blocks;
    }

private:
    using TKey = std::tuple<bool, qint64, qint64>;   // dated, time, order added
    int Count;
    qint64 Added = 0;
    std::map<TKey, TResultBlock> Held;
};

} // namespace

QList<TResultBlock> FilterBlocks(const QList<TResultBlock> &Blocks, const TBlockFilter &Filter)
{
    QList<TResultBlock> Kept;
    TLatestBlocks Latest(Filter.Last);
    for (const TResultBlock &Block : Blocks) {
        std::optional<QDateTime> Time;
        if (!PassesHeader(Block, Filter, Time))
            continue;
        TResultBlock Copy = Block;
        if (Filter.Candidate) {
            Copy.Entries.removeIf([&](const TResultEntry &Entry) { return !Filter.Candidate->Matches(Entry.Name); });
            if (Copy.Entries.isEmpty())
                continue;
        }
        if (Filter.Last > 0)
            Latest.Add(std::move(Copy), Time);
        else
            Kept.append(std::move(Copy));
    }
    return Filter.Last > 0 ? Latest.Take() : Kept;
}

struct TFilterReceiver::TPrivate {
    TPrivate(const TBlockFilter &Filter, TResultReceiver &Next)
        : Filter(Filter), Next(Next), Latest(Filter.Last)
    {
    }

    // What becomes of the block being read: left out, its header held
    // until an entry matches, passed on as it comes, or held whole for
    // the choice of the latest.
    enum class TState { Dropped, Waiting, Passing, Holding };

    const TBlockFilter &Filter;
    TResultReceiver &Next;
    TState State = TState::Dropped;
    TResultBlock Block;
    std::optional<QDateTime> Time;
    TLatestBlocks Latest;
};

TFilterReceiver::TFilterReceiver(const TBlockFilter &Filter, TResultReceiver &Next)
    : D(std::make_unique<TPrivate>(Filter, Next))
{
}

TFilterReceiver::~TFilterReceiver() = default;

void TFilterReceiver::BeginBlock(const TResultBlock &Header)
{
    using TState = TPrivate::TState;
    if (!PassesHeader(Header, D->Filter, D->Time)) {
        D->State = TState::Dropped;
        return;
    }
    if (D->Filter.Last > 0 || D->Filter.Candidate) {
        D->Block = Header;
        D->State = D->Filter.Last > 0 ? TState::Holding : TState::Waiting;
        return;
    }
    D->Next.BeginBlock(Header);
    D->State = TState::Passing;
}

void TFilterReceiver::AddEntry(const TResultEntry &Entry)
{
    using TState = TPrivate::TState;
    if (D->State == TState::Dropped || (D->Filter.Candidate && !D->Filter.Candidate->Matches(Entry.Name)))
        return;
    switch (D->State) {
    case TState::Dropped:
        break;
    case TState::Holding:
        D->Block.Entries.append(Entry);
        break;
    case TState::Waiting:
        D->Next.BeginBlock(D->Block);
        D->Block = TResultBlock();
        D->State = TState::Passing;
        D->Next.AddEntry(Entry);
        break;
    case TState::Passing:
        D->Next.AddEntry(Entry);
        break;
    }
}

void TFilterReceiver::EndBlock()
{
    using TState = TPrivate::TState;
    if (D->State == TState::Passing) {
        D->Next.EndBlock();
    } else if (D->State == TState::Holding && !(D->Filter.Candidate && D->Block.Entries.isEmpty())) {
        D->Block.Entries.squeeze();
        D->Latest.Add(std::move(D->Block), D->Time);
    }
    D->Block = TResultBlock();
    D->State = TState::Dropped;
}

void TFilterReceiver::Problem(const TReadProblem &Problem)
{
    D->Next.Problem(Problem);
}

void TFilterReceiver::Comparison(const TStoredComparison &Comparison)
{
    // a comparison is no block: only the machine filter applies to it
    if (IsComparisonOfMachine(Comparison, D->Filter.Machine))
        D->Next.Comparison(Comparison);
}

void TFilterReceiver::Finish()
{
    if (D->Filter.Last > 0)
        SendBlocks(D->Latest.Take(), D->Next);
}
