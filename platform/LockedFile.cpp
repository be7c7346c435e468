// A 32-bit build needs the 64-bit file interfaces: without them fstat fails
// with EOVERFLOW on file systems whose inode numbers do not fit 32 bits.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "LockedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>
#include <thread>
#include <vector>

namespace {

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

[[noreturn]] void RaiseFileError(const char *What, const std::string &Path, int Code)
{
    throw TarveskError(std::string(What) + " file \"" + Path + "\". "
        + std::generic_category().message(Code));
}

std::string FolderOf(const std::string &Path)
{
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string(".")
        : Slash == 0                  ? std::string("/")
                                      : Path.substr(0, Slash);
}

// The folder part with its slash, empty for a bare name.
std::string FolderPrefixOf(const std::string &Path)
{
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}

// The hidden files beside a file carry its name, shortened so that the
// suffixes still fit a file name; lock file and temporary files share the
// shortening, so one lock covers every temporary file that matches.
std::string HiddenPrefixOf(const std::string &Path)
{
    const std::string Folder = FolderPrefixOf(Path);
    return Folder + '.' + Path.substr(Folder.size(), 100);
}

// A link in a folder everyone may write to and only owners may delete from
// (a sticky folder such as /tmp) is followed only when it belongs to the
// caller or to the folder's owner, as the kernel's protected_symlinks rule
// has it: any other user could have planted it to lead a writer anywhere.
void RefusePlantedLink(const std::string &Link, const struct stat &Status, const std::string &Given)
{
    struct stat Folder;
    if (::stat(FolderOf(Link).c_str(), &Folder) != 0)
        return;
    const bool Shared = (Folder.st_mode & S_ISVTX) && (Folder.st_mode & S_IWOTH);
    if (Shared && Status.st_uid != ::geteuid() && Status.st_uid != Folder.st_uid)
        throw TarveskError("Cannot open file \"" + Given + "\". It is a link of another user in a folder "
            "that everyone may write to");
}

// Follows symbolic links in the last part of Path, so that the target is
// replaced and the link stays.  A link that leads nowhere yields the path
// its target would have, which the append then creates.
std::string FollowLinks(std::string Path)
{
    const std::string Given = Path;
    for (int Hop = 0; Hop < 40; ++Hop) {
        struct stat Status;
        if (::lstat(Path.c_str(), &Status) != 0 || !S_ISLNK(Status.st_mode))
            return Path;
        RefusePlantedLink(Path, Status, Given);
        std::string Target(std::size_t(Status.st_size > 0 ? Status.st_size : 4096) + 1, '\0');
        const ssize_t Length = ::readlink(Path.c_str(), Target.data(), Target.size());
        if (Length < 0)
            RaiseFileError("Cannot open", Given, errno);
        Target.resize(std::size_t(Length));
        Path = !Target.empty() && Target[0] == '/' ? Target : FolderPrefixOf(Path) + Target;
    }
    RaiseFileError("Cannot open", Given, ELOOP);
}

struct TExistingFile {
    bool Exists = false;
    struct stat Status {};
};

// Opened for reading and writing although only read: a file the user has
// made read-only is one the program cannot write, even though its folder
// would let a rename replace it.
TExistingFile OpenExistingFile(const std::string &Path, const std::string &Given, const char *What,
    TFileDescriptor &File)
{
    TExistingFile Existing;
    File.Reset(::open(Path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!File.IsOpen()) {
        if (errno == ENOENT)
            return Existing;
        RaiseFileError(What, Given, errno);
    }
    if (::fstat(File.Get(), &Existing.Status) != 0)
        RaiseFileError(What, Given, errno);
    if (!S_ISREG(Existing.Status.st_mode))
        throw TarveskError(std::string(What) + " file \"" + Given + "\". Not a regular file");
    if (Existing.Status.st_nlink > 1)
        throw TarveskError(std::string(What) + " file \"" + Given + "\". It has "
            + std::to_string(static_cast<unsigned long long>(Existing.Status.st_nlink))
            + " hard links, which replacing it would split; give it a name of its own");
    Existing.Exists = true;
    return Existing;
}

TExistingFile ProbeExistingFile(const std::string &Path, const std::string &Given, const char *What)
{
    TFileDescriptor File;
    return OpenExistingFile(Path, Given, What, File);
}

bool WriteAll(int Fd, const char *Next, std::size_t Left)
{
    while (Left > 0) {
        const ssize_t Count = ::write(Fd, Next, Left);
        if (Count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Next += Count;
        Left -= std::size_t(Count);
    }
    return true;
}

bool WriteAll(int Fd, const std::string &Bytes)
{
    return WriteAll(Fd, Bytes.data(), Bytes.size());
}

// Copies From to To in pieces of one size whatever the file's, and returns
// the last byte copied, -1 for an empty file.  Raises naming Given.
int CopyAll(int From, int To, const std::string &Given, const TOldBytesSeen &Seen)
{
    constexpr std::size_t PieceSize = 1 << 20;
    const std::unique_ptr<char[]> Piece(new char[PieceSize]);
    int Last = -1;
    for (;;) {
        const ssize_t Count = ::read(From, Piece.get(), PieceSize);
        if (Count == 0)
            return Last;
        if (Count < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError("Cannot read", Given, errno);
        }
        if (!WriteAll(To, Piece.get(), std::size_t(Count)))
            RaiseFileError("Cannot create", Given, errno);
        if (Seen)
            Seen(Piece.get(), std::size_t(Count));
        Last = static_cast<unsigned char>(Piece[std::size_t(Count) - 1]);
    }
}

// Lower-case letters and digits, as the leftover search expects them.
std::string Base36(unsigned long Value)
{
    std::string Digits;
    do {
        Digits.insert(Digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[Value % 36]);
        Value /= 36;
    } while (Value != 0);
    return Digits;
}

// The temporary file lives beside the file it replaces so that the rename
// stays within one file system; its name begins with a dot and carries that
// file's name, so a leftover after a crash is recognisable.
class TTemporaryFile {
public:
    TTemporaryFile(const std::string &Path, mode_t Mode)
    {
        const std::string Prefix = HiddenPrefixOf(Path) + ".tmp";
        // drawn afresh from the system each time: a forked writer must not
        // repeat its parent's names
        std::random_device Random;
        for (int Attempt = 0; Attempt < 100; ++Attempt) {
            Name = Prefix + Base36(std::uint32_t(Random()));
            File.Reset(::open(Name.c_str(),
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
        if (!Name.empty())
            ::unlink(Name.c_str());
    }
    TTemporaryFile(const TTemporaryFile &) = delete;
    TTemporaryFile &operator=(const TTemporaryFile &) = delete;

    bool IsOpen() const { return File.IsOpen(); }
    int Fd() const { return File.Get(); }
    int Close() { return File.Close(); }
    const std::string &Path() const { return Name; }
    // After the rename the name belongs to the replaced file.
    void Release() { Name.clear(); }

private:
    std::string Name;
    TFileDescriptor File;
};

bool IsRandomPart(const std::string &Name, std::size_t From)
{
    return std::all_of(Name.begin() + std::ptrdiff_t(From), Name.end(),
        [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z'); });
}

// Only called under the file's lock: every writer makes its temporary file
// while it holds that lock, so any temporary file of this name found now
// belongs to a writer that is gone.  Folders that cannot be listed (write
// but no read permission) keep their leftovers.
void RemoveLeftoverTemporaryFiles(const std::string &Path)
{
    const std::string Prefix = HiddenPrefixOf(Path).substr(FolderPrefixOf(Path).size()) + ".tmp";
    DIR *Listing = ::opendir(FolderOf(Path).c_str());
    if (Listing == nullptr)
        return;
    std::vector<std::string> Leftovers;
    while (const dirent *Entry = ::readdir(Listing)) {
        const std::string Name(Entry->d_name);
        if (Name.compare(0, Prefix.size(), Prefix) != 0 || Name.size() == Prefix.size()
            || Name.size() > Prefix.size() + 13)
            continue;
        if (IsRandomPart(Name, Prefix.size()))
            Leftovers.push_back(Name);
    }
    ::closedir(Listing);
    for (const std::string &Name : Leftovers)
        (void)::unlink((FolderPrefixOf(Path) + Name).c_str());
}

// A new file is created with 0666 so that the umask and any default ACL of
// the folder apply as for any other new file; a replacement starts private
// and then takes the old file's owner and permissions.
void GiveOldIdentity(const TTemporaryFile &Temporary, const TExistingFile &Existing,
    const std::string &Given)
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
        RaiseFileError("Cannot create", Given, errno);
}

// Flushes, closes and renames the temporary file over Path.
void Commit(TTemporaryFile &Temporary, const std::string &Path, const std::string &Given)
{
    if (::fsync(Temporary.Fd()) != 0 || Temporary.Close() != 0)
        RaiseFileError("Cannot create", Given, errno);
    if (::rename(Temporary.Path().c_str(), Path.c_str()) != 0)
        RaiseFileError("Cannot create", Given, errno);
    Temporary.Release();
    // Makes the rename itself durable; a folder that cannot be opened or
    // flushed still has the complete new file in place.
    TFileDescriptor Folder(::open(FolderOf(Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (Folder.IsOpen())
        (void)::fsync(Folder.Get());
}

// "." and empty parts dropped, ".." taken back against the part before it;
// a ".." with nothing before it stays, even at the root.
std::string CleanPath(const std::string &Path)
{
    std::vector<std::string> Parts;
    for (std::size_t Start = 0; Start <= Path.size();) {
        std::size_t End = Path.find('/', Start);
        if (End == std::string::npos)
            End = Path.size();
        const std::string Part = Path.substr(Start, End - Start);
        if (Part == ".." && !Parts.empty() && Parts.back() != "..")
            Parts.pop_back();
        else if (!Part.empty() && Part != ".")
            Parts.push_back(Part);
        Start = End + 1;
    }
    const bool Absolute = !Path.empty() && Path.front() == '/';
    std::string Result = Absolute ? "/" : "";
    for (std::size_t I = 0; I < Parts.size(); ++I)
        Result += (I == 0 ? "" : "/") + Parts[I];
    return Result.empty() ? std::string(".") : Result;
}

// The folder as the user would look for it: absolute, without "." and
// "..", links in it left as they are.
std::string FolderText(const std::string &Path)
{
    std::string Folder = FolderOf(Path);
    if (Folder.front() != '/') {
        const std::unique_ptr<char, decltype(&std::free)> Current(::getcwd(nullptr, 0), &std::free);
        if (Current)
            Folder = std::string(Current.get()) + '/' + Folder;
    }
    return CleanPath(Folder);
}

std::string SecondsText(std::chrono::milliseconds Limit)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%g", double(Limit.count()) / 1000.0);
    return Text;
}

} // namespace

TFileLock::TFileLock(const std::string &Path, const TLockWait &Wait)
    : TFileLock(Path, FollowLinks(Path), Wait)
{
}

// Whoever holds the lock removes the lock file before it lets go.  A waiter
// that then gets the lock holds a file no longer in the folder; it finds
// that the name now leads elsewhere (or nowhere) and tries again, so at any
// moment only the holder of the file under the name counts.
TFileLock::TFileLock(const std::string &Path, const std::string &TargetPath, const TLockWait &Wait)
    : LockPath(HiddenPrefixOf(TargetPath) + ".lock")
{
    using Clock = std::chrono::steady_clock;
    const auto Start = Clock::now();
    const auto NoticeAt = Start + std::min<std::chrono::milliseconds>(std::chrono::seconds(1),
                                      Wait.Limit / 2);
    bool Noticed = false;
    const auto EndNotice = [&] {
        if (Noticed && Wait.Notice)
            Wait.Notice(std::string());
    };
    const std::string Folder = FolderText(TargetPath);
    for (;;) {
        TFileDescriptor Lock(::open(LockPath.c_str(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
        // another user's lock file in a shared folder; flock needs no write access
        int Reason = errno;
        if (!Lock.IsOpen() && Reason == EACCES)
            Lock.Reset(::open(LockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!Lock.IsOpen()) {
            EndNotice();
            RaiseFileError("Cannot create", Path, Reason);
        }
        for (;;) {
            if (::flock(Lock.Get(), LOCK_EX | LOCK_NB) == 0)
                break;
            Reason = errno;
            if (Reason == EINTR)
                continue;
            if (Reason != EWOULDBLOCK) {
                EndNotice();
                RaiseFileError("Cannot lock", Path, Reason);
            }
            const auto Now = Clock::now();
            if (Now - Start >= Wait.Limit) {
                EndNotice();
                throw TarveskError("Cannot lock file \"" + Path + "\". Another run in folder \""
                    + Folder + "\" has held it for " + SecondsText(Wait.Limit) + " s");
            }
            if (!Noticed && Now >= NoticeAt) {
                Noticed = true;
                if (Wait.Notice)
                    Wait.Notice("Waiting up to " + SecondsText(Wait.Limit)
                        + " s for another run that is writing \"" + Path + "\" in folder \""
                        + Folder + "\"");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat Held, Named;
        if (::fstat(Lock.Get(), &Held) == 0 && ::stat(LockPath.c_str(), &Named) == 0
            && Held.st_dev == Named.st_dev && Held.st_ino == Named.st_ino) {
            Fd = Lock.Release();
            break;
        }
    }
    EndNotice();
}

TFileLock::~TFileLock()
{
    if (Fd < 0)
        return;
    (void)::unlink(LockPath.c_str());
    ::close(Fd);
}

void AppendToLockedFile(const std::string &Path, const TAppendedBytes &Addition,
    const TLockWait &Wait, const TOldBytesSeen &Seen)
{
    const std::string Target = FollowLinks(Path);
    // What is wrong with the file itself is the clearer message, before the
    // folder's refusal to hold a lock file.
    (void)ProbeExistingFile(Target, Path, "Cannot open");
    const TFileLock Lock(Path, Target, Wait);
    RemoveLeftoverTemporaryFiles(Target);

    TFileDescriptor Old;
    const TExistingFile Existing = OpenExistingFile(Target, Path, "Cannot open", Old);
    TTemporaryFile Temporary(Target, Existing.Exists ? 0600 : 0666);
    if (!Temporary.IsOpen())
        RaiseFileError("Cannot create", Path, errno);
    GiveOldIdentity(Temporary, Existing, Path);

    int Last = -1;
    if (Existing.Exists) {
        Last = CopyAll(Old.Get(), Temporary.Fd(), Path, Seen);
        Old.Close();
    }
    if (!WriteAll(Temporary.Fd(), Addition(Last)))
        RaiseFileError("Cannot create", Path, errno);
    Commit(Temporary, Target, Path);
}

void CheckFileAppendable(const std::string &Path)
{
    const std::string Target = FollowLinks(Path);
    (void)ProbeExistingFile(Target, Path, "Cannot open");
    const TTemporaryFile Probe(Target, 0600);
    if (!Probe.IsOpen())
        RaiseFileError("Cannot create", Path, errno);
    // The lock file as the append will open it: a folder, a link or another
    // user's file that cannot be opened would otherwise fail the block
    // only at the end of the run.
    const std::string LockPath = HiddenPrefixOf(Target) + ".lock";
    struct stat Status;
    if (::lstat(LockPath.c_str(), &Status) != 0)
        return;
    if (S_ISLNK(Status.st_mode))
        RaiseFileError("Cannot create", Path, ELOOP);
    if (S_ISDIR(Status.st_mode))
        RaiseFileError("Cannot create", Path, EISDIR);
    TFileDescriptor Lock(::open(LockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    const int Reason = errno;
    if (!Lock.IsOpen() && Reason == EACCES)
        Lock.Reset(::open(LockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!Lock.IsOpen())
        RaiseFileError("Cannot create", Path, Reason);
}

void DeleteLockedFile(const std::string &Path, const TLockWait &Wait)
{
    struct stat Status;
    if (::lstat(Path.c_str(), &Status) != 0)
        return;
    // The lock of the file that appends reach, which for a link is its
    // target's; the deletion removes the name itself.
    const std::string Target = FollowLinks(Path);
    const TFileLock Lock(Path, Target, Wait);
    if (::unlink(Path.c_str()) != 0 && errno != ENOENT)
        RaiseFileError("Cannot delete", Path, errno);
    RemoveLeftoverTemporaryFiles(Target);
}

namespace {

// A whole-file replacement up to its last step: the file's target after
// its links, what is there, and a temporary file beside it with the old
// file's identity, which Finish fills and commits or leaves to be removed.
template <typename TFinish>
void Replacing(const std::string &Path, TFinish Finish)
{
    const std::string Target = FollowLinks(Path);
    const TExistingFile Existing = ProbeExistingFile(Target, Path, "Cannot create");
    TTemporaryFile Temporary(Target, Existing.Exists ? 0600 : 0666);
    if (!Temporary.IsOpen())
        RaiseFileError("Cannot create", Path, errno);
    GiveOldIdentity(Temporary, Existing, Path);
    Finish(Temporary, Target);
}

} // namespace

void CheckFileReplaceable(const std::string &Path)
{
    Replacing(Path, [](TTemporaryFile &, const std::string &) {});
}

void ReplaceFileContent(const std::string &Path, const std::string &Bytes)
{
    Replacing(Path, [&](TTemporaryFile &Temporary, const std::string &Target) {
        if (!WriteAll(Temporary.Fd(), Bytes))
            RaiseFileError("Cannot create", Path, errno);
        Commit(Temporary, Target, Path);
    });
}
