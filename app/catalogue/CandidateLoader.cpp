#include "CandidateLoader.h"

#include "CandidateSelection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QByteArray NamePrefix = QByteArrayLiteral("Tarvesk_");

struct TCandidateSymbol {
    QByteArray Name;
    Elf32_Addr Value;
};

template <typename T>
bool ReadAt(const QByteArray &Image, uint64_t Offset, T *Value)
{
    if (Offset > uint64_t(Image.size()) || uint64_t(Image.size()) - Offset < sizeof(T))
        return false;
    std::memcpy(Value, Image.constData() + Offset, sizeof(T));
    return true;
}

bool IsSharedObject32(const QByteArray &Image, Elf32_Ehdr *Header)
{
    return ReadAt(Image, 0, Header) && std::memcmp(Header->e_ident, ELFMAG, SELFMAG) == 0
        && Header->e_ident[EI_CLASS] == ELFCLASS32 && Header->e_ident[EI_DATA] == ELFDATA2LSB
        && Header->e_type == ET_DYN && Header->e_machine == EM_386;
}

// The defined global functions of the dynamic symbol table whose names
// begin with the prefix, in name order.  False when the table cannot be
// read.
bool CandidateSymbols(const QByteArray &Image, const Elf32_Ehdr &Header,
                      std::vector<TCandidateSymbol> *Symbols)
{
    for (uint32_t Section = 0; Section < Header.e_shnum; ++Section) {
        Elf32_Shdr Table;
        if (!ReadAt(Image, uint64_t(Header.e_shoff) + uint64_t(Section) * Header.e_shentsize, &Table))
            return false;
        if (Table.sh_type != SHT_DYNSYM)
            continue;
        Elf32_Shdr Strings;
        if (Table.sh_entsize < sizeof(Elf32_Sym) || Table.sh_link >= Header.e_shnum
            || !ReadAt(Image, uint64_t(Header.e_shoff) + uint64_t(Table.sh_link) * Header.e_shentsize, &Strings))
            return false;
        for (uint32_t Offset = 0; Offset + Table.sh_entsize <= Table.sh_size; Offset += Table.sh_entsize) {
            Elf32_Sym Symbol;
            if (!ReadAt(Image, uint64_t(Table.sh_offset) + Offset, &Symbol))
                return false;
            if (ELF32_ST_TYPE(Symbol.st_info) != STT_FUNC || ELF32_ST_BIND(Symbol.st_info) != STB_GLOBAL
                || Symbol.st_shndx == SHN_UNDEF || Symbol.st_name >= Strings.sh_size)
                continue;
            const uint64_t NameAt = uint64_t(Strings.sh_offset) + Symbol.st_name;
            if (NameAt >= uint64_t(Image.size()))
                return false;
            const char *Start = Image.constData() + NameAt;
            const QByteArray Name(Start, int(qstrnlen(Start, uint(Image.size() - NameAt))));
            if (Name.startsWith(NamePrefix))
                Symbols->push_back({Name, Symbol.st_value});
        }
    }
    std::sort(Symbols->begin(), Symbols->end(),
              [](const TCandidateSymbol &Left, const TCandidateSymbol &Right) { return Left.Name < Right.Name; });
    return true;
}

} // namespace

QString LoadCandidates(const QString &FileName)
{
    const QString Shown = QDir::toNativeSeparators(FileName);
    auto Refusal = [&Shown](const QString &Reason) { return QStringLiteral("--load \"%1\": %2").arg(Shown, Reason); };

    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return Refusal(QStringLiteral("cannot read the file: %1").arg(File.errorString()));
    const QByteArray Image = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return Refusal(QStringLiteral("cannot read the file: %1").arg(File.errorString()));
    File.close();

    Elf32_Ehdr Header;
    if (!IsSharedObject32(Image, &Header))
        return Refusal(QStringLiteral("not a 32-bit x86 ELF shared object"));
    std::vector<TCandidateSymbol> Symbols;
    if (!CandidateSymbols(Image, Header, &Symbols))
        return Refusal(QStringLiteral("its dynamic symbol table cannot be read"));
    if (Symbols.empty())
        return Refusal(QStringLiteral("holds no global function whose name begins with %1")
                           .arg(QString::fromLatin1(NamePrefix)));
    const QStringList Known = CatalogueEntryNames();
    for (size_t Index = 0; Index < Symbols.size(); ++Index) {
        const QString Name = QString::fromLatin1(Symbols[Index].Name);
        if (Known.contains(Name) || (Index > 0 && Symbols[Index - 1].Name == Symbols[Index].Name))
            return Refusal(QStringLiteral("%1 is already in the catalogue").arg(Name));
    }

    // A path without a slash would be looked up in the library path instead.
    const QByteArray Path = QFile::encodeName(FileName.contains(QLatin1Char('/')) ? FileName
                                                                                  : QStringLiteral("./") + FileName);
    void *Handle = dlopen(Path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (Handle == nullptr)
        return Refusal(QStringLiteral("cannot be loaded: %1").arg(QString::fromLocal8Bit(dlerror())));
    link_map *Map = nullptr;
    if (dlinfo(Handle, RTLD_DI_LINKMAP, &Map) != 0 || Map == nullptr) {
        dlclose(Handle);
        return Refusal(QStringLiteral("cannot be loaded: its load address is unknown"));
    }
    // The symbol's value from the file, moved by the load address: the
    // entry of this object itself, whatever else the process defines.
    for (const TCandidateSymbol &Symbol : Symbols) {
        const auto Entry = reinterpret_cast<TCandidateFunction>(Map->l_addr + Symbol.Value);
        AddCatalogueEntry(QString::fromLatin1(Symbol.Name), Entry);
    }
    return QString();
}
