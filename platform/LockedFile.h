#pragma once
// Files that several programs append to at once, and files replaced whole.
//
// A file is never written in place: a temporary file in the same folder is
// filled, flushed to disk and renamed over it, and it takes the old file's
// permissions, so that a crash or a full disk never leaves a truncated file.
// Appends and deletions run under the file's lock (TFileLock), so that two
// programs appending at once lose neither addition; temporary files that
// killed writers left beside the file are removed under the same lock.
//
// A symbolic link is followed to its target, which is replaced in its own
// folder and keeps the link (a dangling link's target is created); in a
// sticky folder that everyone may write to, only a link of the caller's or
// the folder owner's is followed.  A file
// with several hard links is refused: a replacement would split them.
//
// Paths are the system's bytes (UTF-8 file names), relative to the current
// folder unless absolute; every error text names the path as it was given.
// Failures raise TarveskError with the path and the system's reason, e.g.
// Cannot create file "X". Permission denied; the file is then left exactly
// as it was and no temporary file remains.
#include "Error.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

// Told when a wait for another program's lock lasts: with the notice text
// when the wait becomes noticeable, with an empty text when it is over.
using TLockWaitNotice = std::function<void(const std::string &Notice)>;

struct TLockWait {
    std::chrono::milliseconds Limit{30000};
    TLockWaitNotice Notice;
};

// Makes the bytes to append from the last byte the file held (-1 when it
// was empty or new), so that the caller can finish a last line first.
using TAppendedBytes = std::function<std::string(int LastOldByte)>;

// Sees the bytes the file held, piece by piece, as they are copied.
using TOldBytesSeen = std::function<void(const char *Bytes, std::size_t Size)>;

// Appends what Addition makes to the file at Path; what the file held is
// kept byte for byte and copied in bounded pieces, so a file of any size
// appends.  Seen, when given, is shown the old bytes on the way.
void AppendToLockedFile(const std::string &Path, const TAppendedBytes &Addition,
    const TLockWait &Wait, const TOldBytesSeen &Seen = {});

// Raises the error AppendToLockedFile would raise for a folder or a file it
// cannot write, or a lock file it could not open, without writing anything.
void CheckFileAppendable(const std::string &Path);

// Deletes the name Path under its lock, so that an append running at that
// moment cannot bring the old file back.  A name that does not exist is no
// error.
void DeleteLockedFile(const std::string &Path, const TLockWait &Wait);

// Replaces the content of the file at Path with Bytes (temporary file,
// flush, rename; links followed; the old file's permissions kept), so that
// a failed write leaves the old file whole.
void ReplaceFileContent(const std::string &Path, const std::string &Bytes);

// Raises the error ReplaceFileContent would raise for Path before it
// writes a byte (a folder, a file of several hard links, a folder that
// takes no temporary file), going the same way up to its temporary file,
// which it removes again: a probe of the same mechanism as the write.
void CheckFileReplaceable(const std::string &Path);

// The exclusive lock of one file, held by every append and deletion.  It is
// a hidden lock file beside the file (".<name>.lock"), locked with flock and
// removed again on release: it works in folders the user may write but not
// read and outlives the rename of the file.  Waits at most Wait.Limit for
// another holder and tells Wait.Notice when the wait lasts.  Raises
// TarveskError when the lock file cannot be created, the file system has
// no locks, or the wait runs out (naming the folder).
class TFileLock {
public:
    TFileLock(const std::string &Path, const TLockWait &Wait);
    // For a file whose links are already followed to TargetPath; errors
    // still name Path, the name the user knows.
    TFileLock(const std::string &Path, const std::string &TargetPath, const TLockWait &Wait);
    ~TFileLock();
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

private:
    std::string LockPath;
    int Fd = -1;
};
