#include "ResultFile.h"

#include "Error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <system_error>
#include <thread>

const char ValidationHeaderFormat[] =
    "[%s %s] Running \"%s\" validation version %s with compiler settings: \"%s\".";
const char BenchmarkHeaderFormat[] =
    "[%s %s] Running \"%s\" benchmark version %s with compiler settings: \"%s\".";
const char MachineHeaderFormat[] = "OS: \"%s\". CPU :\"%s / %s\".";

namespace {

// One pass over the format, so that an argument's own "%s" stays as it is.
QString FillFormat(const QString &Format, std::initializer_list<QString> Arguments)
{
    QString Result;
    auto Next = Arguments.begin();
    for (qsizetype I = 0; I < Format.size(); ++I) {
        if (Format[I] == u'%' && I + 1 < Format.size()) {
            if (Format[I + 1] == u's' && Next != Arguments.end()) {
                Result += *Next++;
                ++I;
                continue;
            }
            if (Format[I + 1] == u'%') {
                Result += u'%';
                ++I;
                continue;
            }
        }
        Result += Format[I];
    }
    return Result;
}

class TFileDescriptor {
public:
    explicit TFileDescriptor(int Fd = -1) : Fd(Fd) {}
    ~TFileDescriptor() { Close(); }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    TFileDescriptor(TFileDescriptor &&Other) noexcept : Fd(Other.Fd) { Other.Fd = -1; }

