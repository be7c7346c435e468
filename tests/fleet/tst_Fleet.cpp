// The lab's playbook (fleet/benchmark.yml), run by Ansible on three hosts
// of this machine (local connections, each a folder and a machine name of
// its own) into a private PostgreSQL store set up as fleet/store.sql says
// and logged into as the lab's role through a password file: one run per
// host, stored once and fetched once; a rerun adds one run per host and
// installs nothing; a host with a bad --load fails alone with the tool's
// message.  Besides, the host side's lock and the arguments it refuses.
#include "PrivateCluster.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace {

// SOURCE_DIR is a string literal set by the build and joined to the path at compile time, so both
// scripts are found whatever folder the test is started in.
const QString Playbook = QStringLiteral(SOURCE_DIR "/fleet/benchmark.yml");
const QString HostSide = QStringLiteral(SOURCE_DIR "/fleet/lab_host.py");
// The order matters: Inventory gives its extra setting to the last host, and
// aBadLoadFailsItsHostAlone expects lab3 to fail and the other two to succeed.
const QStringList Hosts{QStringLiteral("lab1"), QStringLiteral("lab2"), QStringLiteral("lab3")};
// one short benchmark per run
const QString Arguments = QStringLiteral("-B --filter ^Tarvesk_WEV_PAS_a$");

// Code is the exit code of a process that ended normally and -1 for one that crashed or was
// killed, so a check against a definite code also catches a crash.
struct TRun {
    int Code = -1;
    QString Out, Err;
};

// Runs a program to its end and collects both output streams apart. Input is written whole and the
// write channel closed behind it, so a child that reads standard input to its end, as psql does
// for the passwords, finishes instead of waiting for more.
TRun Run(const QString &Program, const QStringList &Arguments, const QProcessEnvironment &Environment,
    const QString &Folder = QString(), const QByteArray &Input = QByteArray())
{
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    if (!Folder.isEmpty())
        Process.setWorkingDirectory(Folder);
    Process.start(Program, Arguments);
    Process.write(Input);
    Process.closeWriteChannel();
    // Five minutes at most, then the process is killed and its -1 fails the caller's check instead
    // of the test hanging. The second wait lets the killed process end before its status is read;
    // for one that has already finished it returns at once.
    if (!Process.waitForFinished(300000))
        Process.kill();
    Process.waitForFinished();
    return {Process.exitStatus() == QProcess::NormalExit ? Process.exitCode() : -1,
        QString::fromUtf8(Process.readAllStandardOutput()), QString::fromUtf8(Process.readAllStandardError())};
}

