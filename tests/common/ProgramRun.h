#pragma once
// One run of a program of the project, as a user starts it from a shell
// without a display: its exit code (-1 when it crashed or outran the time
// given) and both outputs.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct TProgramRun {
    int ExitCode = -1;
    QByteArray Output, Errors;
};

inline TProgramRun RunProgram(const QString &Program, const QString &Folder, const QStringList &Arguments,
                              int TimeoutMs)
{
    QProcess Process;
    Process.setWorkingDirectory(Folder);
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Process.setProcessEnvironment(Environment);
    Process.start(Program, Arguments);
    TProgramRun Result;
    if (!Process.waitForFinished(TimeoutMs))
        return Result;
    Result.ExitCode = Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1;
    Result.Output = Process.readAllStandardOutput();
    Result.Errors = Process.readAllStandardError();
    return Result;
}

// The non-empty lines of an output.
inline QStringList OutputLines(const QByteArray &Output)
{
    return QString::fromUtf8(Output).split(u'\n', Qt::SkipEmptyParts);
}
