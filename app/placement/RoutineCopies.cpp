#include "RoutineCopies.h"

#include "RoutineFacts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int Line = 64;
constexpr uint8_t Int3 = 0xCC;

int ReverseFourBits(int Value)
{
    return ((Value & 1) << 3) | ((Value & 2) << 1) | ((Value & 4) >> 1) | ((Value & 8) >> 3);
}

// Copy K's placement.  Its digit runs through the 16 in bit-reversed order
// (0, 8, 4, 12, ...), so that any first few lie far apart; its quarter of
// the line turns with K, shifted by one for every 16 copies, so that each
// (quarter, digit) pair comes once in 64.
int PlacementOf(int K)
{
    const int Digit = ReverseFourBits(K % 16);
    const int Quarter = (K / 16 + K % 4) % 4;
    return Quarter * 16 + Digit;
}

QString SystemError(const char *Call)
{
    return QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(Call), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

std::vector<int> CopyPlacements(int Count)
{
    std::vector<int> Placements;
    for (int K = 0; K < Count && K < MostRoutineCopies; ++K)
        Placements.push_back(PlacementOf(K));
    return Placements;
}

QString PlaceRoutineCopies(const QByteArray &Bytes, int Count, std::vector<TRoutineCopy> *Copies)
{
    if (Count < 1 || Count > MostRoutineCopies)
        return QStringLiteral("%1 copies asked for; 1 to %2 can be made").arg(Count).arg(MostRoutineCopies);
    if (Bytes.isEmpty() || uint32_t(Bytes.size()) > LargestCopiedRoutine)
        return QStringLiteral("a routine of %1 bytes is not copied (1 to %2 are)")
            .arg(Bytes.size()).arg(LargestCopiedRoutine);

    // Each copy has a slot of whole lines: up to 63 bytes of filler before
    // the entry, the bytes, and at least one whole line of filler after
    // them, so that no line holds bytes of two copies.
    const size_t Slot = (size_t(Bytes.size()) + (Line - 1) + Line + (Line - 1)) / Line * Line;
    const size_t Page = size_t(sysconf(_SC_PAGESIZE));
    const size_t Mapped = (Slot * size_t(Count) + Page - 1) / Page * Page;
    void *Mapping = mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Mapping == MAP_FAILED)
        return SystemError("mmap");
    auto *Base = static_cast<uint8_t *>(Mapping);
    std::memset(Base, Int3, Mapped);
    const std::vector<int> Placements = CopyPlacements(Count);
    std::vector<TRoutineCopy> Placed;
    for (int K = 0; K < Count; ++K) {
        uint8_t *Entry = Base + size_t(K) * Slot + size_t(Placements[size_t(K)]);
        std::memcpy(Entry, Bytes.constData(), size_t(Bytes.size()));
        Placed.push_back({reinterpret_cast<TCandidateFunction>(Entry), Placements[size_t(K)]});
    }
    if (mprotect(Mapping, Mapped, PROT_READ | PROT_EXEC) != 0) {
        const QString Error = SystemError("mprotect");
        munmap(Mapping, Mapped);
        return Error;
    }
    *Copies = std::move(Placed);
    return QString();
}
