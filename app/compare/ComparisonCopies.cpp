#include "ComparisonCopies.h"

#include "CandidateLayout.h"
#include "CandidateLoader.h"
#include "CandidateSelection.h"
#include "Movability.h"
#include "ReportLines.h"
#include "RoutineFacts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

constexpr size_t Line = 64;
constexpr uint8_t Int3 = 0xCC;

size_t PageSize()
{
    return size_t(sysconf(_SC_PAGESIZE));
}

} // namespace

TComparisonCode::~TComparisonCode()
{
    if (Mapping != nullptr)
        munmap(Mapping, Size);
}

int TComparisonCode::Add(const QByteArray &Bytes, uint32_t Placement, int Count)
{
    if (Bytes.isEmpty() || uint32_t(Bytes.size()) > LargestCopiedRoutine || Count < 1)
        return -1;
    Sets.push_back({Bytes, Placement % Line, Count, {}});
    return int(Sets.size()) - 1;
}

TFallible<void> TComparisonCode::Place(uint64_t Seed)
{
    // Every copy has a slot of whole pages: one page to draw its line in and
    // room for its bytes and a line of filler after them, so that no page or
    // line holds bytes of two copies.
    const size_t Page = PageSize();
    const auto SlotOf = [&](const TSet &Set) {
        return (Page + Set.Placement + size_t(Set.Bytes.size()) + Line + Page - 1) / Page * Page;
    };
    size_t Needed = 0;
    for (const TSet &Set : Sets)
        Needed += SlotOf(Set) * size_t(Set.Count);
    if (Needed == 0)
        return {};
    void *Mapped = mmap(nullptr, Needed, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Mapped == MAP_FAILED)
        return TFailure{QStringLiteral("mmap: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    auto *Base = static_cast<uint8_t *>(Mapped);
    std::memset(Base, Int3, Needed);
    std::mt19937_64 Draw(Seed);
    std::vector<std::vector<TCandidateFunction>> Placed;
    size_t Slot = 0;
    for (const TSet &Set : Sets) {
        Placed.emplace_back();
        for (int Copy = 0; Copy < Set.Count; ++Copy) {
            uint8_t *Entry = Base + Slot + size_t(Draw() % (Page / Line)) * Line + Set.Placement;
            std::memcpy(Entry, Set.Bytes.constData(), size_t(Set.Bytes.size()));
            Placed.back().push_back(reinterpret_cast<TCandidateFunction>(Entry));
            Slot += SlotOf(Set);
        }
    }
    if (mprotect(Mapped, Needed, PROT_READ | PROT_EXEC) != 0) {
        const QString Error = QStringLiteral("mprotect: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        munmap(Mapped, Needed);
        return TFailure{Error};
    }
    if (Mapping != nullptr)
        munmap(Mapping, Size);
    Mapping = Mapped;
    Size = Needed;
    for (size_t Set = 0; Set < Sets.size(); ++Set)
        Sets[Set].Entries = std::move(Placed[Set]);
    return {};
}

TComparisonTexts::~TComparisonTexts()
{
    if (Mapping != nullptr)
        munmap(Mapping, Size);
}

TFallible<void> TComparisonTexts::Place(const char *Text, int32_t Length, int Count, uint64_t Seed, int TextLine)
{
    // length word, bytes, terminator and two bytes, within one page of its own
    constexpr size_t Head = 4, Tail = 3;
    const size_t Page = PageSize();
    const size_t Placement = size_t(reinterpret_cast<uintptr_t>(Text) % Line);
    const size_t Bytes = Head + size_t(Length) + Tail;
    const size_t Slot = (Page + Placement + Bytes + Page - 1) / Page * Page;
    Size = Slot * size_t(Count);
    void *Mapped = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Mapped == MAP_FAILED)
        return TFailure{QStringLiteral("mmap: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    auto *Base = static_cast<char *>(Mapped);
    std::mt19937_64 Draw(Seed);
    for (int Copy = 0; Copy < Count; ++Copy) {
        // the text's first byte at its own placement in a drawn line
        const size_t InPage = TextLine >= 0 ? size_t(TextLine) : size_t(Draw() % (Page / Line));
        const size_t Start = size_t(Copy) * Slot + InPage * Line + Placement;
        const size_t First = Start < Head ? Start + Line : Start;
        std::memcpy(Base + First - Head, Text - Head, Bytes);
        Entries.push_back(Base + First);
    }
    if (mprotect(Mapped, Size, PROT_READ) != 0) {
        const QString Error = QStringLiteral("mprotect: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        munmap(Mapped, Size);
        Entries.clear();
        return TFailure{Error};
    }
    Mapping = Mapped;
    return {};
}

QByteArray MovableBuiltInBytes(int Index)
{
    if (Index < 0 || Index >= CatalogueSize)
        return QByteArray();
    const QString Implementation = NameStem(QString::fromLatin1(Catalogue[Index].Name));
    int32_t Bytes = 0;
    for (int Row = 0; Row < CandidateCodeSizeCount; ++Row) {
        if (Implementation == QLatin1String(CandidateCodeSizes[Row].Implementation))
            Bytes = CandidateCodeSizes[Row].Bytes;
    }
    if (Bytes <= 0)
        return QByteArray();
    const auto *Entry = reinterpret_cast<const char *>(Catalogue[Index].Entry);
    TRoutineFacts Facts;
    Facts.Name = Catalogue[Index].Name;
    Facts.Address = uint32_t(reinterpret_cast<uintptr_t>(Entry));
    Facts.Bytes = QByteArray(Entry, Bytes);
    // what follows a built-in copy in the code section is filler or the
    // next copy; the decoder needs it only to show an instruction that runs
    // past the end
    const ptrdiff_t Left = TarveskCandidateCodeEnd - (Entry + Bytes);
    Facts.Following = QByteArray(Entry + Bytes, qsizetype(std::clamp<ptrdiff_t>(Left, 0, 15)));
    return CheckMovable(Facts).Movable ? Facts.Bytes : QByteArray();
}

QByteArray MovableLoadedBytes(const QString &File, const QByteArray &Routine)
{
    // the file is read again, not its reading at --load: those routines are
    // in the catalogue by now, which the reading would refuse
    const TFallible<QByteArray> Image = ReadObjectFile(File);
    TRoutineFacts Facts;
    if (!Image || !ReadRoutineFacts(*Image, Routine, &Facts).isEmpty())
        return QByteArray();
    return CheckMovable(Facts).Movable ? Facts.Bytes : QByteArray();
}
