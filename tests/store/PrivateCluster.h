#pragma once
// A PostgreSQL cluster of its own for a test or a benchmark: made with
// initdb in a temporary folder as an unprivileged user (nobody, when the
// caller is root), listening on 127.0.0.1 at a free port only, with a
// password that is handed to libpq in PGPASSWORD, and stopped and removed
// when the object goes.
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TPrivateCluster {
public:
    struct TSettings {
        bool Durable = false;   // fsync as a server does; off for tests
    };

    explicit TPrivateCluster(TSettings Settings);
    TPrivateCluster() : TPrivateCluster(TSettings{}) {}
    ~TPrivateCluster();
    TPrivateCluster(const TPrivateCluster &) = delete;
    TPrivateCluster &operator=(const TPrivateCluster &) = delete;

    // Empty when the cluster runs; else why not.  Missing() is set only
    // when the PostgreSQL server programs are not installed at all.
    QString Error() const { return Failure; }
    QString Missing() const { return Absent; }

    // A new empty database of the cluster; empty on success.
    QString CreateDatabase(const QString &Name) const;
    QString Url(const QString &Database) const;
    int Port() const { return ServerPort; }
    // The environment for a program that connects: PGPASSWORD set.
    QProcessEnvironment Environment() const;

private:
    QString Run(const QString &Program, const QStringList &Arguments, bool AsServerUser) const;

    QString Bin, Failure, Absent, Password;
    std::unique_ptr<QTemporaryDir> Folder;
    int ServerPort = 0;
    bool Started = false;
};