    int Get() const { return Fd; }
    bool IsOpen() const { return Fd >= 0; }
    // Hands the descriptor over; this one no longer closes it.
    int Release()
    {
        const int Result = Fd;
        Fd = -1;
        return Result;
    }
    void Reset(int NewFd)
    {
        Close();
        Fd = NewFd;
    }
    // The result of close matters for the temporary file: on some file
    // systems a failed write shows only here.
    int Close()
    {
        int Result = 0;
        if (Fd >= 0)
            Result = ::close(Fd);
        Fd = -1;
        return Result;
    }

private:
    int Fd;
};

[[noreturn]] void RaiseFileError(const char *What, const QString &FileName, int Code)
{
    const QString Reason = QString::fromStdString(std::generic_category().message(Code));
    throw TarveskError(QStringLiteral("%1 file \"%2\". %3")
                           .arg(QLatin1String(What), FileName, Reason)
                           .toStdString());
}

QByteArray FolderOf(const QByteArray &Path)
{
    const qsizetype Slash = Path.lastIndexOf('/');
    return Slash < 0 ? QByteArray(".") : Slash == 0 ? QByteArray("/") : Path.left(Slash);
}

// The folder part with its slash, empty for a bare name.
QByteArray FolderPrefixOf(const QByteArray &Path)
{
    return Path.left(Path.lastIndexOf('/') + 1);
}

// The hidden files beside a result file carry its name, shortened so that
// the suffixes still fit a file name; lock file and temporary files share
// the shortening, so one lock covers every temporary file that matches.
QByteArray HiddenPrefixOf(const QByteArray &Path)
{
    const qsizetype Slash = Path.lastIndexOf('/');
    return Path.left(Slash + 1) + '.' + Path.mid(Slash + 1).left(100);
}

// Follows symbolic links in the last part of Path, so that the target is
// replaced and the link stays.  A link that leads nowhere yields the path
// its target would have, which the append then creates.
QByteArray FollowLinks(QByteArray Path, const QString &FileName)
{
    for (int Hop = 0; Hop < 40; ++Hop) {
        struct stat Status;
        if (::lstat(Path.constData(), &Status) != 0 || !S_ISLNK(Status.st_mode))
            return Path;
        QByteArray Target(qsizetype(Status.st_size > 0 ? Status.st_size : 4096) + 1, '\0');
        const ssize_t Length = ::readlink(Path.constData(), Target.data(), size_t(Target.size()));
        if (Length < 0)
            RaiseFileError("Cannot open", FileName, errno);
        Target.truncate(qsizetype(Length));
        Path = Target.startsWith('/') ? Target : FolderPrefixOf(Path) + Target;
    }
    RaiseFileError("Cannot open", FileName, ELOOP);
}

struct TExistingFile {
    bool Exists = false;
    struct stat Status {};
};

// Opened for reading and writing although only read: a file the user has
// made read-only is one the program cannot write, even though its folder
// would let a rename replace it.
TExistingFile OpenExistingFile(const QByteArray &Path, const QString &FileName, const char *What,
    TFileDescriptor &File)
{
    TExistingFile Existing;
    File.Reset(::open(Path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.IsOpen()) {
        if (errno == ENOENT)
            return Existing;
        RaiseFileError(What, FileName, errno);
    }
    if (::fstat(File.Get(), &Existing.Status) != 0)
        RaiseFileError(What, FileName, errno);
    if (!S_ISREG(Existing.Status.st_mode))
        throw TarveskError(QStringLiteral("%1 file \"%2\". Not a regular file")
                               .arg(QLatin1String(What), FileName)
                               .toStdString());
    if (Existing.Status.st_nlink > 1)
        throw TarveskError(QStringLiteral("%1 file \"%2\". It has %3 hard links, which replacing "
                                          "it would split; give it a name of its own")
                               .arg(QLatin1String(What), FileName)
                               .arg(qulonglong(Existing.Status.st_nlink))
                               .toStdString());
    Existing.Exists = true;
    return Existing;
}

TExistingFile ProbeExistingFile(const QByteArray &Path, const QString &FileName, const char *What)
{
    TFileDescriptor File;
    return OpenExistingFile(Path, FileName, What, File);
}

bool WriteAll(int Fd, const char *Next, qsizetype Left)
{
    while (Left > 0) {
        const ssize_t Count = ::write(Fd, Next, size_t(Left));
        if (Count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Next += Count;
        Left -= Count;
    }
    return true;
}

bool WriteAll(int Fd, const QByteArray &Bytes)
{
    return WriteAll(Fd, Bytes.constData(), Bytes.size());
}

// Copies From to To in pieces of one size whatever the file's, and returns
// the last byte copied, -1 for an empty file.  Raises naming FileName.
int CopyAll(int From, int To, const QString &FileName)
{
    constexpr size_t PieceSize = 1 << 20;
    const std::unique_ptr<char[]> Piece(new char[PieceSize]);
    int Last = -1;
    for (;;) {
        const ssize_t Count = ::read(From, Piece.get(), PieceSize);
        if (Count == 0)
            return Last;
        if (Count < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError("Cannot read", FileName, errno);
        }
        if (!WriteAll(To, Piece.get(), qsizetype(Count)))
            RaiseFileError("Cannot create", FileName, errno);
        Last = static_cast<unsigned char>(Piece[size_t(Count) - 1]);
    }
}

// The temporary file lives beside the file it replaces so that the rename
// stays within one file system; its name begins with a dot and carries that
// file's name, so a leftover after a crash is recognisable.
class TTemporaryFile {
public:
    TTemporaryFile(const QByteArray &Path, mode_t Mode)
    {
        const QByteArray Prefix = HiddenPrefixOf(Path) + ".tmp";
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            Name = Prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            File.Reset(::open(Name.constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode));
            if (File.IsOpen())
                return;
            if (errno != EEXIST)
                break;
        }
        const int Reason = errno;
        Name.clear();
        errno = Reason;
    }
    ~TTemporaryFile()
    {
        File.Close();
        if (!Name.isEmpty())
            ::unlink(Name.constData());
    }
    TTemporaryFile(const TTemporaryFile &) = delete;
    TTemporaryFile &operator=(const TTemporaryFile &) = delete;

    bool IsOpen() const { return File.IsOpen(); }
    int Fd() const { return File.Get(); }
    int Close() { return File.Close(); }
    const QByteArray &Path() const { return Name; }
    // After the rename the name belongs to the replaced file.
    void Release() { Name.clear(); }

private:
    QByteArray Name;
    TFileDescriptor File;
};

// Only called under the file's lock: every writer makes its temporary file
// while it holds that lock, so any temporary file of this name found now
// belongs to a writer that is gone.  Folders that cannot be listed (write
// but no read permission) keep their leftovers.
void RemoveLeftoverTemporaryFiles(const QByteArray &Path)
{
    const QByteArray Folder = FolderOf(Path);
    const QByteArray Prefix = HiddenPrefixOf(Path).mid(FolderPrefixOf(Path).size()) + ".tmp";
    DIR *Listing = ::opendir(Folder.constData());
    if (Listing == nullptr)
        return;
    QList<QByteArray> Leftovers;
    while (const dirent *Entry = ::readdir(Listing)) {
        const QByteArray Name(Entry->d_name);
        if (!Name.startsWith(Prefix) || Name.size() == Prefix.size()
            || Name.size() > Prefix.size() + 13)
            continue;
        bool Random = true;
        for (qsizetype I = Prefix.size(); I < Name.size(); ++I)
            Random = Random && ((Name[I] >= '0' && Name[I] <= '9') || (Name[I] >= 'a' && Name[I] <= 'z'));
        if (Random)
            Leftovers.append(Name);
    }
    ::closedir(Listing);
    for (const QByteArray &Name : Leftovers)
        (void)::unlink((FolderPrefixOf(Path) + Name).constData());
}

// A new file is created with 0666 so that the umask and any default ACL of
// the folder apply as for any other new file; a replacement starts private
// and then takes the old file's owner and permissions.
void GiveOldIdentity(const TTemporaryFile &Temporary, const TExistingFile &Existing,
    const QString &FileName)
{
    if (!Existing.Exists)
        return;
    struct stat Status;
    // Only root may give a file away; anyone else keeps their own
    // ownership, which is what the old file had in the usual case.
    if (::fstat(Temporary.Fd(), &Status) == 0
        && (Status.st_uid != Existing.Status.st_uid || Status.st_gid != Existing.Status.st_gid))
        (void)::fchown(Temporary.Fd(), Existing.Status.st_uid, Existing.Status.st_gid);
    if (::fchmod(Temporary.Fd(), Existing.Status.st_mode & 07777) != 0)
        RaiseFileError("Cannot create", FileName, errno);
}

// Flushes, closes and renames the temporary file over Path.
void Commit(TTemporaryFile &Temporary, const QByteArray &Path, const QString &FileName)
{
    if (::fsync(Temporary.Fd()) != 0 || Temporary.Close() != 0)
        RaiseFileError("Cannot create", FileName, errno);
    if (::rename(Temporary.Path().constData(), Path.constData()) != 0)
        RaiseFileError("Cannot create", FileName, errno);
    Temporary.Release();
    // Makes the rename itself durable; a folder that cannot be opened or
    // flushed still has the complete new file in place.
    TFileDescriptor Folder(::open(FolderOf(Path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.IsOpen())
        (void)::fsync(Folder.Get());
}

QString FolderText(const QByteArray &Path)
{
    return QDir::cleanPath(QFileInfo(QFile::decodeName(FolderOf(Path))).absoluteFilePath());
}

QString SecondsText(std::chrono::milliseconds Limit)
{
    return QString::number(double(Limit.count()) / 1000.0);
}

} // namespace

QString ResultHeaderLine1(const QString &Format, const QString &Date, const QString &Time,
    const QString &ProgramFileName, const QString &Version, const QString &Settings)
{
    return FillFormat(Format, {Date, Time, ProgramFileName, Version, Settings});
}

QString ResultHeaderLine2(const QString &Os, const QString &Cpu, const QString &InstructionSet)
{
    return FillFormat(QLatin1String(MachineHeaderFormat), {Os, Cpu, InstructionSet});
}

QString ShortDateText()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString LongTimeText()
{
    return QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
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
    : TResultFileLock(FileName, FollowLinks(QFile::encodeName(FileName), FileName))
{
}

// Whoever holds the lock removes the lock file before it lets go.  A waiter
// that then gets the lock holds a file no longer in the folder; it finds
// that the name now leads elsewhere (or nowhere) and tries again, so at any
// moment only the holder of the file under the name counts.
TResultFileLock::TResultFileLock(const QString &FileName, const QByteArray &TargetPath)
    : LockPath(HiddenPrefixOf(TargetPath) + ".lock")
{
    using Clock = std::chrono::steady_clock;
    const auto Start = Clock::now();
    const auto NoticeAt = Start + std::min<std::chrono::milliseconds>(std::chrono::seconds(1),
                                      ResultFileLockWaitLimit / 2);
    bool Noticed = false;
    const auto EndNotice = [&] {
        if (Noticed && LockWaitNotice)
            LockWaitNotice(QString());
    };
    const QString Folder = FolderText(TargetPath);
    for (;;) {
        TFileDescriptor Lock(::open(LockPath.constData(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
        // another user's lock file in a shared folder; flock needs no write access
        int Reason = errno;
        if (!Lock.IsOpen() && Reason == EACCES)
            Lock.Reset(::open(LockPath.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        if (!Lock.IsOpen()) {
            EndNotice();
            RaiseFileError("Cannot create", FileName, Reason);
        }
        for (;;) {
            if (::flock(Lock.Get(), LOCK_EX | LOCK_NB) == 0)
                break;
            Reason = errno;
            if (Reason == EINTR)
                continue;
            if (Reason != EWOULDBLOCK) {
                EndNotice();
                RaiseFileError("Cannot lock", FileName, Reason);
            }
            const auto Now = Clock::now();
            if (Now - Start >= ResultFileLockWaitLimit) {
                EndNotice();
                throw TarveskError(QStringLiteral("Cannot lock file \"%1\". Another run in folder "
                                                  "\"%2\" has held it for %3 s")
                                       .arg(FileName, Folder, SecondsText(ResultFileLockWaitLimit))
                                       .toStdString());
            }
            if (!Noticed && Now >= NoticeAt) {
                Noticed = true;
                if (LockWaitNotice)
                    LockWaitNotice(QStringLiteral("Waiting up to %1 s for another run that is "
                                                  "writing \"%2\" in folder \"%3\"")
                                       .arg(SecondsText(ResultFileLockWaitLimit), FileName, Folder));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat Held, Named;
        if (::fstat(Lock.Get(), &Held) == 0 && ::stat(LockPath.constData(), &Named) == 0
            && Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino) {
            Fd = Lock.Release();
            break;
        }
    }
    EndNotice();
}

TResultFileLock::~TResultFileLock()
{
    if (Fd < 0)
        return;
    (void)::unlink(LockPath.constData());
    ::close(Fd);
}

void AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines)
{
    const QByteArray Path = FollowLinks(QFile::encodeName(FileName), FileName);
    // What is wrong with the file itself is the clearer message, before the
    // folder's refusal to hold a lock file.
    (void)ProbeExistingFile(Path, FileName, "Cannot open");
    const TResultFileLock Lock(FileName, Path);
    RemoveLeftoverTemporaryFiles(Path);

    TFileDescriptor Old;
    const TExistingFile Existing = OpenExistingFile(Path, FileName, "Cannot open", Old);
    TTemporaryFile Temporary(Path, Existing.Exists ? 0600 : 0666);
    if (!Temporary.IsOpen())
        RaiseFileError("Cannot create", FileName, errno);
    GiveOldIdentity(Temporary, Existing, FileName);

    QByteArray Addition;
    if (Existing.Exists) {
        const int Last = CopyAll(Old.Get(), Temporary.Fd(), FileName);
        Old.Close();
        if (Last == '\r')
            Addition += '\n';
        else if (Last != -1 && Last != '\n')
            Addition += "\r\n";
    }
    for (const QString &Line : BlockLines) {
        Addition += Line.toUtf8();
        Addition += "\r\n";
    }
    if (!WriteAll(Temporary.Fd(), Addition))
        RaiseFileError("Cannot create", FileName, errno);
    Commit(Temporary, Path, FileName);
}

void CheckResultFileWritable(const QString &FileName)
{
    const QByteArray Path = FollowLinks(QFile::encodeName(FileName), FileName);
    (void)ProbeExistingFile(Path, FileName, "Cannot open");
    const TTemporaryFile Probe(Path, 0600);
    if (!Probe.IsOpen())
        RaiseFileError("Cannot create", FileName, errno);
}

QStringList DeleteResultFiles(const QStringList &FileNames)
{
    QStringList Failures;
    for (const QString &FileName : FileNames) {
        const QByteArray Name = QFile::encodeName(FileName);
        struct stat Status;
        if (::lstat(Name.constData(), &Status) != 0)
            continue;
        try {
            // The lock of the file that appends reach, which for a link is
            // its target's; the deletion removes the name itself.
            const QByteArray Path = FollowLinks(Name, FileName);
            const TResultFileLock Lock(FileName, Path);
            if (::unlink(Name.constData()) != 0 && errno != ENOENT)
                RaiseFileError("Cannot delete", FileName, errno);
            RemoveLeftoverTemporaryFiles(Path);
        } catch (const TarveskError &Error) {
            Failures.append(QString::fromUtf8(Error.what()));
        }
    }
    return Failures;
}

void SaveFileReplacing(const QString &FileName, const QByteArray &Bytes)
{
    const QByteArray Path = FollowLinks(QFile::encodeName(FileName), FileName);
    const TExistingFile Existing = ProbeExistingFile(Path, FileName, "Cannot create");
    TTemporaryFile Temporary(Path, Existing.Exists ? 0600 : 0666);
    if (!Temporary.IsOpen())
        RaiseFileError("Cannot create", FileName, errno);
    GiveOldIdentity(Temporary, Existing, FileName);
    if (!WriteAll(Temporary.Fd(), Bytes))
        RaiseFileError("Cannot create", FileName, errno);
    Commit(Temporary, Path, FileName);
}
