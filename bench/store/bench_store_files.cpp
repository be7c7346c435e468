// The results store beside what it replaces, on made-up result files of a
// lab (20 machines, one file each, 72 lines per block, 2,000 blocks by
// default), each measured as its own process in interleaved rounds:
//
//   import   tarvesk-results import into a new SQLite store, beside a plain
//            loader (this program as a child: the same files read by the
//            same reader, every row put into the same schema through
//            SQLite's own interface with one prepared statement per table,
//            one transaction per file) and the sqlite3 shell's .import of
//            the same rows as CSV into one table;
//   import-json  the same against the plain loader for the lab's first
//            --json-runs runs (400) as the tool's validation JSON files,
//            one run each, with their provenance: the tool's version and
//            build, the machine's kernel, microcode and SMT, and each
//            candidate's code (a code set per build);
//   reads    every reading command through --db beside the same command
//            over the files: its time and its largest resident set.
//
//   bench_store_files [--blocks N] [--json-runs N] [--rounds R] [--program FILE]
//                     [import] [import-json] [reads]
//
// --program times another build's tarvesk-results (an earlier one, say)
// beside the same yardsticks.
// Prints medians over the rounds and asserts nothing.
#include "Catalogue.h"
#include "GeneratedResults.h"
#include "ResultStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

// Builds a made-up lab in a temporary folder and times other programs on it, each run a process of
// its own. WriteLab makes the text files, the CSV and the counts; WriteJsonLab derives its JSON
// files from those text files, so it needs WriteLab to have run. MeasureImport and MeasureReads
// start the processes through RunProcess, gather one TCosts per kind of process and print medians.
// With --plain-loader as its first argument the same executable is instead the child that
// MeasureImport times, and does nothing but fill a store through TPlainLoader.
extern char **environ;

namespace {

// WriteLab writes one file per machine and shares the wanted blocks out among them, so 2000 blocks
// make 100 runs for each.
constexpr int Machines = 20;

// The tarvesk-results measured: this build's, or --program's.
QString MeasuredProgram = QStringLiteral(PROGRAM_PATH);

// The defaults are also the answer for a process that could not be started: exit code -1 equals no
// expected code of 0, so TCosts counts it as a failure.
struct TProcessCost {
    double Seconds = 0;
    double ResidentMiB = 0;
    int ExitCode = -1;
};

// Runs Program with Arguments, its output thrown away: the wall-clock time
// and the largest resident set the kernel counted for it.
TProcessCost RunProcess(const QString &Program, const QStringList &Arguments)
{
    // Bytes owns the strings that Argv points into, so it has to live until the process is
    // started. The program's path comes first and serves both as the file to run and as the
    // child's argv[0].
    std::vector<QByteArray> Bytes{QFile::encodeName(Program)};
    for (const QString &Argument : Arguments)
        Bytes.push_back(Argument.toLocal8Bit());
    std::vector<char *> Argv;
    for (QByteArray &Argument : Bytes)
        Argv.push_back(Argument.data());
    // The argument list has no length of its own; the null pointer ends it.
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    // Only standard output goes to /dev/null. Standard error is inherited, so a child's complaint
    // still reaches the terminal.
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    TProcessCost Cost;
    QElapsedTimer Timer;
    Timer.start();
    pid_t Child = 0;
    // posix_spawn does not search PATH, so Program has to be a path; the callers pass
    // applicationFilePath, what findExecutable returned, or MeasuredProgram. It returns an error
    // number, 0 for success.
    if (posix_spawn(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&Actions);
        return Cost;
    }
    int Status = 0;
    rusage Usage = {};
    // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest resident set among all children waited for so far, and a small process after a big
    // one would show the big one's figure.
    wait4(Child, &Status, 0, &Usage);
    // The clock started before the spawn, so the time includes starting the process and its exit,
    // the same for every program compared.
    Cost.Seconds = Timer.nsecsElapsed() / 1e9;
    posix_spawn_file_actions_destroy(&Actions);
    // Linux counts ru_maxrss in KiB: 51200 becomes 50.0 MiB.
    Cost.ResidentMiB = Usage.ru_maxrss / 1024.0;
    // A child ended by a signal has no exit status and gets -1, which counts as a failure like a
    // refused start.
    Cost.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return Cost;
}

double Median(std::vector<double> Values)
{
    // Values is a copy, so sorting leaves the caller's rounds in their order.
    std::sort(Values.begin(), Values.end());
    // For an even count this is the upper of the two middle values: of four, index 2, the third
    // smallest. No values give 0, which MeasureImport uses to tell that the sqlite3 shell never
    // ran.
    return Values.empty() ? 0 : Values[Values.size() / 2];
}

// The costs of one kind of process over the rounds.
struct TCosts {
    std::vector<double> Seconds, Resident;
    int Failures = 0;