// A file that cannot be opened reads as empty, with no error of its own. CheckRecords relies on
// this: a missing JSON file becomes an empty object, whose machine name then differs from the
// host's.
QByteArray ReadAll(const QString &FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Replaces what the file held before. The write is only tried after a successful open, and a short
// count is a failure too.
bool Write(const QString &FileName, const QByteArray &Bytes)
{
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

// A host's folder of the record on the controller: the files by kind.
struct TRecord {
    // Bare file names, sorted by name; a caller puts the folder in front to open one.
    QStringList ResultFiles, Jsons, Logs;
    QStringList BlockDates;   // the header dates of every block of every result file
};

// Lists what the controller holds for one host. The rerun test takes one before its playbook run,
// to know which files were there already. A folder that does not exist gives empty lists.
TRecord RecordOf(const QString &Folder)
{
    TRecord Record;
    const QDir Dir(Folder);
    for (const QString &Name : Dir.entryList({QStringLiteral("Tarvesk_*.txt")}, QDir::Files, QDir::Name)) {
        Record.ResultFiles.append(Name);
        // The multiline option lets ^ match at the start of each line; without it only a header at
        // the very top of the file would count, and a file with two runs would give one date. From
        // "[X] Running" the capture is X, the date text as the store keeps it in date_text.
        static const QRegularExpression Header(QStringLiteral("^\\[([^\\]]+)\\] Running"),
            QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch &Match : Header.globalMatch(QString::fromUtf8(ReadAll(Dir.filePath(Name)))))
            Record.BlockDates.append(Match.captured(1));
    }
    Record.Jsons = Dir.entryList({QStringLiteral("run-*.json")}, QDir::Files, QDir::Name);
    Record.Logs = Dir.entryList({QStringLiteral("run-*.log")}, QDir::Files, QDir::Name);
    return Record;
}

// What Ansible printed for one task, up to the next.
QString TaskOutput(const QString &Out, const QString &Task)
{
    // The closing bracket makes the name match to its end, so a task whose name merely begins the
    // same is not taken for it.
    const qsizetype Begin = Out.indexOf(QStringLiteral("TASK [") + Task + QLatin1Char(']'));
    if (Begin < 0)
        return QString();
    // One past Begin, or the search would find this task's own heading again. With no later task
    // the length is -1, which takes all the rest of the output.
    const qsizetype End = Out.indexOf(QStringLiteral("TASK ["), Begin + 1);
    return Out.mid(Begin, End < 0 ? -1 : End - Begin);
}

// When a run's log says it began and ended.
std::pair<QDateTime, QDateTime> SpanOf(const QString &LogFile)
{
    // A log without its "# started" line gives an invalid QDateTime, and CheckRecords fails on
    // that rather than leaving the run out of the overlap check.
    const QString Log = QString::fromUtf8(ReadAll(LogFile));
    static const QRegularExpression Started(QStringLiteral("^# started (\\S+),"), QRegularExpression::MultilineOption);
    static const QRegularExpression Ended(QStringLiteral("^# ended (\\S+) "), QRegularExpression::MultilineOption);
    return {QDateTime::fromString(Started.match(Log).captured(1), Qt::ISODateWithMs),
        QDateTime::fromString(Ended.match(Log).captured(1), Qt::ISODateWithMs)};
}

} // namespace

// The tests build on each other in the order declared, which is the order Qt Test runs them in:
// the first one makes the schema, and the later ones expect 3, 6 and then 8 runs in the same
// store. A test that stores runs shifts the counts of those after it, and one started alone finds
// no schema.
class TFleetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aStoreWithoutItsSchemaStopsBeforeAnyRun();
    void firstRunStoresOneRunPerHost();
    void rerunAddsOneRunPerHostAndNothingTwice();
    void aBadLoadFailsItsHostAlone();
    void busyHostIsWaitedForThenGivenUp();
    void argumentsThePlaybookCannotRun_data();
    void argumentsThePlaybookCannotRun();

private:
    QString Inventory(const QString &ThirdHostExtra = QString()) const;
    TRun RunPlaybook(const QString &Inventory) const;
    QString Sql(const QString &Query) const;
    std::map<QString, int> RunsPerMachine() const;
    void CheckRecords(int RunsPerHost, const QStringList &HostsThatRan) const;

    std::unique_ptr<TPrivateCluster> Cluster;
    QTemporaryDir Folder;
    // Store is the lab role's URL without a password; libpq looks that up in the file named by
    // PGPASSFILE in Controller.
    QString Psql, Store;
    QProcessEnvironment Controller;   // the playbook's: the password file only
};

