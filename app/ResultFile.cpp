#include "ResultFile.h"

#include "Error.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <system_error>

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

// The lock serialises whole read-append-write cycles.  It has to sit on
// something that outlives the rename, so it is the folder, not the file;
// flock on the folder's descriptor leaves no file behind.  Where the folder
// cannot be opened or the file system has no such locks, the cycle runs
// unlocked and the following steps report what is really wrong.
TFileDescriptor LockFolder(const QByteArray &Folder)
{
    TFileDescriptor Lock(::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!Lock.IsOpen())
        return Lock;
    int Result;
    do
        Result = ::flock(Lock.Get(), LOCK_EX);
    while (Result != 0 && errno == EINTR);
    if (Result != 0)
        Lock.Close();
    return Lock;
}

struct TExistingFile {
    bool Exists = false;
    QByteArray Bytes;
    struct stat Status {};
};

// Opened for reading and writing although only read: a file the user has
// made read-only is one the program cannot write, even though its folder
// would let a rename replace it.
TExistingFile ReadExistingFile(const QByteArray &Path, const QString &FileName)
{
    TExistingFile Existing;
    TFileDescriptor File(::open(Path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.IsOpen()) {
        if (errno == ENOENT)
            return Existing;
        RaiseFileError("Cannot open", FileName, errno);
    }
    if (::fstat(File.Get(), &Existing.Status) != 0)
        RaiseFileError("Cannot open", FileName, errno);
    if (!S_ISREG(Existing.Status.st_mode))
        throw TarveskError(QStringLiteral("Cannot open file \"%1\". Not a regular file")
                               .arg(FileName)
                               .toStdString());
    Existing.Exists = true;
    Existing.Bytes.reserve(qsizetype(Existing.Status.st_size));
    char Buffer[65536];
    for (;;) {
        const ssize_t Count = ::read(File.Get(), Buffer, sizeof Buffer);
        if (Count == 0)
            break;
        if (Count < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError("Cannot read", FileName, errno);
        }
        Existing.Bytes.append(Buffer, qsizetype(Count));
    }
    return Existing;
}

bool WriteAll(int Fd, const QByteArray &Bytes)
{
    const char *Next = Bytes.constData();
    qsizetype Left = Bytes.size();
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

// The temporary file lives beside the result file so that the rename stays
// within one file system; its name begins with a dot and carries the result
// file's name, so a leftover after a crash is recognisable.
class TTemporaryFile {
public:
    TTemporaryFile(const QByteArray &Path, mode_t Mode)
    {
        const qsizetype Slash = Path.lastIndexOf('/');
        const QByteArray Prefix = Path.left(Slash + 1) + '.' + Path.mid(Slash + 1).left(100)
            + ".tmp";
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
    // After the rename the name belongs to the result file.
    void Release() { Name.clear(); }

private:
    QByteArray Name;
    TFileDescriptor File;
};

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

void AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines)
{
    const QByteArray Path = QFile::encodeName(FileName);
    const qsizetype Slash = Path.lastIndexOf('/');
    const QByteArray Folder = Slash < 0 ? QByteArray(".") : Slash == 0 ? QByteArray("/")
                                                                        : Path.left(Slash);

    TFileDescriptor Lock = LockFolder(Folder);
    const TExistingFile Existing = ReadExistingFile(Path, FileName);

    QByteArray Content = Existing.Bytes;
    if (Content.endsWith('\r'))
        Content += '\n';
    else if (!Content.isEmpty() && !Content.endsWith('\n'))
        Content += "\r\n";
    for (const QString &Line : BlockLines) {
        Content += Line.toUtf8();
        Content += "\r\n";
    }

    // A new file is created with 0666 so that the umask and any default ACL
    // of the folder apply as for any other new file; a replacement starts
    // private and then takes the old file's owner and permissions.
    TTemporaryFile Temporary(Path, Existing.Exists ? 0600 : 0666);
    if (!Temporary.IsOpen())
        RaiseFileError("Cannot create", FileName, errno);
    if (Existing.Exists) {
        struct stat Status;
        // Only root may give a file away; anyone else keeps their own
        // ownership, which is what the old file had in the usual case.
        if (::fstat(Temporary.Fd(), &Status) == 0
            && (Status.st_uid != Existing.Status.st_uid || Status.st_gid != Existing.Status.st_gid))
            (void)::fchown(Temporary.Fd(), Existing.Status.st_uid, Existing.Status.st_gid);
        if (::fchmod(Temporary.Fd(), Existing.Status.st_mode & 07777) != 0)
            RaiseFileError("Cannot create", FileName, errno);
    }
    if (!WriteAll(Temporary.Fd(), Content) || ::fsync(Temporary.Fd()) != 0
        || Temporary.Close() != 0)
        RaiseFileError("Cannot create", FileName, errno);
    if (::rename(Temporary.Path().constData(), Path.constData()) != 0)
        RaiseFileError("Cannot create", FileName, errno);
    Temporary.Release();

    // Makes the rename itself durable; a file system that cannot flush a
    // folder still has the complete new file in place.
    if (Lock.IsOpen())
        (void)::fsync(Lock.Get());
}
