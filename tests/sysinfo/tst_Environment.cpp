// The texts that describe the build and the system: the program file's
// version from its packaging note, the OS version in the Windows and the
// Linux form, the OS-call error, the compiler texts.
#include "Catalogue.h"
#include "FileVersion.h"
#include "OsError.h"
#include "OsVersion.h"
#include "SystemInfoUnit.h"

#include <QtTest>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Q_DECLARE_METATYPE(TFileVersion)

namespace {

QString Text(const TFileVersion &Version)
{
    return QString::asprintf("%u.%u.%u.%u", Version.Major, Version.Minor, Version.Release, Version.Build);
}

// ---------------------------------------------------------------------------
// Synthetic ELF files: a header, one note section at 0x80, the section table
// after it.  Tests then bend single fields.

struct TNote {
    QByteArray Owner;  // with its NUL, as written
    uint32_t Type;
    QByteArray Descriptor;
};

constexpr uint32_t PackagingType = 0xCAFE1A7E;
const QByteArray Metadata = QByteArrayLiteral("{\"name\":\"fixture\",\"version\":\"1.3.1.55\"}") + '\0';

class TElfImage {
public:
    TElfImage(bool Is64, bool BigEndian, const QList<TNote> &Notes, int NoteAlignment = 4)
        : Is64(Is64), BigEndian(BigEndian)
    {
        QByteArray NoteBytes;
        for (const TNote &Note : Notes) {
            NoteBytes += Word(uint32_t(Note.Owner.size()), 4);
            NoteBytes += Word(uint32_t(Note.Descriptor.size()), 4);
            NoteBytes += Word(Note.Type, 4);
            NoteBytes += Padded(Note.Owner, NoteAlignment);
            NoteBytes += Padded(Note.Descriptor, NoteAlignment);
        }
        Bytes = QByteArray(NotesOffset, '\0');
        Bytes += NoteBytes;
        Bytes += QByteArray(int(8 - Bytes.size() % 8) % 8, '\0');
        SectionTable = Bytes.size();
        Bytes += QByteArray(2 * EntrySize(), '\0');

        Bytes.replace(0, 4, "\x7F" "ELF");
        Bytes[4] = char(Is64 ? 2 : 1);
        Bytes[5] = char(BigEndian ? 2 : 1);
        Bytes[6] = 1;
        Put(Is64 ? 0x28 : 0x20, Is64 ? 8 : 4, uint64_t(SectionTable));
        Put(Is64 ? 0x3A : 0x2E, 2, uint64_t(EntrySize()));
        Put(Is64 ? 0x3C : 0x30, 2, 2);
        SetSection(1, 4, 7);  // SHT_NOTE
        SetSection(1, Is64 ? 24 : 16, NotesOffset);
        SetSection(1, Is64 ? 32 : 20, uint64_t(NoteBytes.size()));
        SetSection(1, Is64 ? 48 : 32, uint64_t(NoteAlignment));
    }

    void Put(int Offset, int Width, uint64_t Value)
    {
        for (int Index = 0; Index < Width; ++Index) {
            const int Byte = BigEndian ? Width - 1 - Index : Index;
            Bytes[Offset + Byte] = char((Value >> (8 * Index)) & 0xFF);
        }
    }
    void SetSection(int Section, int Field, uint64_t Value)
    {
        const bool Wide = Is64 && Field >= 8 && Field != 40 && Field != 44;
        Put(SectionTable + Section * EntrySize() + Field, Wide ? 8 : 4, Value);
    }
    // Field offsets of the header and of a section header in this class.
    int SectionOffsetField() const { return Is64 ? 24 : 16; }
    int SectionSizeField() const { return Is64 ? 32 : 20; }
    int TableOffsetField() const { return Is64 ? 0x28 : 0x20; }
    int CountField() const { return Is64 ? 0x3C : 0x30; }
    int EntrySizeField() const { return Is64 ? 0x3A : 0x2E; }
    int EntrySize() const { return Is64 ? 64 : 40; }