// A QSKIP here skips the whole test class. Missing programs skip; a cluster that could be made but
// reports an error fails, so a real fault does not pass for a missing package.
void TFleetTest::initTestCase()
{
    QVERIFY(Folder.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("ansible-playbook")).isEmpty())
        QSKIP("ansible-playbook is not installed (Debian: ansible-core; scripts/setup.sh installs it)");
    Psql = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (Psql.isEmpty())
        QSKIP("psql is not installed (Debian: postgresql-client)");
    Cluster = std::make_unique<TPrivateCluster>();
    if (!Cluster->Missing().isEmpty())
        QSKIP(qPrintable(Cluster->Missing()));
    QVERIFY2(Cluster->Error().isEmpty(), qPrintable(Cluster->Error()));

    // The store and its roles as a team makes them, and the passwords given
    // on psql's standard input, never on a command line.
    const QStringList Connect{QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
        QString::number(Cluster->Port()), QStringLiteral("-U"), QStringLiteral("tarvesk"), QStringLiteral("-d"),
        QStringLiteral("postgres"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-q")};
    // ON_ERROR_STOP makes psql stop with a nonzero code at the first failing statement. Without it
    // a script with errors would still end with 0 and the check of Made.Code would see nothing.
    TRun Made = Run(Psql, Connect + QStringList{QStringLiteral("-f"), QStringLiteral(SOURCE_DIR "/fleet/store.sql")},
        Cluster->Environment());
    QVERIFY2(Made.Code == 0, qPrintable(Made.Err));
    QByteArray Passwords, PasswordFile;
    for (const char *Role : {"tarvesk_owner", "tarvesk_lab"}) {
        // Id128 gives 32 hex digits without braces or hyphens, so the password needs no escaping,
        // neither between the SQL quotes nor between the colons of the password file.
        const QByteArray Password = QUuid::createUuid().toByteArray(QUuid::Id128);
        Passwords += QByteArray("ALTER ROLE ") + Role + " PASSWORD '" + Password + "';\n";
        PasswordFile += "127.0.0.1:" + QByteArray::number(Cluster->Port()) + ":tarvesk:" + Role + ":" + Password + "\n";
    }
    // Without -f or -c psql reads its statements from standard input, until Run closes it.
    Made = Run(Psql, Connect, Cluster->Environment(), QString(), Passwords);
    QVERIFY2(Made.Code == 0, qPrintable(Made.Err));
    const QString PgPass = Folder.filePath(QStringLiteral("pgpass"));
    QVERIFY(Write(PgPass, PasswordFile));
    // libpq ignores a password file that group or others may access, and the logins would then
    // fail for want of a password.
    QVERIFY(QFile::setPermissions(PgPass, QFile::ReadOwner | QFile::WriteOwner));

    Controller = QProcessEnvironment::systemEnvironment();
    // libpq prefers PGPASSWORD to the password file, so one set in the developer's shell would be
    // used instead of the role's own.
    Controller.remove(QStringLiteral("PGPASSWORD"));
    Controller.insert(QStringLiteral("PGPASSFILE"), PgPass);
    // Ansible's home, temporary and async folders all go below the test's folder: nothing is left
    // in the user's own, and nothing found there changes the result.
    const QString Ansible = Folder.filePath(QStringLiteral("ansible"));
    Controller.insert(QStringLiteral("ANSIBLE_HOME"), Ansible);
    Controller.insert(QStringLiteral("ANSIBLE_LOCAL_TEMP"), Ansible + QStringLiteral("/tmp"));
    Controller.insert(QStringLiteral("ANSIBLE_REMOTE_TEMP"), Ansible + QStringLiteral("/remote"));
    Controller.insert(QStringLiteral("ANSIBLE_ASYNC_DIR"), Ansible + QStringLiteral("/async"));
    // The tests search the output for plain text such as "lab1 : ok=", which colour codes in
    // between would break.
    Controller.insert(QStringLiteral("ANSIBLE_NOCOLOR"), QStringLiteral("1"));
    Controller.insert(QStringLiteral("ANSIBLE_PYTHON_INTERPRETER"), QStringLiteral("auto_silent"));
    Controller.insert(QStringLiteral("ANSIBLE_RETRY_FILES_ENABLED"), QStringLiteral("0"));

    Store = QStringLiteral("postgresql://tarvesk_lab@127.0.0.1:%1/tarvesk").arg(Cluster->Port());
}

void TFleetTest::aStoreWithoutItsSchemaStopsBeforeAnyRun()
{
    // the lab's role cannot make the schema: the playbook says so before a
    // host has run anything
    const TRun Lab = RunPlaybook(Inventory());
    QVERIFY(Lab.Code != 0);
    // Both parts are needed: the server's refusal, and the command that tells the user how to make
    // the schema.
    QVERIFY2(Lab.Out.contains(QStringLiteral("permission denied")) && Lab.Out.contains(QStringLiteral("tarvesk-results migrate")),
        qPrintable(Lab.Out));
    // Each host's tarvesk_home lies below this folder, so its absence shows that no host was set
    // up.
    QVERIFY(!QFile::exists(Folder.filePath(QStringLiteral("hosts"))));

    // the owner makes it, as the README says; the lab's role then only adds runs
    const QString Owner = QStringLiteral("postgresql://tarvesk_owner@127.0.0.1:%1/tarvesk").arg(Cluster->Port());
    // The password file holds a line for the owner as well, so the same environment serves this
    // login. The tests after this one need the schema made here.
    const TRun Made = Run(QStringLiteral(BUILD_DIR "/results/tarvesk-results"), {QStringLiteral("migrate"), QStringLiteral("--db"), Owner},
        Controller);
    QVERIFY2(Made.Code == 0, qPrintable(Made.Err));
}

// Writes the inventory anew on each call, so the bad load of one test does not stay for the next.
// ThirdHostExtra follows the home path directly and must begin with a blank, as "
// tarvesk_load=..." does; without it the text would become part of the path.
QString TFleetTest::Inventory(const QString &ThirdHostExtra) const
{
    QString Text;
    for (const QString &Host : Hosts)
        Text += QStringLiteral("%1 ansible_connection=local tarvesk_home=%2%3\n")
                    .arg(Host, Folder.filePath(QStringLiteral("hosts/") + Host),
                        Host == Hosts.back() ? ThirdHostExtra : QString());
    Text += QStringLiteral("[all:vars]\ntarvesk_args=%1\n").arg(Arguments);
    const QString File = Folder.filePath(QStringLiteral("inventory.ini"));
    return Write(File, Text.toUtf8()) ? File : QString();
}

// Variables given with -e override those set in the inventory or the playbook. The working folder
// is the test's own, where CheckRecords looks for fleet-results.
TRun TFleetTest::RunPlaybook(const QString &InventoryFile) const
{
    // the lab's lock of its own: a run of the tool elsewhere on this
    // machine neither waits for the test nor makes it wait
    return Run(QStringLiteral("ansible-playbook"),
        {QStringLiteral("-i"), InventoryFile, Playbook, QStringLiteral("-e"), QStringLiteral("store=") + Store,
            QStringLiteral("-e"), QStringLiteral("tarvesk_build=" BUILD_DIR), QStringLiteral("-e"),
            QStringLiteral("tarvesk_lock=") + Folder.filePath(QStringLiteral("lab.lock")), QStringLiteral("-e"),
            QStringLiteral("tarvesk_poll=1")},
        Controller, Folder.path());
}

// Logs in as tarvesk, the role that ran store.sql, not as the lab's. The options give bare rows,
// one a line, with a tab between columns, which is what the callers split and compare. A failed
// query prints its error as a warning, and the caller's comparison then shows the difference.
QString TFleetTest::Sql(const QString &Query) const
{
    const TRun Answer = Run(Psql,
        {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(Cluster->Port()),
            QStringLiteral("-U"), QStringLiteral("tarvesk"), QStringLiteral("-d"), QStringLiteral("tarvesk"),
            QStringLiteral("-At"), QStringLiteral("-F"), QStringLiteral("\t"), QStringLiteral("-c"), Query},
        Cluster->Environment());
    if (Answer.Code != 0)
        qWarning("%s", qPrintable(Answer.Err));
    return Answer.Out.trimmed();
}

std::map<QString, int> TFleetTest::RunsPerMachine() const
{
    // A row "lab1, tab, 2" becomes Runs["lab1"] = 2. The inner join leaves out machines without
    // runs, while a run stored under an unexpected name adds a key, and the comparison with the
    // expected map fails.
    std::map<QString, int> Runs;
    const QString Rows =
        Sql(QStringLiteral("SELECT m.name, COUNT(*) FROM runs r JOIN machines m ON m.id = r.machine_id GROUP BY m.name"));
    for (const QString &Row : Rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        Runs[Row.section(QLatin1Char('\t'), 0, 0)] = Row.section(QLatin1Char('\t'), 1).toInt();
    return Runs;
}

// Digits shortens the hex text: 16 for the build as the tool records it, all 64 for a candidate's
// code. A file that cannot be read gives the digest of no bytes rather than an error.
QString Sha256Of(const QString &FileName, int Digits = 64)
{
    return QString::fromLatin1(QCryptographicHash::hash(ReadAll(FileName), QCryptographicHash::Sha256).toHex().left(Digits));
}

// Each host's folder of the record holds its result file with one block per
// run, and each run's JSON (naming the host as the machine) and log; the
// store holds every block of those files once under the host's name, and
// nothing else, each with where it comes from: the tool's version and the
// build installed on the host, this machine's fingerprint, kernel,
// microcode and threads as the JSON gives them, and the code of the
// candidate that ran, as the build extracted it.  On one machine the
// hosts' runs never overlapped.
void TFleetTest::CheckRecords(int RunsPerHost, const QStringList &HostsThatRan) const
{
    // A host that did not run this time has one run fewer, as it took part in every earlier round.
    // CheckRecords(3, lab1 and lab2) therefore expects 3, 3 and 2, the 8 runs that the caller
    // counts.
    std::map<QString, int> Expected;
    for (const QString &Host : Hosts)
        Expected[Host] = RunsPerHost - (HostsThatRan.contains(Host) ? 0 : 1);
    QCOMPARE(RunsPerMachine(), Expected);

    QStringList Dates, Provenance;
    QList<std::pair<QDateTime, QDateTime>> Spans;
    for (const QString &Host : Hosts) {
        const int Runs = RunsPerHost - (HostsThatRan.contains(Host) ? 0 : 1);
        const QString Record = Folder.filePath(QStringLiteral("fleet-results/") + Host);
        const TRecord Files = RecordOf(Record);
        // One result file however many runs: each run adds a block to it, while JSONs and logs are
        // one file a run.
        QCOMPARE(Files.ResultFiles.size(), 1);
        QCOMPARE(Files.BlockDates.size(), Runs);
        QCOMPARE(Files.Jsons.size(), Runs);
        // A failed run leaves a log but neither block nor JSON. In the third round lab3 has 2
        // blocks, 2 JSONs and 3 logs, so both branches come to RunsPerHost.
        QCOMPARE(Files.Logs.size(), HostsThatRan.contains(Host) ? RunsPerHost : Runs + 1);
        // Taken from the copy installed on the host, not from the build folder, so it proves which
        // program made the run.
        const QString Build = Sha256Of(Folder.filePath(QStringLiteral("hosts/%1/tool/TarveskBV").arg(Host)), 16);
        for (const QString &Json : Files.Jsons) {
            const QJsonObject Context =
                QJsonDocument::fromJson(ReadAll(Record + QLatin1Char('/') + Json)).object().value(QLatin1String("context")).toObject();
            const QJsonObject Machine = Context.value(QLatin1String("tarvesk_machine")).toObject();
            QCOMPARE(Machine.value(QLatin1String("name")).toString(), Host);
            QCOMPARE(Context.value(QLatin1String("tarvesk_build")).toString(), Build);
            // The order here must stay that of the columns in the provenance query below, and the
            // tab that of Sql's separator, since whole lines are compared.
            QStringList Facts{Context.value(QLatin1String("tarvesk_version")).toString(), Build};
            for (const char *Fact : {"fingerprint", "kernel", "microcode", "smt"})
                Facts.append(Machine.value(QLatin1String(Fact)).toString());
            Provenance.append(Facts.join(QLatin1Char('\t')));
        }
        Dates += Files.BlockDates;
        // The logs of failed runs count too: a run that ended in an error must not have overlapped
        // another either.
        for (const QString &Log : Files.Logs)
            Spans.append(SpanOf(Record + QLatin1Char('/') + Log));
    }
    // The query sets no order, so both lists are sorted first. Compared with repeats kept, they
    // differ when a block is missing from the store, is there twice or belongs to no file.
    QStringList Stored = Sql(QStringLiteral("SELECT date_text FROM runs")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    Stored.sort();
    Dates.sort();
    QCOMPARE(Stored, Dates);
    // As many different digests as blocks: no two runs share one, even if their date texts were
    // equal.
    QCOMPARE(Sql(QStringLiteral("SELECT COUNT(DISTINCT digest) FROM runs")).toInt(), Dates.size());

    // A run without a provenance row drops out of this join, and the lists then differ in length.
    QStringList StoredProvenance = Sql(QStringLiteral(
        "SELECT p.tool_version, p.tool_build, r.fingerprint, p.kernel, p.microcode, p.smt FROM runs r "
        "JOIN run_provenance p ON p.run_id = r.id")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    StoredProvenance.sort();
    Provenance.sort();
    QCOMPARE(StoredProvenance, Provenance);
    // The comparison above would also hold if the JSON and the store both lacked the version; this
    // one needs it to be there.
    QVERIFY(Provenance.front().startsWith(QStringLiteral("1.3.1.")));
    // Over all runs exactly one line must remain: a run of another candidate, or of the same one
    // with other code, would add a second.
    QCOMPARE(Sql(QStringLiteral("SELECT DISTINCT m.candidate, m.code_sha256 FROM run_provenance p "
                                "JOIN code_set_members m ON m.set_id = p.code_set_id")),
        QStringLiteral("Tarvesk_WEV_PAS_a\t") + Sha256Of(QStringLiteral(BUILD_DIR "/candidates/code/Tarvesk_WEV_PAS.bin")));

    // Sorted by start, comparing neighbours is enough: if each run starts no earlier than the one
    // before it ended, no two runs overlap. The list holds the runs of all rounds so far, not only
    // the latest.
    std::sort(Spans.begin(), Spans.end());
    for (qsizetype Index = 0; Index < Spans.size(); ++Index) {
        QVERIFY(Spans[Index].first.isValid() && Spans[Index].second >= Spans[Index].first);
        if (Index > 0)
            QVERIFY2(Spans[Index].first >= Spans[Index - 1].second, "two runs of the lab overlapped on one machine");
    }
}

void TFleetTest::firstRunStoresOneRunPerHost()
{
    const TRun Lab = RunPlaybook(Inventory());
    QVERIFY2(Lab.Code == 0, qPrintable(Lab.Out + Lab.Err));
    // Exactly one per host, which also shows that the attempt without a schema stored nothing.
    QCOMPARE(Sql(QStringLiteral("SELECT COUNT(*) FROM runs")).toInt(), 3);
    CheckRecords(1, Hosts);
    for (const QString &Host : Hosts)
        QVERIFY2(QFile::exists(Folder.filePath(QStringLiteral("hosts/%1/tool/TarveskBV").arg(Host))), qPrintable(Host));
    // the last step's table, one column per run, and the page of the runs
    QVERIFY2(Lab.Out.contains(QRegularExpression(QStringLiteral("\"\\| Tarvesk_WEV_PAS_a( \\| \\d+){3} \\|\""))),
        qPrintable(Lab.Out));
    QVERIFY(ReadAll(Folder.filePath(QStringLiteral("fleet-results/summary.html"))).contains("Tarvesk_WEV_PAS_a"));
}

void TFleetTest::rerunAddsOneRunPerHostAndNothingTwice()
{
    // Must be read before the playbook runs; afterwards the folders also hold the new run's files,
    // which are rightly fetched.
    std::map<QString, TRecord> Before;
    for (const QString &Host : Hosts)
        Before[Host] = RecordOf(Folder.filePath(QStringLiteral("fleet-results/") + Host));
    const TRun Lab = RunPlaybook(Inventory());
    QVERIFY2(Lab.Code == 0, qPrintable(Lab.Out + Lab.Err));
    QCOMPARE(Sql(QStringLiteral("SELECT COUNT(*) FROM runs")).toInt(), 6);
    CheckRecords(2, Hosts);

    // the same build is installed: nothing is copied; what was fetched is
    // not fetched again
    const QString Same = TaskOutput(Lab.Out, QStringLiteral("The same build is installed"));
    const QString Copy = TaskOutput(Lab.Out, QStringLiteral("Copy the controller's build"));
    const QString Fetch = TaskOutput(Lab.Out, QStringLiteral("Fetch what is new of the record"));
    for (const QString &Host : Hosts) {
        QVERIFY2(Same.contains(QStringLiteral("ok: [%1]").arg(Host)), qPrintable(Same));
        QVERIFY2(Copy.contains(QStringLiteral("skipping: [%1]").arg(Host)), qPrintable(Copy));
        // Only JSONs and logs are checked. The result file gains a block with each run, so it
        // differs from the fetched copy and has to be fetched again.
        for (const QString &Name : Before[Host].Jsons + Before[Host].Logs)
            QVERIFY2(Fetch.contains(QStringLiteral("ok: [%1] => (item=%2)").arg(Host, Name)), qPrintable(Fetch));
    }
    QVERIFY2(!Copy.contains(QStringLiteral("changed:")), qPrintable(Copy));
}

void TFleetTest::aBadLoadFailsItsHostAlone()
{
    const QString Bad = Folder.filePath(QStringLiteral("bad.so"));
    // The file exists and can be read, so the refusal must come from its content and not from a
    // missing path.
    QVERIFY(Write(Bad, "not an object\n"));
    const TRun Lab = RunPlaybook(Inventory(QStringLiteral(" tarvesk_load=") + Bad));
    // ansible-playbook ends with 2 when a host failed, even if the others finished.
    QCOMPARE(Lab.Code, 2);
    QVERIFY2(Lab.Out.contains(QRegularExpression(QStringLiteral(
                 "fatal: \\[lab3\\]: FAILED! => [^\\n]*TarveskBV: --load [^\\n]*bad.so[^\\n]*not a 32-bit x86 ELF shared object"))),
        qPrintable(Lab.Out));
    for (const QString &Host : {QStringLiteral("lab1"), QStringLiteral("lab2")})
        QVERIFY2(Lab.Out.contains(QRegularExpression(Host + QStringLiteral(" +: ok=\\d+ +changed=\\d+ +unreachable=0 +failed=0"))),
            qPrintable(Lab.Out));
    QVERIFY(Lab.Out.contains(QRegularExpression(QStringLiteral("lab3 +: ok=\\d+ +changed=\\d+ +unreachable=0 +failed=1"))));
    // Six from the two rounds before and one each from lab1 and lab2.
    QCOMPARE(Sql(QStringLiteral("SELECT COUNT(*) FROM runs")).toInt(), 8);
    // the failed run's log is kept beside the record; it made no block
    CheckRecords(3, {QStringLiteral("lab1"), QStringLiteral("lab2")});
}

void TFleetTest::busyHostIsWaitedForThenGivenUp()
{
    const QString Lock = Folder.filePath(QStringLiteral("busy.lock"));
    // A flock belongs to the open file, not to its name, so the script's own open of the same path
    // meets this lock and has to wait. It is held until after the script has given up.
    const int Held = ::open(QFile::encodeName(Lock).constData(), O_RDWR | O_CREAT, 0644);
    QVERIFY(Held >= 0);
    QVERIFY(::flock(Held, LOCK_EX) == 0);
    // The script reads the holder from the lock file's content and quotes it, so the message
    // checked below must repeat this text word for word.
    const QByteArray Holder = "the run of lab9, pid 1, since 2027-01-01T00:00:00+00:00";
    QVERIFY(::write(Held, Holder.constData(), size_t(Holder.size())) == Holder.size());
    const TRun Busy = Run(HostSide,
        {QStringLiteral("--lock"), Lock, QStringLiteral("--wait"), QStringLiteral("2"), QStringLiteral("run"),
            QStringLiteral("--tool"), QStringLiteral("/bin/false"), QStringLiteral("--runs"), Folder.filePath(QStringLiteral("busy")),
            QStringLiteral("--machine"), QStringLiteral("lab1"), QStringLiteral("--store"), Store, QStringLiteral("--args"),
            Arguments},
        Controller);
    ::close(Held);
    // A code of its own for a busy host; refused arguments end with 2.
    QCOMPARE(Busy.Code, 75);
    // Standard output has to be one JSON object and nothing else, or the parse gives an empty
    // message. The note about waiting therefore goes to standard error.
    const QJsonObject Said = QJsonDocument::fromJson(Busy.Out.toUtf8()).object();
    QCOMPARE(Said.value(QLatin1String("message")).toString(),
        QStringLiteral("the host stayed busy for 2 s: %1 holds %2").arg(QString::fromLatin1(Holder), Lock));
    QVERIFY(Busy.Err.contains(QStringLiteral("waiting for ") + Lock));
    // nothing ran
    QVERIFY(QDir(Folder.filePath(QStringLiteral("busy"))).isEmpty());
}

// Each Reason is only a part of the expected message. The rows cover the switch in another letter
// case and with a slash, options joined to their value by = or given apart, arguments that start
// no unattended run, and text that cannot be split into arguments.
void TFleetTest::argumentsThePlaybookCannotRun_data()
{
    QTest::addColumn<QString>("Arguments");
    QTest::addColumn<QString>("Reason");
    QTest::newRow("-C deletes the record") << "-C -B" << "must not hold -C";
    QTest::newRow("-c in any letter case") << "/c -V" << "must not hold -C";
    QTest::newRow("the playbook's machine name") << "-B --machine=x" << "must leave --machine to the playbook";
    QTest::newRow("the playbook's store") << "-V --store s.db" << "must leave --store to the playbook";
    QTest::newRow("the playbook's JSON") << "-B --json x.json" << "must leave --json to the playbook";
    QTest::newRow("the window") << "--filter PAS" << "runs nothing unattended";
    QTest::newRow("an open quote") << "-B --filter 'PAS" << "is no command line";
}

void TFleetTest::argumentsThePlaybookCannotRun()
{
    // This local Arguments hides the constant of the same name above, so the script gets the row's
    // text.
    QFETCH(QString, Arguments);
    QFETCH(QString, Reason);
    // All rows share this folder and none may create it: the refusal has to come before anything
    // is written. For the same reason the plain system environment will do, without the password
    // file.
    const QString Runs = Folder.filePath(QStringLiteral("refused"));
    const TRun Refused = Run(HostSide,
        {QStringLiteral("--lock"), Folder.filePath(QStringLiteral("refused.lock")), QStringLiteral("run"),
            QStringLiteral("--tool"), QStringLiteral("/bin/false"), QStringLiteral("--runs"), Runs, QStringLiteral("--machine"),
            QStringLiteral("lab1"), QStringLiteral("--store"), QStringLiteral("postgresql://u@h/d"), QStringLiteral("--args"),
            Arguments},
        QProcessEnvironment::systemEnvironment());
    QCOMPARE(Refused.Code, 2);
    QVERIFY2(QJsonDocument::fromJson(Refused.Out.toUtf8()).object().value(QLatin1String("message")).toString().contains(Reason),
        qPrintable(Refused.Out));
    QVERIFY(!QFile::exists(Runs));
}

// Makes a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TFleetTest)
#include "tst_Fleet.moc"
