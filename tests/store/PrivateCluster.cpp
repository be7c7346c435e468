/*
 * Runs a throwaway PostgreSQL server for as long as one object lives. The constructor finds the
 * programs, creates a cluster in a temporary folder and starts it on a free local port; the
 * destructor stops it. Every external program goes through Run, whose empty result means success,
 * and Failure carries the first reason that ended the setup. Databases can be created only once
 * the server has started.
 */
#include "PrivateCluster.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString ServerUser = QStringLiteral("nobody");
// The role initdb creates as superuser, and the one createdb and the URL log in with.
const QString DatabaseUser = QStringLiteral("tarvesk");

// The newest installed server whose programs are all there.
QString FindServerPrograms()
{
    QDir Root(QStringLiteral("/usr/lib/postgresql"));
    QStringList Versions = Root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator Numeric;
    // Compares digit runs as numbers, so 16 sorts before 9; plain text order would put 9 first.
    Numeric.setNumericMode(true);
    std::sort(Versions.begin(), Versions.end(), [&](const QString &A, const QString &B) { return Numeric.compare(A, B) > 0; });
    for (const QString &Version : Versions) {
        const QString Bin = Root.filePath(Version + QStringLiteral("/bin"));
        if (QFileInfo(Bin + QStringLiteral("/initdb")).isExecutable()
            && QFileInfo(Bin + QStringLiteral("/pg_ctl")).isExecutable()
            && QFileInfo(Bin + QStringLiteral("/postgres")).isExecutable()
            && QFileInfo(Bin + QStringLiteral("/createdb")).isExecutable())
            return Bin;
    }
    return QString();
}

int FreePort()
{
    // Port 0 lets the system pick. The socket closes on return, so the port is known to be free
    // only at that moment; 0 reports failure.
    QTcpServer Server;
    if (!Server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return Server.serverPort();
}

bool IsRoot()
{
    return geteuid() == 0;
}

// initdb refuses to run as root; the server's files belong to nobody.
bool GiveToServerUser(const QString &Path)
{
    // Without root the caller runs the server itself and already owns the files.
    if (!IsRoot())
        return true;
    const passwd *User = getpwnam(ServerUser.toLatin1().constData());
    return User && chown(QFile::encodeName(Path).constData(), User->pw_uid, User->pw_gid) == 0;
}

} // namespace

