#include "ResultFile.h"

#include "Error.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <cstdio>
#include <string>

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

void AppendResultFileBlock(const QString &FileName, const QStringList &BlockLines)
{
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
    }, ResultFileLockWait());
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
