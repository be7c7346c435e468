#pragma once
// Writing result files: the appending of a whole block (header lines,
// report lines, empty line, ResultFormat.h) to a result file, under its
// lock, and the deletion and whole-file replacement that go with it.
#include "Fallible.h"
#include "LockedFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// The current date in the user's short date format and the current time in
// the user's long time format; each reads the clock once.
QString ShortDateText();
QString LongTimeText();

// Appends BlockLines to the file FileName (a path, relative to the current
// folder unless absolute), each line ended by CR LF and encoded as UTF-8.
// What the file held is kept byte for byte; a last line without a line
// break is ended by CR LF first so that it stays a line of its own.  The old
// bytes are copied in bounded pieces, so a file of any size appends.
//
// The file is replaced atomically (a temporary file in the same folder,
// flushed to disk, renamed over the old file; the old file's permissions
// are kept), under the result file's lock (TResultFileLock), so that two
// programs appending at once lose neither block and a crash never leaves a
// truncated file.  Temporary files that killed writers left beside the file
// are removed under the same lock.
//
// A symbolic link is followed to its target, which is replaced in its own
// folder and keeps the link (a dangling link's target is created).  A file
// with several hard links is refused: a replacement would split them.
//
// Raises TarveskError naming the file and the system's reason when the file
// cannot be read or written, e.g. Cannot create file "X". Permission denied;
// the file is then left exactly as it was and no temporary file remains.
//
// Answers where the block went, counted as a reader of the file counts
// (ResultData.h): the number of header lines before it, plus one, and the
// line its header begins on.
struct TBlockPosition {
    int Index = 0;
    int Line = 0;
    friend bool operator==(const TBlockPosition &, const TBlockPosition &) = default;
};
TBlockPosition AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines);

// Raises the error AppendResultFileBlock would raise for a folder or a file
// it cannot write, without writing anything: a long run checks this before
// it starts rather than failing at its end.
void CheckResultFileWritable(const QString &FileName);

// Deletes each named file that exists, under its lock, so that an append
// running at that moment cannot bring the old file back.  A file that
// cannot be deleted stays; the result lists one message per such file.
QStringList DeleteResultFiles(const QStringList &FileNames);

// Replaces the content of FileName with Bytes the way a result file is
// replaced (temporary file, flush, rename; links followed; the old file's
// permissions kept), so that a failed write leaves the old file whole.
// Raises TarveskError: Cannot create file "X". <the system's reason>.
void SaveFileReplacing(const QString &FileName, const QByteArray &Bytes);

// A file that a whole-file replacement (the JSON of a run) must never hit:
// a result file, a loaded object.  What names it in the refusal.
struct TKeptFile {
    QString FileName;
    QString What;     // "the validation result file", "a loaded object"
};
// Whether FileName may be replaced; the failure says why not: it is not a
// regular file (after its links), it is one of Kept (the same file by its
// identity, or by the path it will have), or it is the lock or a temporary
// file beside one of them.
TFallible<void> CheckReplacementAllowed(const QString &FileName, const QList<TKeptFile> &Kept);

// The exclusive lock of one result file, held by every append and deletion
// (a TFileLock beside the file's link target).  Waits at most
// ResultFileLockWaitLimit for another holder; tells LockWaitNotice when the
// wait lasts.  Raises TarveskError when the lock file cannot be created, the
// file system has no locks, or the wait runs out (naming the folder).
class TResultFileLock {
public:
    explicit TResultFileLock(const QString &FileName);

private:
    TFileLock Lock;
};

// How long an append or a deletion waits for another run's lock.
extern std::chrono::milliseconds ResultFileLockWaitLimit;

// Told when a wait for another run's lock lasts: with the notice text when
// the wait becomes noticeable, with an empty text when it is over.  The
// default writes the notice as one line on standard error.
extern std::function<void(const QString &Notice)> LockWaitNotice;
void NoticeOnStandardError(const QString &Notice);