    static constexpr int NotesOffset = 0x80;
    bool Is64, BigEndian;
    int SectionTable = 0;
    QByteArray Bytes;

private:
    QByteArray Word(uint32_t Value, int Width) const
    {
        QByteArray Out(Width, '\0');
        for (int Index = 0; Index < Width; ++Index)
            Out[BigEndian ? Width - 1 - Index : Index] = char((Value >> (8 * Index)) & 0xFF);
        return Out;
    }
    static QByteArray Padded(const QByteArray &Data, int Alignment)
    {
        return Data + QByteArray(int((Alignment - Data.size() % Alignment) % Alignment), '\0');
    }
};

const TNote PackageNote{QByteArray("FDO", 4), PackagingType, Metadata};

} // namespace

class TEnvironmentTest : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;

    QString Write(const QString &Name, const QByteArray &Bytes)
    {
        QFile File(Folder.filePath(Name));
        if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
            qFatal("cannot write %s", qPrintable(File.fileName()));
        return File.fileName();
    }

    static QByteArray Contents(const QString &Path)
    {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(Folder.isValid()); }

    void syntheticElfFiles_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("version");
        const QString Found = "1.3.1.55", None = "0.0.0.0";

        QTest::newRow("ELF32 little-endian") << TElfImage(false, false, {PackageNote}).Bytes << Found;
        QTest::newRow("ELF32 big-endian") << TElfImage(false, true, {PackageNote}).Bytes << Found;
        QTest::newRow("ELF64 little-endian") << TElfImage(true, false, {PackageNote}).Bytes << Found;
        QTest::newRow("ELF64 big-endian, notes aligned to 8") << TElfImage(true, true, {PackageNote}, 8).Bytes << Found;
        QTest::newRow("after a build-id note")
            << TElfImage(false, false, {{QByteArray("GNU", 4), 3, QByteArray(20, '\x5A')}, PackageNote}).Bytes
            << Found;
        QTest::newRow("descriptor without NUL")
            << TElfImage(false, false, {{QByteArray("FDO", 4), PackagingType, "{\"version\":\"7.6\"}"}}).Bytes
            << "7.6.0.0";
        QTest::newRow("another owner") << TElfImage(false, false, {{QByteArray("GNU", 4), PackagingType, Metadata}}).Bytes
                                       << None;
        QTest::newRow("owner without its NUL")
            << TElfImage(false, false, {{QByteArray("FDO"), PackagingType, Metadata}}).Bytes << None;
        QTest::newRow("another note type") << TElfImage(false, false, {{QByteArray("FDO", 4), 1, Metadata}}).Bytes
                                           << None;
        QTest::newRow("descriptor is not JSON")
            << TElfImage(false, false, {{QByteArray("FDO", 4), PackagingType, "version=1.3.1.55"}}).Bytes << None;

        auto Bent = [](bool Is64, auto Change) {
            TElfImage Image(Is64, false, {PackageNote});
            Change(Image);
            return Image.Bytes;
        };
        QTest::newRow("no section table") << Bent(false, [](TElfImage &I) { I.Put(I.TableOffsetField(), 4, 0); })
                                          << None;
        QTest::newRow("section table past the end")
            << Bent(false, [](TElfImage &I) { I.Put(I.TableOffsetField(), 4, uint64_t(I.Bytes.size() - 40)); }) << None;
        QTest::newRow("section table offset near 2^64")
            << Bent(true, [](TElfImage &I) { I.Put(I.TableOffsetField(), 8, ~uint64_t(0) - 15); }) << None;
        QTest::newRow("section count past the end") << Bent(false, [](TElfImage &I) { I.Put(I.CountField(), 2, 0xFFFF); })
                                                    << None;
        QTest::newRow("section entry too small") << Bent(false, [](TElfImage &I) { I.Put(I.EntrySizeField(), 2, 16); })
                                                 << None;
        QTest::newRow("count in the first section header") << Bent(false, [](TElfImage &I) {
            I.Put(I.CountField(), 2, 0);
            I.SetSection(0, I.SectionSizeField(), 2);
        }) << Found;
        QTest::newRow("count in the first section header, huge") << Bent(true, [](TElfImage &I) {
            I.Put(I.CountField(), 2, 0);
            I.SetSection(0, I.SectionSizeField(), uint64_t(1) << 60);
        }) << None;
        QTest::newRow("note section past the end") << Bent(false, [](TElfImage &I) {
            I.SetSection(1, I.SectionOffsetField(), uint64_t(I.Bytes.size() - 8));
        }) << None;
        QTest::newRow("note section size near 2^64")
            << Bent(true, [](TElfImage &I) { I.SetSection(1, I.SectionSizeField(), ~uint64_t(0) - 0x70); }) << None;
        QTest::newRow("note section offset near 2^32")
            << Bent(false, [](TElfImage &I) { I.SetSection(1, I.SectionOffsetField(), 0xFFFFFFF0u); }) << None;
        QTest::newRow("descriptor size past the section")
            << Bent(false, [](TElfImage &I) { I.Put(TElfImage::NotesOffset + 4, 4, 0x7FFFFFFF); }) << None;
        QTest::newRow("descriptor size 2^32-1")
            << Bent(false, [](TElfImage &I) { I.Put(TElfImage::NotesOffset + 4, 4, 0xFFFFFFFF); }) << None;
        QTest::newRow("name size 2^32-1")
            << Bent(false, [](TElfImage &I) { I.Put(TElfImage::NotesOffset, 4, 0xFFFFFFFF); }) << None;
        QTest::newRow("section is not a note") << Bent(false, [](TElfImage &I) { I.SetSection(1, 4, 1); }) << None;
        QTest::newRow("unknown class") << Bent(false, [](TElfImage &I) { I.Bytes[4] = 3; }) << None;
        QTest::newRow("unknown byte order") << Bent(false, [](TElfImage &I) { I.Bytes[5] = 0; }) << None;
        QTest::newRow("header cut short") << TElfImage(false, false, {PackageNote}).Bytes.left(0x28) << None;
        QTest::newRow("magic only") << QByteArray("\x7F" "ELF") << None;
        QTest::newRow("empty file") << QByteArray() << None;
        QTest::newRow("text file") << QByteArray("version 1.3.1.55\n") << None;
    }
    void syntheticElfFiles()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, version);
        QCOMPARE(Text(ReadFileVersion(Write("image", image).toStdString())), version);
    }

    void programFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("printed");
        QTest::newRow("with the note") << NOTE_FIXTURE << "1.3.1.55" << "1.3.1";
        QTest::newRow("with a note of wide numbers") << WIDE_NOTE_FIXTURE << "2.10.300.65535" << "2.10.300";
        QTest::newRow("without the note") << PLAIN_FIXTURE << "0.0.0.0" << "0.0.0";
    }
    void programFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, version);
        QFETCH(QString, printed);
        QCOMPARE(Text(ReadFileVersion(path.toStdString())), version);
        // The program reads its own file the same way.
        QProcess Program;
        Program.start(path, {});
        QVERIFY(Program.waitForFinished(10000));
        QCOMPARE(QString::fromLatin1(Program.readAllStandardOutput()).trimmed(), printed);
    }

    void thisProgramsVersion()
    {
        QCOMPARE(QString::fromStdString(ProgramVersion()), QStringLiteral("1.3.1"));
    }

    // Cut anywhere, the program file has no version: its section table is
    // at the end.
    void truncatedProgramFile()
    {
        const QByteArray Whole = Contents(NOTE_FIXTURE);
        QVERIFY(Whole.size() > 1000);
        QList<int> Lengths = {0, 3, 4, 16, 51, 52, int(Whole.size() / 2)};
        for (int Cut = 1; Cut <= 64; ++Cut)
            Lengths << int(Whole.size() - Cut);
        for (int Length : Lengths)
            QVERIFY2(Text(ReadFileVersion(Write("cut", Whole.left(Length)).toStdString())) == "0.0.0.0",
                     qPrintable(QString::number(Length)));
        QCOMPARE(Text(ReadFileVersion(Write("whole", Whole).toStdString())), QStringLiteral("1.3.1.55"));
    }

    void filesThatAreNoFiles()
    {
        QCOMPARE(Text(ReadFileVersion(Folder.path().toStdString())), QStringLiteral("0.0.0.0"));
        QCOMPARE(Text(ReadFileVersion(Folder.filePath("missing").toStdString())), QStringLiteral("0.0.0.0"));
        // A FIFO without a writer would block a plain open and read.
        const QString Fifo = Folder.filePath("fifo");
        QCOMPARE(mkfifo(Fifo.toLocal8Bit().constData(), 0600), 0);
        QCOMPARE(Text(ReadFileVersion(Fifo.toStdString())), QStringLiteral("0.0.0.0"));
    }

    void packageVersion_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("version");
        const QString None = "0.0.0.0";
        QTest::newRow("four parts") << QByteArray("{\"version\":\"1.3.1.55\"}") << "1.3.1.55";
        QTest::newRow("blanks and other members")
            << QByteArray(" {\n \"name\" : \"x\", \"os\": {\"id\": [1, 2.5e3, true, null]},\r\n\t\"version\" : \"2.0\" } ")
            << "2.0.0.0";
        QTest::newRow("distribution suffix") << QByteArray("{\"version\":\"1.3.1-2.fc38\"}") << "1.3.1.0";
        QTest::newRow("five parts") << QByteArray("{\"version\":\"1.2.3.4.5\"}") << "1.2.3.4";
        QTest::newRow("trailing dot") << QByteArray("{\"version\":\"1.\"}") << "1.0.0.0";
        QTest::newRow("65535 fits") << QByteArray("{\"version\":\"65535.0.0.65535\"}") << "65535.0.0.65535";
        QTest::newRow("65536 does not fit") << QByteArray("{\"version\":\"1.65536\"}") << None;
        QTest::newRow("many digits") << QByteArray("{\"version\":\"99999999999999999999\"}") << None;
        QTest::newRow("letter first") << QByteArray("{\"version\":\"v1.2\"}") << None;
        QTest::newRow("empty version") << QByteArray("{\"version\":\"\"}") << None;
        QTest::newRow("version is a number") << QByteArray("{\"version\":1.2}") << None;
        QTest::newRow("only inside another member") << QByteArray("{\"os\":{\"version\":\"9.9\"}}") << None;
        // The scan decodes no escapes and checks no values: the build writes
        // the note itself, and none of its notes needs either.
        QTest::newRow("escaped member name, not decoded") << QByteArray("{\"vers\\u0069on\":\"1.2\"}") << None;
        QTest::newRow("escapes in other texts") << QByteArray("{\"n\":\"a\\\"b\\\\c\\ud83d\\ude00\",\"version\":\"3\"}")
                                                << "3.0.0.0";
        QTest::newRow("repeated member, last wins") << QByteArray("{\"version\":\"1\",\"version\":\"2\"}") << "2.0.0.0";
        QTest::newRow("garbage after the object") << QByteArray("{\"version\":\"1.2\"} x") << None;
        QTest::newRow("not an object") << QByteArray("[\"version\",\"1.2\"]") << None;
        QTest::newRow("unterminated object") << QByteArray("{\"version\":\"1.2\"") << None;
        QTest::newRow("unterminated text") << QByteArray("{\"version\":\"1.2}") << None;
        QTest::newRow("lone surrogate in another text, not checked")
            << QByteArray("{\"n\":\"\\ud83d\",\"version\":\"1\"}") << "1.0.0.0";
        QTest::newRow("control character in another text, not checked")
            << QByteArray("{\"n\":\"a\nb\",\"version\":\"1\"}") << "1.0.0.0";
        // Nesting is counted, not followed down the stack.
        QTest::newRow("deep nesting") << "{\"a\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + ",\"version\":\"1\"}"
                                      << "1.0.0.0";
        QTest::newRow("brackets and quotes inside a text")
            << QByteArray("{\"n\":\"}]{ \\\"version\\\":\\\"9\\\"\",\"version\":\"4\"}") << "4.0.0.0";
        QTest::newRow("version as a value, not a name") << QByteArray("{\"name\":\"version\",\"v\":\"2\"}") << None;
        QTest::newRow("repeated member, last is not a text") << QByteArray("{\"version\":\"1\",\"version\":2}") << None;
        QTest::newRow("closed twice") << QByteArray("{\"version\":\"1.2\"}}") << None;
        QTest::newRow("backslash at the very end") << QByteArray("{\"version\":\"1\\") << None;
        QTest::newRow("missing member") << QByteArray("{\"name\":\"fixture\"}") << None;
        QTest::newRow("empty") << QByteArray() << None;
    }
    void packageVersion()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, version);
        QCOMPARE(Text(ParsePackageVersion(std::string_view(json.constData(), size_t(json.size())))), version);
    }

    // A note cut anywhere has no version, and the scan stops at its end: the
    // text ends against a page that faults when touched.
    void truncatedNotes()
    {
        const long Page = sysconf(_SC_PAGESIZE);
        auto *Pages = static_cast<char *>(mmap(nullptr, size_t(2 * Page), PROT_READ | PROT_WRITE,
                                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(Pages != MAP_FAILED);
        QCOMPARE(mprotect(Pages + Page, size_t(Page), PROT_NONE), 0);
        const QByteArray Whole = QByteArrayLiteral("{\"name\":\"fixture\",\"os\":[{\"n\":\"a\\\"]\"}],\"version\":\"1.3.1.55\"}");
        for (qsizetype Length = 0; Length <= Whole.size(); ++Length) {
            char *const Start = Pages + Page - Length;
            std::memcpy(Start, Whole.constData(), size_t(Length));
            const QString Expected = Length == Whole.size() ? "1.3.1.55" : "0.0.0.0";
            QVERIFY2(Text(ParsePackageVersion(std::string_view(Start, size_t(Length)))) == Expected,
                     qPrintable(QString::number(Length)));
        }
        munmap(Pages, size_t(2 * Page));
    }

    void windowsVersion_data()
    {
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<uint>("build");
        QTest::addColumn<uint>("platform");
        QTest::addColumn<QByteArray>("servicePack");
        QTest::addColumn<QString>("text");
        QTest::newRow("XP SP2") << 5u << 1u << 2600u << 2u << QByteArray("Service Pack 2")
                                << "Windows XP (NT.5.1.2600) Service Pack 2";
        QTest::newRow("XP without service pack") << 5u << 1u << 2600u << 2u << QByteArray()
                                                 << "Windows XP (NT.5.1.2600) ";
        QTest::newRow("NT 6.1 not in the table") << 6u << 1u << 7601u << 2u << QByteArray("Service Pack 1")
                                                 << " (NT.6.1.7601) Service Pack 1";
        QTest::newRow("NT 3.50 not in the table") << 3u << 50u << 807u << 2u << QByteArray() << " (NT.3.50.807) ";
        QTest::newRow("NT 3.51") << 3u << 51u << 1057u << 2u << QByteArray("Service Pack 5")
                                 << "Windows NT 3.51 (NT.3.51.1057) Service Pack 5";
        QTest::newRow("NT 4.0") << 4u << 0u << 1381u << 2u << QByteArray() << "Windows NT 4.0 (NT.4.0.1381) ";
        QTest::newRow("2000") << 5u << 0u << 2195u << 2u << QByteArray() << "Windows 2000 (NT.5.0.2195) ";
        QTest::newRow("Server 2003") << 5u << 2u << 3790u << 2u << QByteArray() << "Windows Server 2003 (NT.5.2.3790) ";
        QTest::newRow("Vista") << 6u << 0u << 6002u << 2u << QByteArray("Service Pack 2")
                               << "Windows Vista (NT.6.0.6002) Service Pack 2";
        QTest::newRow("95") << 4u << 0u << 0x040003B6u << 1u << QByteArray() << "Windows 95 (9x.4.0.67109814) ";
        QTest::newRow("98 SE, version in the build's upper half")
            << 4u << 10u << 0x040A08AEu << 1u << QByteArray(" A ") << "Windows 98 (9x.4.10.67766446)  A ";
        QTest::newRow("Me") << 4u << 90u << 0x045A0BB8u << 1u << QByteArray() << "Windows Me (9x.4.90.73010104) ";
        QTest::newRow("95 family not in the table") << 4u << 3u << 950u << 1u << QByteArray() << " (9x.4.3.950) ";
        QTest::newRow("98 on the NT platform is not named") << 4u << 10u << 1998u << 2u << QByteArray()
                                                            << " (NT.4.10.1998) ";
        QTest::newRow("build with the top bit set") << 4u << 90u << 0xC0000BB8u << 1u << QByteArray()
                                                    << "Windows Me (9x.4.90.-1073738824) ";
        QTest::newRow("other platform") << 3u << 10u << 0u << 0u << QByteArray("x") << "3.10.0) x";
        QTest::newRow("service pack up to its NUL") << 5u << 1u << 2600u << 2u << QByteArray("SP3\0junk", 8)
                                                    << "Windows XP (NT.5.1.2600) SP3";
        QTest::newRow("service pack of 128 characters at most")
            << 5u << 1u << 2600u << 2u << QByteArray(200, 'S') << "Windows XP (NT.5.1.2600) " + QString(128, 'S');
    }
    void windowsVersion()
    {
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(uint, build);
        QFETCH(uint, platform);
        QFETCH(QByteArray, servicePack);
        QFETCH(QString, text);
        const TWindowsVersionInfo Version{major, minor, build, platform, servicePack.toStdString()};
        QCOMPARE(QString::fromStdString(DescribeWindowsVersion(Version)), text);
    }

    void linuxVersion_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("prettyName");
        QTest::addColumn<QString>("text");
        QTest::newRow("Debian kernel") << "6.1.0-18-amd64" << "Debian GNU/Linux 12 (bookworm)"
                                       << "Linux (6.1.0) Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("plain release") << "6.8.12" << "Arch Linux" << "Linux (6.8.12) Arch Linux";
        QTest::newRow("two parts and a suffix") << "6.8-rc1" << "X" << "Linux (6.8) X";
        QTest::newRow("four parts") << "4.4.0.123-generic" << "X" << "Linux (4.4.0) X";
        QTest::newRow("trailing dot") << "5.10.x" << "X" << "Linux (5.10) X";
        QTest::newRow("no leading number") << "custom-kernel" << "X" << "Linux (custom-kernel) X";
    }
    void linuxVersion()
    {
        QFETCH(QString, release);
        QFETCH(QString, prettyName);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(DescribeLinuxVersion(release.toStdString(), prettyName.toStdString())), text);
    }

    void osReleaseName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::newRow("double quotes") << QByteArray("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
                                       << "Debian GNU/Linux 12 (bookworm)";
        QTest::newRow("single quotes") << QByteArray("PRETTY_NAME='Arch \"Linux\"'\n") << "Arch \"Linux\"";
        QTest::newRow("unquoted") << QByteArray("PRETTY_NAME=Alpine\n") << "Alpine";
        QTest::newRow("escapes") << QByteArray("PRETTY_NAME=\"A \\\"B\\\" \\$C \\\\ \\x\"") << "A \"B\" $C \\ \\x";
        QTest::newRow("comment and later assignment") << QByteArray("# PRETTY_NAME=\"no\"\nPRETTY_NAME=\"a\"\nPRETTY_NAME=\"b\"")
                                                      << "b";
        QTest::newRow("CR LF line ends") << QByteArray("ID=x\r\nPRETTY_NAME=\"Windowsish\"\r\n") << "Windowsish";
        QTest::newRow("another key ending alike") << QByteArray("X_PRETTY_NAME=\"no\"\n") << "";
        QTest::newRow("none") << QByteArray("NAME=x\n") << "";
    }
    void osReleaseName()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(ParseOsReleasePrettyName(content.toStdString())), name);
    }

    // The first os-release that exists is the only one read.
    void osReleaseFiles()
    {
        const std::string First = Folder.filePath("etc-os-release").toStdString();
        const std::string Second = Write("lib-os-release", "PRETTY_NAME=\"From lib\"\n").toStdString();
        QCOMPARE(QString::fromStdString(ReadOsPrettyName({First, Second})), QStringLiteral("From lib"));
        Write("etc-os-release", "NAME=Nameless\n");
        QCOMPARE(QString::fromStdString(ReadOsPrettyName({First, Second})), QStringLiteral("Linux"));
        QCOMPARE(QString::fromStdString(ReadOsPrettyName({Folder.filePath("none").toStdString()})), QStringLiteral("Linux"));
    }

    void thisSystem()
    {
        utsname Names;
        QCOMPARE(uname(&Names), 0);
        const QString Release = QRegularExpression("^\\d+(\\.\\d+){0,2}").match(QString::fromLatin1(Names.release)).captured();
        const QString Description = QString::fromStdString(DescribeWindowsVersion());
        QVERIFY2(Description.startsWith("Linux (" + Release + ") "), qPrintable(Description));
        QByteArray OsRelease = Contents("/etc/os-release");
        if (OsRelease.isEmpty())
            OsRelease = Contents("/usr/lib/os-release");
        const QString Pretty
            = QRegularExpression("^PRETTY_NAME=\"?([^\"\\n]*)", QRegularExpression::MultilineOption).match(OsRelease).captured(1);
        if (!Pretty.isEmpty())
            QVERIFY2(Description.endsWith(") " + Pretty), qPrintable(Description));
    }

    void osErrorMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no error number") << 0 << "A call to an OS function failed";
        QTest::newRow("EINVAL") << EINVAL << "System Error.  Code: 22.\r\n" + QString::fromLocal8Bit(strerror(EINVAL));
        QTest::newRow("ETIMEDOUT") << ETIMEDOUT
                                   << "System Error.  Code: 110.\r\n" + QString::fromLocal8Bit(strerror(ETIMEDOUT));
    }
    void osErrorMessage()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(QString::fromStdString(OsErrorMessage(code)), message);
        errno = code;
        QVERIFY_THROWS_EXCEPTION(TarveskError, RaiseLastOsError());
        try {
            RaiseOsError(code);
        } catch (const TarveskError &Error) {
            QCOMPARE(QString::fromStdString(Error.what()), message);
        }
    }

    void buildTexts()
    {
        const QString Compiler = QString::fromStdString(CompilerName());
        QVERIFY2(QRegularExpression("^[A-Za-z]+[0-9]+$").match(Compiler).hasMatch(), qPrintable(Compiler));
        QVERIFY2(Compiler.endsWith(QString::number(__GNUC__)), qPrintable(Compiler));
        // "O" describes how the candidates are built, whatever this test's
        // flags, and their machine code tells: unoptimised code sets up a
        // frame pointer (push ebp; mov ebp, esp) at every entry, optimised
        // code keeps EBP free.  The portable implementations are the
        // compiled ones.
        int Portable = 0, WithFrame = 0;
        for (const TCatalogueEntry &Entry : Catalogue) {
            const QString Name = QString::fromLatin1(Entry.Name);
            if (!Name.contains(QStringLiteral("_Pas")) && !Name.contains(QStringLiteral("_PAS")))
                continue;
            const auto *Code = reinterpret_cast<const unsigned char *>(Entry.Entry);
            ++Portable;
            WithFrame += Code[0] == 0x55 && Code[1] == 0x89 && Code[2] == 0xE5;
        }
        QCOMPARE(Portable, 9 * 4);
        QVERIFY2(WithFrame == 0 || WithFrame == Portable, "some candidates are optimised, some are not");
        QCOMPARE(QString::fromStdString(CompilerSettings()),
                 WithFrame == 0 ? QStringLiteral("R- Q- O+") : QStringLiteral("R- Q- O-"));
    }
};

QTEST_APPLESS_MAIN(TEnvironmentTest)
#include "tst_Environment.moc"
