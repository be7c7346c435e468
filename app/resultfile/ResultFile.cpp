#include "ResultFile.h"

#include "Error.h"
#include "ResultFormat.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>

#include <sys/stat.h>

namespace {

// File names reach the system as Qt encodes them; the error texts name them
// in the same bytes, which are the name's UTF-8.
std::string PathOf(const QString &FileName)
{
    return QFile::encodeName(FileName).toStdString();
}

// The wait limit as it stands when the lock is taken; a notice goes to
// whatever LockWaitNotice holds at that moment.
TLockWait ResultFileLockWait()
{
    return {ResultFileLockWaitLimit, [](const std::string &Notice) {
                if (LockWaitNotice)
                    LockWaitNotice(Notice.empty() ? QString() : QString::fromStdString(Notice));
            }};
}

} // namespace

QString ShortDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString LongTimeText()
{
    return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
}

namespace {

// Where a file is or would be: its folder's canonical path and its name,
// links of the name itself followed.
QString PlaceOf(const QString &FileName)
{
    QFileInfo Info(FileName);
    for (int Hop = 0; Hop < 40 && Info.isSymLink(); ++Hop)
        Info = QFileInfo(Info.symLinkTarget());
    const QString Folder = QFileInfo(Info.absolutePath()).canonicalFilePath();
    return (Folder.isEmpty() ? Info.absolutePath() : Folder) + QLatin1Char('/') + Info.fileName();
}

} // namespace

TFallible<void> CheckReplacementAllowed(const QString &FileName, const QList<TKeptFile> &Kept)
{
    const QByteArray Path = QFile::encodeName(FileName);
    struct stat Target;
    const bool Exists = ::stat(Path.constData(), &Target) == 0;
    if (Exists && !S_ISREG(Target.st_mode))
        return TFailure{S_ISDIR(Target.st_mode) ? QStringLiteral("it is a folder")
                                                : QStringLiteral("it is not a regular file")};
    const QString Place = PlaceOf(FileName);
    for (const TKeptFile &File : Kept) {
        struct stat Other;
        const bool Same = (Exists && ::stat(QFile::encodeName(File.FileName).constData(), &Other) == 0
                           && Other.st_dev == Target.st_dev && Other.st_ino == Target.st_ino)
            || PlaceOf(File.FileName) == Place;
        if (Same)
            return TFailure{QStringLiteral("it is %1").arg(File.What)};
        // the lock and the temporary files beside it share its hidden prefix
        const QString KeptPlace = PlaceOf(File.FileName);
        const qsizetype Slash = KeptPlace.lastIndexOf(u'/');
        const QString Hidden = KeptPlace.left(Slash + 1) + QLatin1Char('.') + KeptPlace.mid(Slash + 1).left(100);
        if (Place.startsWith(Hidden + QLatin1Char('.')))
            return TFailure{QStringLiteral("it is the lock or a temporary file of %1").arg(File.What)};
    }
    return {};
}

std::chrono::milliseconds ResultFileLockWaitLimit{30000};

void NoticeOnStandardError(const QString &Notice)
{
    if (Notice.isEmpty())
        return;
    std::fprintf(stderr, "TarveskBV: %s\n", qPrintable(Notice));
    std::fflush(stderr);
}

std::function<void(const QString &Notice)> LockWaitNotice = NoticeOnStandardError;

TResultFileLock::TResultFileLock(const QString &FileName)
    : Lock(PathOf(FileName), ResultFileLockWait())
{
}

namespace {

// The lines and block headers of a file's bytes, piece by piece, as the
// reader takes them: lines end with LF or CR LF, a last line without an
// end is a line too, and a header is a line of at most TextLineLimit bytes
// that ReadRunHeader takes.  Only a line that begins with "[" is kept
// while it comes in.
class TBlockCounter {
public:
    void Add(const char *Bytes, std::size_t Size)
    {
        const char *End = Bytes + Size;
        while (Bytes < End) {
            const char *Break = static_cast<const char *>(std::memchr(Bytes, '\n', std::size_t(End - Bytes)));
            const char *PieceEnd = Break ? Break : End;
            take(Bytes, PieceEnd);
            if (Break)
                endLine();
            Bytes = PieceEnd + (Break ? 1 : 0);
        }
    }

    // Where a block appended now begins.
    TBlockPosition Next() const
    {
        const bool Partial = Length > 0;
        return {Headers + (Partial && isHeader() ? 1 : 0) + 1, Lines + (Partial ? 1 : 0) + 1};
    }

private:
    void take(const char *From, const char *To)
    {
        const std::size_t Size = std::size_t(To - From);
        if (Size == 0)
            return;
        if (Length == 0)
            Candidate = *From == '[';
        Length += Size;
        if (Candidate && Length <= std::size_t(TextLineLimit))
            Line.append(From, Size);
    }

    bool isHeader() const
    {
        if (!Candidate || Length > std::size_t(TextLineLimit))
            return false;
        std::string_view Text(Line);
        if (!Text.empty() && Text.back() == '\r')
            Text.remove_suffix(1);
        // the header's markers are ASCII, so any decoding finds them alike
        return ReadRunHeader(QString::fromLatin1(Text.data(), qsizetype(Text.size()))).has_value();
    }

    void endLine()
    {
        ++Lines;
        Headers += isHeader() ? 1 : 0;
        Line.clear();
        Length = 0;
        Candidate = false;
    }

    int Lines = 0, Headers = 0;
    std::string Line;
    std::size_t Length = 0;
    bool Candidate = false;
};

} // namespace

TBlockPosition AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines)
{
    TBlockCounter Counter;
    AppendToLockedFile(PathOf(FileName), [&BlockLines](int LastOldByte) {
        // a last line without a line break stays a line of its own
        std::string Addition;
        if (LastOldByte == '\r')
            Addition += '\n';
        else if (LastOldByte != -1 && LastOldByte != '\n')
            Addition += "\r\n";
        for (const QString &Line : BlockLines) {
            Addition += Line.toStdString();
            Addition += "\r\n";
        }
        return Addition;
    }, ResultFileLockWait(), [&Counter](const char *Bytes, std::size_t Size) { Counter.Add(Bytes, Size); });
    return Counter.Next();
}

void CheckResultFileWritable(const QString &FileName)
{
    CheckFileAppendable(PathOf(FileName));
}

QStringList DeleteResultFiles(const QStringList &FileNames)
{
    QStringList Failures;
    for (const QString &FileName : FileNames) {
        try {
            DeleteLockedFile(PathOf(FileName), ResultFileLockWait());
        } catch (const TarveskError &Error) {
            Failures.append(QString::fromUtf8(Error.what()));
        }
    }
    return Failures;
}

void SaveFileReplacing(const QString &FileName, const QByteArray &Bytes)
{
    ReplaceFileContent(PathOf(FileName), Bytes.toStdString());
}