    // A failed run's time and memory enter the medians like the others; Failures is what makes the
    // report add "(FAILED)" to the line.
    void Add(const TProcessCost &Cost, int ExpectedExit = 0)
    {
        Seconds.push_back(Cost.Seconds);
        Resident.push_back(Cost.ResidentMiB);
        Failures += Cost.ExitCode == ExpectedExit ? 0 : 1;
    }
    double Time() const { return Median(Seconds); }
    double Memory() const { return Median(Resident); }
};

// Filled by WriteLab and only read afterwards. Files is in machine order, which decides which runs
// WriteJsonLab takes first.
struct TLab {
    QStringList Files;
    QString Csv;
    // Counted from the files as read back, not from what was asked for, since WriteLab rounds the
    // number of blocks.
    qint64 Blocks = 0, Rows = 0;
};

// The lab's files, and its rows as CSV with a header line, as the sqlite3
// shell's .import takes them.
QString WriteLab(const QString &Folder, int Blocks, TLab &Lab)
{
    // An empty string returned means success, any other is the reason for the failure;
    // WriteJsonLab keeps the same rule.
    Lab.Csv = Folder + QStringLiteral("/rows.csv");
    QFile Csv(Lab.Csv);
    if (!Csv.open(QIODevice::WriteOnly))
        return Csv.errorString();
    Csv.write("machine,date,file,block,position,candidate,alignment,figure\n");
    // Whole runs per machine, at least one: 2050 blocks give 102 runs each and so 2040 blocks, and
    // 5 blocks give one run each and so 20.
    const int Runs = std::max(Blocks / Machines, 1);
    for (int Machine = 1; Machine <= Machines; ++Machine) {
        const QString Name = QStringLiteral("Tarvesk_1.3.1_Benchmark_Lab%1.txt").arg(Machine, 2, 10, QLatin1Char('0'));
        const QString File = Folder + u'/' + Name;
        if (const QString Error = WriteGeneratedFile(File, Machine, 0, Runs); !Error.isEmpty())
            return Error;
        Lab.Files.append(File);
        // The rows for the CSV come from reading the finished file with the reader the plain
        // loader uses too, so the shell is given the same rows as the other two.
        const TReadResult Read = ReadResultFile(File);
        for (const TResultBlock &Block : Read.Blocks) {
            ++Lab.Blocks;
            for (qsizetype Position = 0; Position < Block.Entries.size(); ++Position) {
                const TResultEntry &Entry = Block.Entries[Position];
                // The processor is quoted so that a comma in it does not split the field; the
                // other fields are written bare. Each arg call fills the lowest places still open,
                // so the calls have to stay in the order of the columns: the block index goes to
                // %4, the position to %5.
                Csv.write(QStringLiteral("\"%1\",%2,%3,%4,%5,%6,%7,%8\n")
                              .arg(Block.Processor, Block.Date, Name)
                              .arg(Block.Index)
                              .arg(Position)
                              .arg(Entry.Name, Entry.Alignment)
                              .arg(Entry.Value)
                              .toUtf8());
                ++Lab.Rows;
            }
        }
    }
    return Csv.error() == QFile::NoError ? QString() : Csv.errorString();
}

// The first Runs blocks of the lab's files as validation JSON files of the
// tool, one run each: every line an outcome (one in eleven failed), with
// the provenance a run of the tool gives.  Four builds go round the runs,
// each with code of its own for every candidate.
QString WriteJsonLab(const QString &Folder, const TLab &Lab, int Runs, QStringList &Files, qint64 &Rows)
{
    // Files has to come in empty: its size is the number of runs written so far, and it picks the
    // build, the failing lines and the file name. The runs are taken machine by machine, so with
    // the defaults, 100 runs per machine, 400 JSON files cover the first four machines. A lab with
    // fewer blocks than Runs simply gives fewer files.
    for (const QString &Text : Lab.Files) {
        for (const TResultBlock &Block : ReadResultFile(Text).Blocks) {
            if (Files.size() >= Runs)
                return QString();
            const int Build = int(Files.size() % 4);
            const QString Machine = MachineOf(Block);
            QJsonArray Validations;
            for (qsizetype Position = 0; Position < Block.Entries.size(); ++Position) {
                const TResultEntry &Entry = Block.Entries[Position];
                // In the first file positions 0, 11, 22 and so on to 66 fail, 7 of 72 lines; in
                // the second it is 10, 21, 32, so the failures move up one line with each file.
                const bool Passed = (Position + Files.size()) % 11 != 0;
                // The code digest is taken over the name followed by the build's number, so one
                // name has four digests, and files four apart carry the same code for the same
                // names.
                Validations.append(QJsonObject{
                    {QStringLiteral("name"), Entry.Name},
                    {QStringLiteral("alignment"), Entry.Alignment},
                    {QStringLiteral("passed"), Passed},
                    {QStringLiteral("failed_check"), Passed ? 0 : 7},
                    {QStringLiteral("error"), QString()},
                    {QStringLiteral("tarvesk_code_sha256"),
                     QString::fromLatin1(QCryptographicHash::hash((Entry.Name + QString::number(Build)).toUtf8(),
                                                                  QCryptographicHash::Sha256)
                                             .toHex())}});
            }
            const QJsonObject Context{
                {QStringLiteral("date"), Block.Date},
                {QStringLiteral("tarvesk_processor"), Block.Processor},
                {QStringLiteral("tarvesk_processor_tag"), Block.ProcessorTag},
                {QStringLiteral("tarvesk_os"), Block.Os},
                {QStringLiteral("tarvesk_version"), QStringLiteral("1.3.1.%1").arg(50 + Build)},
                {QStringLiteral("tarvesk_build"), QStringLiteral("%1").arg(Build + 1, 16, 10, QLatin1Char('0'))},
                {QStringLiteral("tarvesk_machine"),
                 QJsonObject{{QStringLiteral("name"), Machine},
                             {QStringLiteral("fingerprint"), QString::number(qHash(Machine), 16)},
                             {QStringLiteral("kernel"), QStringLiteral("6.1.0-18-686-pae")},
                             {QStringLiteral("microcode"), QStringLiteral("0xb000040")},
                             {QStringLiteral("smt"), Build % 2 ? QStringLiteral("off") : QStringLiteral("on")}}}};
            // The number is the count so far plus one, padded to five digits: run-00001.json comes
            // first. The count moves on only after the file was written.
            QFile File(Folder + QStringLiteral("/run-%1.json").arg(Files.size() + 1, 5, 10, QLatin1Char('0')));
            if (!File.open(QIODevice::WriteOnly)
                || File.write(QJsonDocument(QJsonObject{{QStringLiteral("context"), Context},
                                                        {QStringLiteral("validations"), Validations}})
                                  .toJson())
                    < 0)
                return File.errorString();
            Files.append(File.fileName());
            Rows += Block.Entries.size();
        }
    }
    return QString();
}

// ---------------------------------------------------------------------------
// The plain loader: the least an import into the store's schema must do.

class TPlainLoader {
public:
    // The tables must exist already, since a statement cannot be prepared against a missing table;
    // RunPlainLoader has TResultStore make them first. The statements are prepared once here and
    // reused for all files, and an error in preparing one is kept in Failed.
    explicit TPlainLoader(const QString &FileName)
    {
        if (sqlite3_open(QFile::encodeName(FileName).constData(), &Database) != SQLITE_OK)
            return;
        // In this mode SQLite keeps -wal and -shm files beside the database, which is why
        // MeasureImport removes three names and not one.
        Run("PRAGMA journal_mode = WAL");
        FindMachine = Prepare("SELECT id FROM machines WHERE name = ?");
        MakeMachine = Prepare("INSERT INTO machines (name) VALUES (?)");
        FindCandidate = Prepare("SELECT id FROM candidates WHERE name = ? AND placement = ? AND code_sha256 = ?");
        MakeCandidate = Prepare("INSERT INTO candidates (name, placement, code_sha256) VALUES (?, ?, ?)");
        // Twelve parameters for thirteen columns: imported is the literal empty string. Load binds
        // by number, so a change in this column order has to be followed there.
        AddRun = Prepare("INSERT INTO runs (digest, machine_id, kind, figure, date_text, run_time, processor, "
                         "processor_tag, os, file_name, block_index, line, imported) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
        // The samples and outcomes statements give their parameters the same numbers, so Load
        // binds both with the same lines; only number 5 differs, a figure here and a passed flag
        // there.
        AddSample = Prepare("INSERT INTO samples (run_id, position, candidate_id, alignment, figure, error, "
                            "self_reported) VALUES (?, ?, ?, ?, ?, '', ?)");
        AddOutcome = Prepare("INSERT INTO outcomes (run_id, position, candidate_id, alignment, passed, error, "
                             "self_reported) VALUES (?, ?, ?, ?, ?, '', ?)");
        MakeCodeSet = Prepare("INSERT INTO code_sets (digest) VALUES (?)");
        AddMember = Prepare("INSERT INTO code_set_members (set_id, candidate, code_sha256) VALUES (?, ?, ?)");
        AddProvenance = Prepare("INSERT INTO run_provenance (run_id, tool_version, tool_build, kernel, microcode, "
                                "smt, code_set_id) VALUES (?, ?, ?, ?, ?, ?, ?)");
    }

    // The statements go first because sqlite3_close refuses to close a connection that still has
    // some. Finalizing a null pointer does nothing, so a constructor that returned early is
    // covered.
    ~TPlainLoader()
    {
        for (sqlite3_stmt *Statement : {FindMachine, MakeMachine, FindCandidate, MakeCandidate, AddRun, AddSample,
                                        AddOutcome, MakeCodeSet, AddMember, AddProvenance})
            sqlite3_finalize(Statement);
        sqlite3_close(Database);
    }

    // Puts the blocks of one file into one transaction, so the cost of a commit is paid once per
    // file and not once per row. An error does not break off the loop; Failed keeps the latest
    // message and decides the result at the end.
    bool Load(const QList<TResultBlock> &Blocks)
    {
        Run("BEGIN");
        for (const TResultBlock &Block : Blocks) {
            const sqlite3_int64 Machine = IdOf(FindMachine, MakeMachine, MachineOf(Block).toUtf8());
            // A statement that has been stepped must be reset before it takes new bindings, else
            // the bind calls fail. The reset comes before the next use and not after the last one,
            // here and in the other methods.
            sqlite3_reset(AddRun);
            const bool Benchmark = Block.Kind == TBlockKind::Benchmark;
            // The digest is only a running number. It is unique because Runs counts on over all
            // files, and it spares the loader the cost of hashing the block.
            const QByteArray Texts[] = {QByteArray::number(++Runs), Benchmark ? "benchmark" : "validation",
                                        Block.FigureName.toUtf8(),
                                        Block.Date.toUtf8(), Block.Processor.toUtf8(), Block.ProcessorTag.toUtf8(),
                                        Block.Os.toUtf8(), Block.FileName.toUtf8()};
            // The parameter number for each of Texts: Texts[1], the kind, goes to 3 and Texts[4],
            // the processor, to 7. The gaps, 2 and 6, are the machine and the run time, bound as
            // integers below, as are 11 and 12.
            const int Columns[] = {1, 3, 4, 5, 7, 8, 9, 10};
            for (int Index = 0; Index < 8; ++Index)
                sqlite3_bind_text(AddRun, Columns[Index], Texts[Index].constData(), int(Texts[Index].size()),
                                  SQLITE_TRANSIENT);
            sqlite3_bind_int64(AddRun, 2, Machine);
            // A reset keeps the old bindings, so a date that cannot be parsed needs an explicit
            // null; without it the row would get the time of the run before.
            if (const std::optional<QDateTime> Time = ParseRunTime(Block.Date))
                sqlite3_bind_int64(AddRun, 6, Time->toSecsSinceEpoch());
            else
                sqlite3_bind_null(AddRun, 6);
            sqlite3_bind_int(AddRun, 11, Block.Index);
            sqlite3_bind_int(AddRun, 12, Block.Line);
            Step(AddRun);
            // Has to be read right after the run's insert: the inserts for provenance, candidates
            // and samples that follow each change the last row id.
            const sqlite3_int64 RunId = sqlite3_last_insert_rowid(Database);
            if (!Block.Provenance.IsEmpty())
                AddProvenanceOf(RunId, Block.Provenance);
            for (qsizetype Position = 0; Position < Block.Entries.size(); ++Position) {
                const TResultEntry &Entry = Block.Entries[Position];
                const QByteArray Name = Entry.Name.toUtf8(), Sha = Entry.CodeSha256.toUtf8();
                // The key is the same triple the candidates table is searched by. A candidate
                // already met costs no query at all, so after the first blocks an entry is mostly
                // one insert.
                auto Known = Candidates.find({Name, Entry.Placement, Sha});
                if (Known == Candidates.end()) {
                    sqlite3_reset(FindCandidate);
                    // SQLITE_STATIC makes no copy, so the bytes must stay in place until the step
                    // is done; Name and Sha live to the end of the entry, and the next use binds
                    // new ones.
                    sqlite3_bind_text(FindCandidate, 1, Name.constData(), int(Name.size()), SQLITE_STATIC);
                    sqlite3_bind_int(FindCandidate, 2, Entry.Placement);
                    sqlite3_bind_text(FindCandidate, 3, Sha.constData(), int(Sha.size()), SQLITE_STATIC);
                    // 0 stands for not found; the row ids SQLite hands out in a new table begin at
                    // 1.
                    sqlite3_int64 Id = sqlite3_step(FindCandidate) == SQLITE_ROW ? sqlite3_column_int64(FindCandidate, 0) : 0;
                    if (Id == 0) {
                        sqlite3_reset(MakeCandidate);
                        sqlite3_bind_text(MakeCandidate, 1, Name.constData(), int(Name.size()), SQLITE_STATIC);
                        sqlite3_bind_int(MakeCandidate, 2, Entry.Placement);
                        sqlite3_bind_text(MakeCandidate, 3, Sha.constData(), int(Sha.size()), SQLITE_STATIC);
                        Step(MakeCandidate);
                        Id = sqlite3_last_insert_rowid(Database);
                    }
                    Known = Candidates.emplace(std::make_tuple(Name, Entry.Placement, Sha), Id).first;
                }
                const QByteArray Alignment = Entry.Alignment.toUtf8();
                sqlite3_stmt *Add = Benchmark ? AddSample : AddOutcome;
                sqlite3_reset(Add);
                sqlite3_bind_int64(Add, 1, RunId);
                sqlite3_bind_int(Add, 2, int(Position));
                sqlite3_bind_int64(Add, 3, Known->second);
                sqlite3_bind_text(Add, 4, Alignment.constData(), int(Alignment.size()), SQLITE_STATIC);
                // Parameter 5 is the measured figure for a benchmark; for a validation it is 1
                // only for the outcome Passed, and any other outcome becomes 0.
                if (Benchmark)
                    sqlite3_bind_double(Add, 5, Entry.Value);
                else
                    sqlite3_bind_int(Add, 5, Entry.Outcome == TResultEntry::Passed ? 1 : 0);
                // a line of a routine that is none of the built-ins only its worker could report
                sqlite3_bind_int(Add, 6, Entry.SelfReported || !BuiltIn.contains(Entry.Name) ? 1 : 0);
                Step(Add);
            }
        }
        Run("COMMIT");
        return Failed.isEmpty();
    }

    // Empty while everything has worked. It is never cleared, so after one error each later Load
    // returns false too.
    QByteArray Failed;

private:
    sqlite3_stmt *Prepare(const char *Statement)
    {
        sqlite3_stmt *Prepared = nullptr;
        if (sqlite3_prepare_v2(Database, Statement, -1, &Prepared, nullptr) != SQLITE_OK)
            Failed = sqlite3_errmsg(Database);
        return Prepared;
    }
    void Run(const char *Statement)
    {
        if (sqlite3_exec(Database, Statement, nullptr, nullptr, nullptr) != SQLITE_OK)
            Failed = sqlite3_errmsg(Database);
    }
    // For inserts only: they end with SQLITE_DONE. A query that finds a row answers SQLITE_ROW,
    // which would be taken for an error here, so the lookups call sqlite3_step themselves.
    void Step(sqlite3_stmt *Statement)
    {
        if (sqlite3_step(Statement) != SQLITE_DONE)
            Failed = sqlite3_errmsg(Database);
    }
    // The run's provenance row, its code set made the first time it comes.
    void AddProvenanceOf(sqlite3_int64 RunId, const TRunProvenance &Provenance)
    {
        sqlite3_reset(AddProvenance);
        sqlite3_bind_int64(AddProvenance, 1, RunId);
        const QByteArray Texts[] = {Provenance.ToolVersion.toUtf8(), Provenance.ToolBuild.toUtf8(),
                                    Provenance.Kernel.toUtf8(), Provenance.Microcode.toUtf8(), Provenance.Smt.toUtf8()};
        // Parameter 1 is the run and 7 the code set, so the five texts take 2 to 6.
        for (int Index = 0; Index < 5; ++Index)
            sqlite3_bind_text(AddProvenance, Index + 2, Texts[Index].constData(), int(Texts[Index].size()),
                              SQLITE_TRANSIENT);
        if (Provenance.CodeSha256.isEmpty())
            sqlite3_bind_null(AddProvenance, 7);
        else
            sqlite3_bind_int64(AddProvenance, 7, CodeSetOf(Provenance.CodeSha256));
        Step(AddProvenance);
    }

    sqlite3_int64 CodeSetOf(const QMap<QString, QString> &Code)
    {
        // QMap iterates in key order, so equal sets give equal text whatever order they were
        // filled in. Two members a and b with codes 1 and 2 give the lines "a 1" and "b 2".
        QString Key;
        for (auto Member = Code.cbegin(); Member != Code.cend(); ++Member)
            Key += Member.key() + u' ' + Member.value() + u'\n';
        auto Known = CodeSets.find(Key);
        if (Known != CodeSets.end())
            return Known->second;
        // A running number again, 1 for the first set. It stays unique because the set is added to
        // CodeSets below, before another can be made.
        const QByteArray Digest = QByteArray::number(qlonglong(CodeSets.size() + 1));
        sqlite3_reset(MakeCodeSet);
        sqlite3_bind_text(MakeCodeSet, 1, Digest.constData(), int(Digest.size()), SQLITE_STATIC);
        Step(MakeCodeSet);
        // Taken before the members are inserted, since their inserts change the last row id.
        const sqlite3_int64 Id = sqlite3_last_insert_rowid(Database);
        for (auto Member = Code.cbegin(); Member != Code.cend(); ++Member) {
            const QByteArray Name = Member.key().toUtf8(), Sha = Member.value().toUtf8();
            sqlite3_reset(AddMember);
            sqlite3_bind_int64(AddMember, 1, Id);
            sqlite3_bind_text(AddMember, 2, Name.constData(), int(Name.size()), SQLITE_STATIC);
            sqlite3_bind_text(AddMember, 3, Sha.constData(), int(Sha.size()), SQLITE_STATIC);
            Step(AddMember);
        }
        CodeSets.emplace(Key, Id);
        return Id;
    }

    // Looks the name up in the table and inserts it only if it is missing. Unlike candidates,
    // names are not remembered in memory: this runs once per block, not once per line.
    sqlite3_int64 IdOf(sqlite3_stmt *Find, sqlite3_stmt *Make, const QByteArray &Name)
    {
        sqlite3_reset(Find);
        sqlite3_bind_text(Find, 1, Name.constData(), int(Name.size()), SQLITE_STATIC);
        if (sqlite3_step(Find) == SQLITE_ROW)
            return sqlite3_column_int64(Find, 0);
        sqlite3_reset(Make);
        sqlite3_bind_text(Make, 1, Name.constData(), int(Name.size()), SQLITE_STATIC);
        Step(Make);
        return sqlite3_last_insert_rowid(Database);
    }

    sqlite3 *Database = nullptr;
    sqlite3_stmt *FindMachine = nullptr, *MakeMachine = nullptr, *FindCandidate = nullptr,
                 *MakeCandidate = nullptr, *AddRun = nullptr, *AddSample = nullptr, *AddOutcome = nullptr,
                 *MakeCodeSet = nullptr, *AddMember = nullptr, *AddProvenance = nullptr;
    // Kept over all files of the process. It can stand in for the table because candidates are
    // added to the store here and by nobody else during the load.
    std::map<std::tuple<QByteArray, int, QByteArray>, sqlite3_int64> Candidates;
    std::map<QString, sqlite3_int64> CodeSets;   // by their members
    // Collected once, so that the check for each line in Load is a hash lookup and not a walk
    // through the catalogue. A name outside it is stored with self_reported 1.
    const QSet<QString> BuiltIn = [] {
        QSet<QString> Names;
        for (const TCatalogueEntry &Entry : Catalogue)
            Names.insert(QLatin1String(Entry.Name));
        return Names;
    }();
    qint64 Runs = 0;
};

// The child: the store's schema made by the store, then the files loaded.
int RunPlainLoader(const QString &Store, const QStringList &Files)
{
    {
        // The block ends the life of Schema before TPlainLoader opens the same file, so the two
        // are not there at the same time.
        TStoreLocation Location;
        Location.FileName = Store;
        TResultStore Schema(Location);
        if (!Schema.IsOpen()) {
            std::fprintf(stderr, "plain loader: %s\n", qPrintable(Schema.Error()));
            return 1;
        }
    }
    TPlainLoader Loader(Store);
    for (const QString &File : Files) {
        // The first file that fails ends the child with 1, which the parent sees as a failed run.
        if (!Loader.Load(ReadResultFile(File).Blocks)) {
            std::fprintf(stderr, "plain loader: %s\n", Loader.Failed.constData());
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------

// Files import, of Rows rows in all, beside the plain loader, and beside
// the sqlite3 shell's .import of Csv unless it is empty.
void MeasureImport(const QString &Folder, const QStringList &Files, qint64 Rows, const QString &Csv, int Rounds)
{
    // Empty either because no CSV was given or because there is no sqlite3 on PATH; in both cases
    // the shell is left out of the rounds.
    const QString Shell = Csv.isEmpty() ? QString() : QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    TCosts Import, Plain, Shelled;
    for (int Round = 0; Round < Rounds; ++Round) {
        const QString Store = Folder + QStringLiteral("/import.db");
        // Each import has to start without a store, or it would meet the rows of the one before.
        // The plain loader and the tool use the same file name, so this is done before each of
        // them.
        for (const QString &Suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(Store + Suffix);
        // The shell gets a database of its own. As the table rows does not exist there, .import
        // makes it and takes the column names from the CSV's header line.
        if (!Shell.isEmpty())
            Shelled.Add(RunProcess(Shell, {Store + QStringLiteral(".csv"),
                                           QStringLiteral(".import --csv %1 rows").arg(Csv)}));
        QFile::remove(Store + QStringLiteral(".csv"));
        // This same executable, led by main into RunPlainLoader. Its time includes making the
        // schema, as the tool's import into a new store does.
        Plain.Add(RunProcess(QCoreApplication::applicationFilePath(),
                             QStringList{QStringLiteral("--plain-loader"), Store} + Files));
        for (const QString &Suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(Store + Suffix);
        Import.Add(RunProcess(MeasuredProgram,
                              QStringList{QStringLiteral("import"), QStringLiteral("--db"), Store} + Files));
    }
    const auto Line = [&](const char *What, const TCosts &Costs) {
        std::printf("  %-34s %7.3f s %9.0f rows/s %7.1f MiB%s\n", What, Costs.Time(), Rows / Costs.Time(),
                    Costs.Memory(), Costs.Failures ? "  (FAILED)" : "");
    };
    Line("tarvesk-results import", Import);
    Line("plain loader, same schema", Plain);
    if (Csv.isEmpty()) {
        std::printf("  import / plain loader %.2f\n", Import.Time() / Plain.Time());
        return;
    }
    if (Shell.isEmpty())
        std::printf("  (no sqlite3 shell: scripts/setup.sh installs it)\n");
    else
        Line("sqlite3 shell .import, one table", Shelled);
    // Without a shell its median is 0, and the ratio is printed as 0.00 rather than dividing by
    // it. A ratio of 2.00 means the tool took twice as long.
    std::printf("  import / plain loader %.2f, import / sqlite3 .import %.2f\n", Import.Time() / Plain.Time(),
                Shelled.Time() > 0 ? Import.Time() / Shelled.Time() : 0.0);
}

void MeasureReads(const QString &Folder, const TLab &Lab, int Rounds)
{
    const QString Store = Folder + QStringLiteral("/reads.db");
    // The store is made once, outside the timing, and all commands and rounds read the same one.
    if (RunProcess(MeasuredProgram, QStringList{QStringLiteral("import"), QStringLiteral("--db"), Store}
                                                     + Lab.Files).ExitCode != 0) {
        std::printf("the store for the reads cannot be made\n");
        return;
    }
    struct TCommand {
        const char *Name;
        QStringList Arguments;
    };
    const QString Page = Folder + QStringLiteral("/page.html");
    const QList<TCommand> Commands = {
        {"table", {QStringLiteral("table")}},
        {"summary", {QStringLiteral("summary")}},
        {"changes", {QStringLiteral("changes")}},
        {"html", {QStringLiteral("html"), QStringLiteral("--output"), Page}},
        {"table --last 10", {QStringLiteral("table"), QStringLiteral("--last"), QStringLiteral("10")}},
        {"table --candidate", {QStringLiteral("table"), QStringLiteral("--candidate"), QStringLiteral("Lab07_b$")}},
        {"table --machine", {QStringLiteral("table"), QStringLiteral("--machine"), QStringLiteral("machine 7,")}},
        {"summary --since", {QStringLiteral("summary"), QStringLiteral("--since"), QStringLiteral("2025-01-04")}},
    };
    std::printf("\nreading %lld blocks: through --db beside the files, %d rounds\n", Lab.Blocks, Rounds);
    std::printf("  %-20s %10s %10s %8s %10s %10s\n", "command", "files s", "--db s", "ratio", "files MiB", "--db MiB");
    for (const TCommand &Command : Commands) {
        TCosts Files, Database;
        for (int Round = 0; Round < Rounds; ++Round) {
            // Files and store take turns within a round, so a change in the machine's load falls
            // on both sides and not on one. The arguments are the same but for the source: the
            // list of files, or --db with the store.
            Files.Add(RunProcess(MeasuredProgram, Command.Arguments + Lab.Files));
            Database.Add(RunProcess(MeasuredProgram,
                                    Command.Arguments + QStringList{QStringLiteral("--db"), Store}));
        }
        // The ratio is store over files: 0.5 s against 2.0 s prints 0.25, so a figure below 1
        // means the store is faster.
        std::printf("  %-20s %10.3f %10.3f %8.2f %10.1f %10.1f%s\n", Command.Name, Files.Time(), Database.Time(),
                    Database.Time() / Files.Time(), Files.Memory(), Database.Memory(),
                    Files.Failures + Database.Failures ? "  (FAILED)" : "");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    QStringList Arguments = Application.arguments().mid(1);
    // Comes before the options are read, because the child's remaining arguments are the store and
    // its files and must not be taken for options or sections.
    if (Arguments.value(0) == QLatin1String("--plain-loader") && Arguments.size() >= 2)
        return RunPlainLoader(Arguments[1], Arguments.mid(2));
    int Blocks = 2000, JsonRuns = 400, Rounds = 5;
    QStringList Sections;
    // An option takes the next word as its value, and ++Index steps over it. A word that is no
    // option is kept as the name of a section.
    for (qsizetype Index = 0; Index < Arguments.size(); ++Index) {
        if (Arguments[Index] == QLatin1String("--blocks") && Index + 1 < Arguments.size())
            Blocks = Arguments[++Index].toInt();
        else if (Arguments[Index] == QLatin1String("--json-runs") && Index + 1 < Arguments.size())
            JsonRuns = Arguments[++Index].toInt();
        else if (Arguments[Index] == QLatin1String("--rounds") && Index + 1 < Arguments.size())
            Rounds = Arguments[++Index].toInt();
        else if (Arguments[Index] == QLatin1String("--program") && Index + 1 < Arguments.size())
            MeasuredProgram = Arguments[++Index];
        else
            Sections.append(Arguments[Index]);
    }
    if (Sections.isEmpty())
        Sections = {QStringLiteral("import"), QStringLiteral("import-json"), QStringLiteral("reads")};

    // The folder and all that is in it are removed when main returns, by whichever return after
    // this point.
    QTemporaryDir Folder;
    TLab Lab;
    // The lab is written whatever sections were chosen, since each of them works from its files.
    if (const QString Error = WriteLab(Folder.path(), Blocks, Lab); !Error.isEmpty()) {
        std::printf("cannot write the lab's files in %s: %s\n", qPrintable(Folder.path()), qPrintable(Error));
        return 1;
    }
    if (Sections.contains(QLatin1String("import"))) {
        std::printf("\nimport of %lld blocks (%lld rows) in %lld files, %d rounds\n", Lab.Blocks, Lab.Rows,
                    qlonglong(Lab.Files.size()), Rounds);
        MeasureImport(Folder.path(), Lab.Files, Lab.Rows, Lab.Csv, Rounds);
    }
    if (Sections.contains(QLatin1String("import-json"))) {
        QStringList Files;
        qint64 Rows = 0;
        if (const QString Error = WriteJsonLab(Folder.path(), Lab, JsonRuns, Files, Rows); !Error.isEmpty()) {
            std::printf("cannot write the lab's JSON files: %s\n", qPrintable(Error));
            return 1;
        }
        std::printf("\nimport of %lld validation JSON files of one run each (%lld rows) with provenance, %d rounds\n",
                    qlonglong(Files.size()), Rows, Rounds);
        // The empty string for the CSV leaves out the sqlite3 shell, as these runs have no CSV
        // made for them.
        MeasureImport(Folder.path(), Files, Rows, QString(), Rounds);
    }
    if (Sections.contains(QLatin1String("reads")))
        MeasureReads(Folder.path(), Lab, Rounds);
    // A measured program that failed does not change the exit status; it shows in the printed
    // lines only.
    return 0;
}