// Each early return leaves Started false and a reason in Failure. Absent is set only when the
// programs are missing, which keeps that case apart from a setup that went wrong.
TPrivateCluster::TPrivateCluster(TSettings Settings)
{
    Bin = FindServerPrograms();
    if (Bin.isEmpty()) {
        Absent = QStringLiteral("the PostgreSQL server programs (initdb, pg_ctl, postgres) are not "
                                "installed under /usr/lib/postgresql/*/bin (Debian: postgresql)");
        Failure = Absent;
        return;
    }
    Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvesk-pg-XXXXXX"));
    if (!Folder->isValid() || !GiveToServerUser(Folder->path())) {
        Failure = QStringLiteral("no temporary folder for the cluster");
        return;
    }
    // Hexadecimal digits need no quoting in the file or the environment.
    Password = QString::number(QRandomGenerator::system()->generate64(), 16)
        + QString::number(QRandomGenerator::system()->generate64(), 16);
    const QString PasswordFile = Folder->filePath(QStringLiteral("password"));
    {
        // The inner block closes the file, so the password is on disk before initdb reads it.
        QFile File(PasswordFile);
        if (!File.open(QIODevice::WriteOnly) || File.write(Password.toLatin1()) < 0) {
            Failure = QStringLiteral("cannot write %1").arg(PasswordFile);
            return;
        }
        File.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Only the owner may read the file now, so under root it must belong to the account that runs
    // initdb.
    GiveToServerUser(PasswordFile);
    const QString Data = Folder->filePath(QStringLiteral("data"));
    // Password login applies to local and network connections alike, and --no-locale keeps the
    // sort order independent of the machine's language settings.
    Failure = Run(Bin + QStringLiteral("/initdb"),
        {QStringLiteral("-D"), Data, QStringLiteral("-U"), DatabaseUser, QStringLiteral("--pwfile=") + PasswordFile,
            QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
            QStringLiteral("--no-locale"), QStringLiteral("--no-instructions")},
        true);
    // Removed before the result is looked at, so it goes after a failed initdb as well.
    QFile::remove(PasswordFile);
    if (!Failure.isEmpty())
        return;

    // The server programs read their options through a shell: the folder
    // goes in quoted.
    QString Options = QStringLiteral("-c listen_addresses=127.0.0.1 -c unix_socket_directories='%1'").arg(Folder->path());
    // Gives up crash safety for speed; a test that depends on data surviving a crash needs
    // Durable.
    if (!Settings.Durable)
        Options += QStringLiteral(" -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
    // Each attempt overwrites Failure, so success clears it and five failures leave the last
    // reason.
    for (int Attempt = 0; Attempt < 5; ++Attempt) {
        ServerPort = FreePort();
        // another program may take the port between our look and the
        // server's bind: then try another one
        Failure = Run(Bin + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), Data, QStringLiteral("-l"), Folder->filePath(QStringLiteral("server.log")),
                QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
                Options + QStringLiteral(" -c port=%1").arg(ServerPort), QStringLiteral("start")},
            true);
        if (Failure.isEmpty()) {
            Started = true;
            break;
        }
    }
    if (!Started) {
        QFile Log(Folder->filePath(QStringLiteral("server.log")));
        // The server's own reason is in its log, so the last 2000 bytes are added to pg_ctl's
        // message.
        if (Log.open(QIODevice::ReadOnly))
            Failure += QLatin1Char('\n') + QString::fromLocal8Bit(Log.readAll().right(2000));
        return;
    }
    // libpq of this process finds it there, as a user's would
    qputenv("PGPASSWORD", Password.toLatin1());
}

TPrivateCluster::~TPrivateCluster()
{
    // Fast mode disconnects open sessions instead of waiting for them. Waiting for the stop
    // matters because the folder is removed with the members, after this body.
    if (Started)
        Run(Bin + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), Folder->filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
            true);
}

QString TPrivateCluster::Run(const QString &Program, const QStringList &Arguments, bool AsServerUser) const
{
    QProcess Process;
    // The server account may have no access to the caller's directory, but the cluster folder
    // belongs to it.
    Process.setWorkingDirectory(Folder->path());
    Process.setProcessEnvironment(Environment());
    // The double dash ends runuser's own options, so those that follow reach Program.
    if (AsServerUser && IsRoot())
        Process.start(QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), ServerUser, QStringLiteral("--"), Program} + Arguments);
    else
        Process.start(Program, Arguments);
    // Three minutes outlast pg_ctl's 60 second wait, so its own message normally comes first. A
    // program that could not be started ends here too.
    if (!Process.waitForFinished(180000)) {
        Process.kill();
        Process.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(QFileInfo(Program).fileName());
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (Process.exitStatus() != QProcess::NormalExit || Process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2%3")
            .arg(QFileInfo(Program).fileName(), QString::fromLocal8Bit(Process.readAllStandardError()),
                QString::fromLocal8Bit(Process.readAllStandardOutput()));
    return QString();
}

QString TPrivateCluster::CreateDatabase(const QString &Name) const
{
    // Hands on the reason the server is not running.
    if (!Started)
        return Failure;
    // A plain client needs no change of account; it logs in with the password Run puts in its
    // environment.
    return Run(Bin + QStringLiteral("/createdb"),
        {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(ServerPort),
            QStringLiteral("-U"), DatabaseUser, Name},
        false);
}

QString TPrivateCluster::Url(const QString &Database) const
{
    // Carries no password: libpq takes it from PGPASSWORD, which the constructor sets for this
    // process.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(DatabaseUser, QString::number(ServerPort), Database);
}

QProcessEnvironment TPrivateCluster::Environment() const
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // Replaces a PGPASSWORD inherited from the caller, which would not fit this cluster.
    if (!Password.isEmpty())
        Environment.insert(QStringLiteral("PGPASSWORD"), Password);
    return Environment;
}
