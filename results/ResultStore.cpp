#include "ResultStore.h"

#include "Error.h"
#include "Catalogue.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

namespace {

// SQLite keeps the lines in the order of their primary key, a run's lines
// side by side, rather than in a table of their own beside the key: a
// run's lines are then read in one pass over the key, not a lookup in the
// key and a second in the table for each line.  The tables are made anew
// ({SQLITE}: PostgreSQL's are left as they are).
const QStringList ClusteredLines = {
    QStringLiteral("{SQLITE} CREATE TABLE samples_clustered (run_id INTEGER NOT NULL REFERENCES runs (id),"
                   " position INTEGER NOT NULL,"
                   " candidate_id INTEGER NOT NULL REFERENCES candidates (id),"
                   " alignment TEXT NOT NULL,"
                   " figure REAL,"
                   " error TEXT NOT NULL DEFAULT '',"
                   " layout TEXT NOT NULL DEFAULT '',"
                   " repetition_spread REAL,"
                   " self_reported INTEGER NOT NULL DEFAULT 0,"
                   " PRIMARY KEY (run_id, position)) WITHOUT ROWID"),
    QStringLiteral("{SQLITE} INSERT INTO samples_clustered (run_id, position, candidate_id, alignment, figure, error,"
                   " layout, repetition_spread, self_reported) SELECT run_id, position, candidate_id, alignment,"
                   " figure, error, layout, repetition_spread, self_reported FROM samples"),
    QStringLiteral("{SQLITE} DROP TABLE samples"),
    QStringLiteral("{SQLITE} ALTER TABLE samples_clustered RENAME TO samples"),
    QStringLiteral("{SQLITE} CREATE INDEX samples_by_candidate ON samples (candidate_id)"),
    QStringLiteral("{SQLITE} CREATE TABLE outcomes_clustered (run_id INTEGER NOT NULL REFERENCES runs (id),"
                   " position INTEGER NOT NULL,"
                   " candidate_id INTEGER NOT NULL REFERENCES candidates (id),"
                   " alignment TEXT NOT NULL,"
                   " passed INTEGER NOT NULL,"
                   " error TEXT NOT NULL DEFAULT '',"
                   " self_reported INTEGER NOT NULL DEFAULT 0,"
                   " PRIMARY KEY (run_id, position)) WITHOUT ROWID"),
    QStringLiteral("{SQLITE} INSERT INTO outcomes_clustered (run_id, position, candidate_id, alignment, passed, error,"
                   " self_reported) SELECT run_id, position, candidate_id, alignment, passed, error, self_reported"
                   " FROM outcomes"),
    QStringLiteral("{SQLITE} DROP TABLE outcomes"),
    QStringLiteral("{SQLITE} ALTER TABLE outcomes_clustered RENAME TO outcomes"),
    QStringLiteral("{SQLITE} CREATE INDEX outcomes_by_candidate ON outcomes (candidate_id)"),
};

// One schema for both databases; only the type names of the key columns
// and of floating point differ, filled in from the dialect below.
// Migrations[N] takes a store from version N to N + 1.
const QList<QStringList> Migrations = {
    {
        QStringLiteral("CREATE TABLE machines (id {ID}, name TEXT NOT NULL UNIQUE)"),
        // one row per result block: one Validate All or Benchmark All run
        QStringLiteral("CREATE TABLE runs (id {ID},"
                       " digest TEXT NOT NULL UNIQUE,"
                       " machine_id INTEGER NOT NULL REFERENCES machines (id),"
                       " kind TEXT NOT NULL CHECK (kind IN ('benchmark', 'validation')),"
                       " figure TEXT NOT NULL,"
                       " date_text TEXT NOT NULL,"
                       " run_time BIGINT,"
                       " processor TEXT NOT NULL,"
                       " processor_tag TEXT NOT NULL,"
                       " os TEXT NOT NULL,"
                       " file_name TEXT NOT NULL,"
                       " block_index INTEGER NOT NULL,"
                       " line INTEGER NOT NULL,"
                       " imported TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX runs_by_time ON runs (run_time, file_name, block_index)"),
        QStringLiteral("CREATE INDEX runs_by_machine ON runs (machine_id, run_time)"),
        // placement -1 and an empty hash stand for "not known", so that the
        // unique key holds no NULL (two NULLs never conflict)
        QStringLiteral("CREATE TABLE candidates (id {ID},"
                       " name TEXT NOT NULL,"
                       " placement INTEGER NOT NULL DEFAULT -1,"
                       " code_sha256 TEXT NOT NULL DEFAULT '',"
                       " UNIQUE (name, placement, code_sha256))"),
        // benchmark lines: a figure, or NULL for a run that failed
        QStringLiteral("CREATE TABLE samples (run_id INTEGER NOT NULL REFERENCES runs (id),"
                       " position INTEGER NOT NULL,"
                       " candidate_id INTEGER NOT NULL REFERENCES candidates (id),"
                       " alignment TEXT NOT NULL,"
                       " figure {REAL},"
                       " error TEXT NOT NULL DEFAULT '',"
                       " PRIMARY KEY (run_id, position))"),
        QStringLiteral("CREATE INDEX samples_by_candidate ON samples (candidate_id)"),
        // validation lines
        QStringLiteral("CREATE TABLE outcomes (run_id INTEGER NOT NULL REFERENCES runs (id),"
                       " position INTEGER NOT NULL,"
                       " candidate_id INTEGER NOT NULL REFERENCES candidates (id),"
                       " alignment TEXT NOT NULL,"
                       " passed INTEGER NOT NULL,"
                       " error TEXT NOT NULL DEFAULT '',"
                       " PRIMARY KEY (run_id, position))"),
        QStringLiteral("CREATE INDEX outcomes_by_candidate ON outcomes (candidate_id)"),
    },
    {
        // a benchmark line's copy layout facts (JSON, '' when not known) and
        // its repetitions' spread in per cent (NULL when not known)
        QStringLiteral("ALTER TABLE samples ADD COLUMN layout TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE samples ADD COLUMN repetition_spread {REAL}"),
    },
    {
        // NULL: stored by versions 1 and 2, which stored blocks cut short too
        QStringLiteral("ALTER TABLE runs ADD COLUMN complete INTEGER"),
        // the outcomes of routines from outside, reported by their workers
        QStringLiteral("ALTER TABLE samples ADD COLUMN self_reported INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE outcomes ADD COLUMN self_reported INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("UPDATE samples SET self_reported = 1 WHERE candidate_id IN "
                       "(SELECT id FROM candidates WHERE name NOT IN ({BUILT_IN_NAMES}))"),
        QStringLiteral("UPDATE outcomes SET self_reported = 1 WHERE candidate_id IN "
                       "(SELECT id FROM candidates WHERE name NOT IN ({BUILT_IN_NAMES}))"),
        // PostgreSQL's texts now hold their escape character doubled (TextEscape)
        QStringLiteral("{ESCAPE machines name}"),
        QStringLiteral("{ESCAPE runs digest kind figure date_text processor processor_tag os file_name imported}"),
        QStringLiteral("{ESCAPE candidates name code_sha256}"),
        QStringLiteral("{ESCAPE samples alignment error layout}"),
        QStringLiteral("{ESCAPE outcomes alignment error}"),
    },
    {
        // the machine's facts as a fingerprint, where the file gives one
        QStringLiteral("ALTER TABLE runs ADD COLUMN fingerprint TEXT NOT NULL DEFAULT ''"),
        // known changes of a machine (a new kernel, another host), so that
        // a change of its figures there is not taken for the code's
        QStringLiteral("CREATE TABLE marks (id {ID},"
                       " machine_id INTEGER NOT NULL REFERENCES machines (id),"
                       " mark_time BIGINT NOT NULL,"
                       " date_text TEXT NOT NULL,"
                       " text TEXT NOT NULL,"
                       " created TEXT NOT NULL,"
                       " UNIQUE (machine_id, mark_time, text))"),
    },
    {
        // Where a run comes from beyond the fingerprint (TRunProvenance):
        // one row per run whose block tells it.  The candidates' code goes
        // in sets, each set of name and code pairs once, since runs of one
        // build share it.
        QStringLiteral("CREATE TABLE code_sets (id {ID}, digest TEXT NOT NULL UNIQUE)"),
        QStringLiteral("CREATE TABLE code_set_members (set_id INTEGER NOT NULL REFERENCES code_sets (id),"
                       " candidate TEXT NOT NULL,"
                       " code_sha256 TEXT NOT NULL,"
                       " PRIMARY KEY (set_id, candidate))"),
        QStringLiteral("CREATE TABLE run_provenance (run_id INTEGER PRIMARY KEY REFERENCES runs (id),"
                       " tool_version TEXT NOT NULL,"
                       " tool_build TEXT NOT NULL,"
                       " kernel TEXT NOT NULL,"
                       " microcode TEXT NOT NULL,"
                       " smt TEXT NOT NULL,"
                       " code_set_id INTEGER REFERENCES code_sets (id))"),
    },
    {
        // one row per comparison (TarveskBV --compare), its lines apart
        QStringLiteral("CREATE TABLE comparisons (id {ID},"
                       " digest TEXT NOT NULL UNIQUE,"
                       " machine_id INTEGER NOT NULL REFERENCES machines (id),"
                       " date_text TEXT NOT NULL,"
                       " run_time BIGINT,"
                       " processor TEXT NOT NULL,"
                       " processor_tag TEXT NOT NULL,"
                       " os TEXT NOT NULL,"
                       " baseline TEXT NOT NULL,"
                       " seed TEXT NOT NULL,"
                       " method TEXT NOT NULL,"
                       " rounds INTEGER NOT NULL,"
                       " rounds_set_aside INTEGER NOT NULL,"
                       " seconds {REAL} NOT NULL,"
                       " file_name TEXT NOT NULL,"
                       " imported TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX comparisons_by_time ON comparisons (run_time, id)"),
        // an unbounded end of an interval is NULL
        QStringLiteral("CREATE TABLE comparison_lines (comparison_id INTEGER NOT NULL REFERENCES comparisons (id),"
                       " position INTEGER NOT NULL,"
                       " kind TEXT NOT NULL CHECK (kind IN ('candidate', 'implementation', 'placement')),"
                       " name TEXT NOT NULL,"
                       " ratio {REAL} NOT NULL,"
                       " ci_low {REAL},"
                       " ci_high {REAL},"
                       " cycles_per_call {REAL} NOT NULL,"
                       " verdict TEXT NOT NULL,"
                       " PRIMARY KEY (comparison_id, position))"),
    },
    ClusteredLines,
    {
        // what a run's text block and its JSON file share (RunIdentity),
        // '' where not known: one run is one row, whichever came first
        QStringLiteral("ALTER TABLE runs ADD COLUMN run_identity TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("CREATE UNIQUE INDEX runs_by_identity ON runs (run_identity) WHERE run_identity <> ''"),
    },
};

const char *const LineKinds[] = {"candidate", "implementation", "placement"};

// PostgreSQL's texts cannot hold U+0000, which a result file's bytes may
// give: there it is stored as U+0010 '0', and U+0010 itself doubled, so
// that every text comes back as it went in, as from SQLite.
constexpr char16_t TextEscape = 0x10;

QString EscapedText(const QString &Text)
{
    if (!Text.contains(QChar(TextEscape)) && !Text.contains(QChar(0)))
        return Text;
    QString Escaped;
    Escaped.reserve(Text.size() + 8);
    for (const QChar Character : Text) {
        if (Character == QChar(TextEscape))
            Escaped += QString(2, QChar(TextEscape));
        else if (Character == QChar(0))
            Escaped += QChar(TextEscape) + QStringLiteral("0");
        else
            Escaped += Character;
    }
    return Escaped;
}

QString UnescapedText(const QString &Text)
{
    if (!Text.contains(QChar(TextEscape)))
        return Text;
    QString Plain;
    Plain.reserve(Text.size());
    for (qsizetype At = 0; At < Text.size(); ++At) {
        if (Text[At] == QChar(TextEscape) && At + 1 < Text.size()) {
            ++At;
            Plain += Text[At] == u'0' ? QChar(0) : Text[At];
        } else {
            Plain += Text[At];
        }
    }
    return Plain;
}

// The built-in candidates' names, for SQL: letters, digits and underscores
// only, each quoted.
QString BuiltInNamesList()
{
    QStringList Names;
    for (const TCatalogueEntry &Entry : Catalogue)
        Names.append(QLatin1Char('\'') + QLatin1String(Entry.Name) + QLatin1Char('\''));
    return Names.join(QStringLiteral(", "));
}

bool IsBuiltInName(const QString &Name)
{
    static const QSet<QString> Names = [] {
        QSet<QString> Made;
        for (const TCatalogueEntry &Entry : Catalogue)
            Made.insert(QLatin1String(Entry.Name));
        return Made;
    }();
    return Names.contains(Name);
}

// An outcome its worker alone reported: as its source (the run's record, a
// JSON file) says, and every outcome of a candidate that is none of the
// built-ins, which only a worker runs, whatever the source can tell.
bool IsSelfReported(const TResultEntry &Entry)
{
    return Entry.SelfReported || !IsBuiltInName(Entry.Name);
}

// A statement failed; Transient when another writer was in the way and
// trying again may succeed.
struct TStoreFault {
    // Kept whole rather than as text, because the retry loop needs the message only once it gives
    // up.
    QSqlError Error;
    // Worked out where the fault is thrown, while the kind of database is at hand; the retry loop
    // looks at nothing else to decide.
    bool Transient = false;
};

bool IsTransientFault(bool SQLite, const QSqlError &Error)
{
    const QString Code = Error.nativeErrorCode();
    if (SQLite) {
        // SQLITE_BUSY and SQLITE_LOCKED, with or without extended codes
        const int Primary = Code.toInt() & 0xff;
        return Primary == SQLITE_BUSY || Primary == SQLITE_LOCKED
            || Error.text().contains(QLatin1String("locked"), Qt::CaseInsensitive);
    }
    // serialization failure, deadlock, a key another transaction took
    // first, a lock that was not available
    static const QStringList Codes{QStringLiteral("40001"), QStringLiteral("40P01"),
        QStringLiteral("23505"), QStringLiteral("55P03")};
    return Codes.contains(Code);
}

// The fault SQLite's library reports for the statement What tried, as
// Qt's driver words it.
[[noreturn]] void ThrowNativeFault(sqlite3 *Database, const char *What)
{
    const QSqlError Error(QString::fromLatin1(What), QString::fromUtf8(sqlite3_errmsg(Database)),
        QSqlError::StatementError, QString::number(sqlite3_extended_errcode(Database)));
    throw TStoreFault{Error, IsTransientFault(true, Error)};
}

// A text as it is bound, and as it is read back.
QVariant BoundValue(bool SQLite, const QVariant &Value)
{
    if (Value.typeId() != QMetaType::QString)
        return Value;
    // an empty text is a text, not NULL (which a null QString binds as)
    const QString Text = Value.toString().isNull() ? QString(QLatin1String("")) : Value.toString();
    return SQLite ? Text : EscapedText(Text);
}

QString StoredTextOf(bool SQLite, const QVariant &Value)
{
    return SQLite ? Value.toString() : UnescapedText(Value.toString());
}

} // namespace

// A statement of TStoreRows: SQLite's through the library itself, when the
// connection's library is the one this program was built with; else Qt's.
struct TStoreRows::TState {
    bool SQLite = true;
    sqlite3 *Database = nullptr;
    sqlite3_stmt *Native = nullptr;
    bool Done = false;
    std::optional<QSqlQuery> Query;

    TState() = default;
    TState(const TState &) = delete;
    TState &operator=(const TState &) = delete;
    ~TState() { sqlite3_finalize(Native); }

    void Bind(int Index, const QVariant &Value) const
    {
        int Result = SQLITE_OK;
        if (Value.typeId() == QMetaType::QString) {
            // an empty text is a text, not NULL
            const QString Text = Value.toString();
            const void *Units = Text.isEmpty() ? static_cast<const void *>(u"") : Text.utf16();
            Result = sqlite3_bind_text16(Native, Index, Units, int(Text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        } else if (Value.isNull()) {
            Result = sqlite3_bind_null(Native, Index);
        } else if (Value.typeId() == QMetaType::Double || Value.typeId() == QMetaType::Float) {
            Result = sqlite3_bind_double(Native, Index, Value.toDouble());
        } else {
            Result = sqlite3_bind_int64(Native, Index, Value.toLongLong());
        }
        if (Result != SQLITE_OK)
            ThrowNativeFault(Database, "Unable to bind parameters");
    }

    // A text of one character, as most alignments are, made once.
    static const QString &OneCharacter(unsigned char Character)
    {
        static const std::array<QString, 128> Texts = [] {
            std::array<QString, 128> Made;
            for (size_t Code = 0; Code < Made.size(); ++Code)
                Made[Code] = QString(QChar(char16_t(Code)));
            return Made;
        }();
        return Texts[Character];
    }
};

TStoreRows::TStoreRows(std::unique_ptr<TState> State) : S(std::move(State)) {}
TStoreRows::TStoreRows(TStoreRows &&) noexcept = default;
TStoreRows &TStoreRows::operator=(TStoreRows &&) noexcept = default;
TStoreRows::~TStoreRows() = default;

void TStoreRows::Execute(const QVariantList &Values)
{
    if (!S->Native) {
        for (qsizetype Index = 0; Index < Values.size(); ++Index)
            S->Query->bindValue(int(Index), BoundValue(S->SQLite, Values[Index]));
        if (!S->Query->exec())
            throw TStoreFault{S->Query->lastError(), IsTransientFault(S->SQLite, S->Query->lastError())};
        return;
    }
    sqlite3_reset(S->Native);
    sqlite3_clear_bindings(S->Native);
    S->Done = false;
    for (qsizetype Index = 0; Index < Values.size(); ++Index)
        S->Bind(int(Index + 1), Values[Index]);
}

bool TStoreRows::Next()
{
    if (!S->Native) {
        if (S->Query->next())
            return true;
        if (S->Query->lastError().isValid())
            throw TStoreFault{S->Query->lastError(), IsTransientFault(S->SQLite, S->Query->lastError())};
        return false;
    }
    if (S->Done)
        return false;
    switch (sqlite3_step(S->Native)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        // what the statement read is let go at once
        S->Done = true;
        sqlite3_reset(S->Native);
        return false;
    default:
        ThrowNativeFault(S->Database, "Unable to fetch row");
    }
}

bool TStoreRows::IsNull(int Column) const
{
    return S->Native ? sqlite3_column_type(S->Native, Column) == SQLITE_NULL : S->Query->value(Column).isNull();
}

qint64 TStoreRows::Integer(int Column) const
{
    return S->Native ? sqlite3_column_int64(S->Native, Column) : S->Query->value(Column).toLongLong();
}

double TStoreRows::Real(int Column) const
{
    return S->Native ? sqlite3_column_double(S->Native, Column) : S->Query->value(Column).toDouble();
}

QString TStoreRows::Text(int Column) const
{
    if (!S->Native)
        return StoredTextOf(S->SQLite, S->Query->value(Column));
    // the store holds UTF-8; a text of one ASCII character is the same in
    // both, any other is converted as Qt's driver converts it
    const unsigned char *Bytes = sqlite3_column_text(S->Native, Column);
    if (!Bytes)
        return QString();   // NULL
    const int Size = sqlite3_column_bytes(S->Native, Column);
    static const QString Empty = QStringLiteral("");
    if (Size == 0)
        return Empty;
    if (Size == 1 && Bytes[0] < 0x80)
        return TState::OneCharacter(Bytes[0]);
    const void *Units = sqlite3_column_text16(S->Native, Column);
    return QString(static_cast<const QChar *>(Units), sqlite3_column_bytes16(S->Native, Column) / 2);
}

namespace {

// These two words are stored in runs.kind, where a CHECK constraint admits no others, they are
// compared again in Fetch, and they are part of the digest. A changed spelling would be refused by
// existing tables and would give known blocks new digests.
QString KindText(TBlockKind Kind)
{
    return Kind == TBlockKind::Validation ? QStringLiteral("validation") : QStringLiteral("benchmark");
}

// A null that keeps its column's type. Exec turns a null text into an empty one, so a value that
// is to arrive as NULL must carry a type other than QString, as the run time and the figure do.
QVariant NullOf(QMetaType::Type Type)
{
    return QVariant(QMetaType(Type));
}

struct TCandidateKey {
    QString Name;
    int Placement = -1;
    QString CodeSha256;

    friend bool operator<(const TCandidateKey &A, const TCandidateKey &B)
    {
        return std::tie(A.Name, A.Placement, A.CodeSha256) < std::tie(B.Name, B.Placement, B.CodeSha256);
    }
    friend bool operator==(const TCandidateKey &A, const TCandidateKey &B)
    {
        return A.Placement == B.Placement && A.Name == B.Name && A.CodeSha256 == B.CodeSha256;
    }
    friend size_t qHash(const TCandidateKey &Key, size_t Seed = 0)
    {
        return qHashMulti(Seed, Key.Name, Key.Placement, Key.CodeSha256);
    }
};

TCandidateKey KeyOf(const TResultEntry &Entry)
{
    return {Entry.Name, Entry.Placement, Entry.CodeSha256};
}

// A block ready to go in: what identifies and orders it, worked out before
// the transaction so that a retry repeats only the statements.
struct TPendingBlock {
    const TResultBlock *Block = nullptr;
    QString Digest;
    QString Identity;
    QString Machine;
    // Seconds since the epoch in UTC. Without a readable date it stays empty and is stored as
    // NULL, which RunOrder puts before the dated runs.
    std::optional<qint64> RunTime;
};

// A set of candidates' code by its content: SHA-256 over the sorted name
// and code pairs, each with its length before it.
QString CodeSetDigest(const QMap<QString, QString> &Code)
{
    QCryptographicHash Hash(QCryptographicHash::Sha256);
    for (auto Member = Code.cbegin(); Member != Code.cend(); ++Member)
        for (const QString *Text : {&Member.key(), &Member.value()}) {
            const QByteArray Bytes = Text->toUtf8();
            Hash.addData(QByteArray::number(Bytes.size()) + ':' + Bytes);
        }
    return QString::fromLatin1(Hash.result().toHex());
}

// Ids of rows that are never deleted (machines, candidates, code sets),
// by what identifies them.
struct TKnownIds {
    std::map<QString, int> Machines;
    std::map<TCandidateKey, int> Candidates;
    std::map<QString, QVariant> CodeSets;   // by digest

    void Merge(TKnownIds &&Found)
    {
        Machines.merge(Found.Machines);
        Candidates.merge(Found.Candidates);
        CodeSets.merge(Found.CodeSets);
    }
};

} // namespace

struct TResultStore::TPrivate {
    TStoreLocation Location;
    QString ConnectionName;
    QString Error;
    int Version = 0;
    bool Open = false;
    bool InTransaction = false;
    // The connection as SQLite's library knows it, for Rows; null when
    // Qt alone reads.
    sqlite3 *Native = nullptr;
    // What the committed imports of this connection found or made: an
    // import of many small files (a JSON file holds one run) looks up
    // only what is new to it.  A transaction that fails adds nothing here.
    TKnownIds Known;
    // The import's statements, prepared once for the connection: preparing
    // a statement of a hundred rows costs about as much as running it.
    // Node-based, so that a statement stays where it is while others are
    // added.
    mutable std::map<QString, QSqlQuery> Statements;
    // The same for the statements of many rows (TRowWriter), bound and run
    // through SQLite's library where Rows can.
    mutable std::map<QString, TStoreRows> RowStatements;

    // Looked up by name each time instead of being kept in a member, because Qt wants no copy of
    // the connection left when the destructor removes it. The false keeps the lookup from opening
    // a closed connection by itself.
    QSqlDatabase Database() const { return QSqlDatabase::database(ConnectionName, false); }
    bool IsSQLite() const { return Location.Kind == TStoreLocation::SQLite; }

    // The statements of one migration step in this database's words; an
    // escape step is PostgreSQL's only, a step marked {SQLITE} SQLite's.
    QStringList Dialect(QString Statement) const
    {
        if (Statement.startsWith(QLatin1String("{ESCAPE "))) {
            if (IsSQLite())
                return {};
            const QStringList Words = Statement.mid(8).chopped(1).split(u' ');
            QStringList Updates;
            for (const QString &Column : Words.mid(1))
                Updates.append(QStringLiteral("UPDATE %1 SET %2 = replace(%2, chr(16), chr(16) || chr(16)) "
                                              "WHERE strpos(%2, chr(16)) > 0").arg(Words[0], Column));
            return Updates;
        }
        if (Statement.startsWith(QLatin1String("{SQLITE} "))) {
            if (!IsSQLite())
                return {};
            Statement.remove(0, 9);
        }
        Statement.replace(QLatin1String("{BUILT_IN_NAMES}"), BuiltInNamesList());
        Statement.replace(QLatin1String("{ID}"), IsSQLite()
                ? QStringLiteral("INTEGER PRIMARY KEY")
                : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        Statement.replace(QLatin1String("{REAL}"),
            IsSQLite() ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION"));
        return {Statement};
    }

    QVariant Bound(const QVariant &Value) const { return BoundValue(IsSQLite(), Value); }
    QString TextOf(const QVariant &Value) const { return StoredTextOf(IsSQLite(), Value); }

    // A run of the store as a row of StoredRunSelect gives it.
    static TStoredRun RunOf(const TStoreRows &Row)
    {
        TStoredRun Run;
        Run.Id = int(Row.Integer(0));
        TResultBlock &Block = Run.Header;
        Block.Kind = Row.Text(1) == QLatin1String("validation") ? TBlockKind::Validation : TBlockKind::Benchmark;
        Block.FigureName = Row.Text(2);
        Block.Date = Row.Text(3);
        Block.Processor = Row.Text(4);
        Block.ProcessorTag = Row.Text(5);
        Block.Os = Row.Text(6);
        Block.FileName = Row.Text(7);
        Block.Index = int(Row.Integer(8));
        Block.Line = int(Row.Integer(9));
        // the facts the block was stored with, never read again out of its
        // texts
        if (!Row.IsNull(10))
            Block.RunTime = QDateTime::fromSecsSinceEpoch(Row.Integer(10), Qt::UTC);
        Block.MachineName = Row.Text(11);
        Block.Fingerprint = Row.Text(12);
        // beside the fingerprint, a fact of the machine its marks follow
        if (!Row.IsNull(13))
            Block.Provenance.Smt = Row.Text(13);
        return Run;
    }

    // A line of samples or outcomes as a row gives it from Column on.
    static TResultEntry EntryOf(const TStoreRows &Row, int Column, bool Benchmark)
    {
        TResultEntry Entry;
        Entry.Alignment = Row.Text(Column);
        if (Benchmark) {
            const bool Failed = Row.IsNull(Column + 1);
            Entry.Outcome = Failed ? TResultEntry::FailedRun : TResultEntry::Figure;
            Entry.Value = Failed ? 0 : Row.Real(Column + 1);
        } else {
            Entry.Outcome = Row.Integer(Column + 1) ? TResultEntry::Passed : TResultEntry::Failed;
        }
        Entry.Error = Row.Text(Column + 2);
        if (Benchmark) {
            Entry.Layout = Row.Text(Column + 3);
            Entry.RepetitionSpread = Row.IsNull(Column + 4) ? -1 : Row.Real(Column + 4);
        }
        return Entry;
    }

    // A statement to read rows of: through SQLite's library when the
    // connection lends its handle, else through Qt.
    TStoreRows Rows(const QString &Statement) const
    {
        auto State = std::make_unique<TStoreRows::TState>();
        State->SQLite = IsSQLite();
        State->Database = Native;
        if (Native) {
            const QByteArray Text = Statement.toUtf8();
            if (sqlite3_prepare_v3(Native, Text.constData(), int(Text.size()), SQLITE_PREPARE_PERSISTENT,
                                   &State->Native, nullptr) != SQLITE_OK)
                ThrowNativeFault(Native, "Unable to execute statement");
        } else {
            State->Query.emplace(Prepare(Statement));
        }
        return TStoreRows(std::move(State));
    }

    // The connection's own handle for Rows, when its library is the one
    // this program was built with (the same version, so that the handle
    // means the same to both).
    void LendNativeHandle()
    {
        const QVariant Handle = Database().driver()->handle();
        if (!IsSQLite() || !Handle.isValid() || qstrcmp(Handle.typeName(), "sqlite3*") != 0)
            return;
        sqlite3 *Connection = *static_cast<sqlite3 *const *>(Handle.constData());
        QSqlQuery Version(Database());
        if (Connection && Version.exec(QStringLiteral("SELECT sqlite_version()")) && Version.next()
            && Version.value(0).toString() == QLatin1String(sqlite3_libversion()))
            Native = Connection;
    }

    bool IsTransient(const QSqlError &Error) const { return IsTransientFault(IsSQLite(), Error); }

    [[noreturn]] void Throw(const QSqlError &Error) const { throw TStoreFault{Error, IsTransient(Error)}; }

    QSqlQuery Prepare(const QString &Statement) const
    {
        QSqlQuery Query(Database());
        // Rows are only ever walked once from first to last, so the driver need not keep those
        // already passed. Qt asks for this to be set before the statement is prepared.
        Query.setForwardOnly(true);
        if (!Query.prepare(Statement))
            Throw(Query.lastError());
        return Query;
    }

    // A statement of Statements, prepared the first time it is asked for;
    // the caller finishes a query it reads rows of.
    QSqlQuery &Statement(const QString &Text) const
    {
        auto Found = Statements.find(Text);
        if (Found == Statements.end())
            Found = Statements.emplace(Text, Prepare(Text)).first;
        return Found->second;
    }

    TStoreRows &RowStatement(const QString &Text) const
    {
        auto Found = RowStatements.find(Text);
        if (Found == RowStatements.end())
            Found = RowStatements.emplace(Text, Rows(Text)).first;
        return Found->second;
    }

    void Exec(QSqlQuery &Query, const QVariantList &Values) const
    {
        for (qsizetype Index = 0; Index < Values.size(); ++Index)
            Query.bindValue(int(Index), Bound(Values[Index]));
        if (!Query.exec())
            Throw(Query.lastError());
    }

    void Run(const QString &Statement) const
    {
        QSqlQuery Query(Database());
        if (!Query.exec(Statement))
            Throw(Query.lastError());
    }

    // The first column of the first row, or an invalid value when there is
    // no row.
    QVariant Single(QSqlQuery &Query, const QVariantList &Values) const
    {
        Exec(Query, Values);
        const QVariant Value = Query.next() ? Query.value(0) : QVariant();
        // Releases the result, so that a prepared query can be run again and no half-read
        // statement stays open when the transaction commits.
        Query.finish();
        return Value;
    }

    enum class TMode { Read, Write };

    void Begin(TMode Mode)
    {
        // SQLite: a writer takes the write lock at once.  A transaction that
        // reads first and then wants to write can be refused without
        // waiting, since waiting could deadlock against another such reader.
        // A reader sees one state of the store from its first statement to
        // its last, with other writers going on (SQLite's write-ahead log,
        // PostgreSQL's snapshot).
        if (IsSQLite())
            Run(Mode == TMode::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        else
            Run(Mode == TMode::Write ? QStringLiteral("BEGIN")
                                     : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        InTransaction = true;
    }

    void Commit()
    {
        Run(QStringLiteral("COMMIT"));
        InTransaction = false;
    }

    // Only what was begun: PostgreSQL warns of a ROLLBACK without a
    // transaction.
    void Rollback()
    {
        if (!InTransaction)
            return;
        // The outcome is not looked at: this runs while another fault is being handled, and that
        // one is the one worth reporting.
        QSqlQuery Query(Database());
        Query.exec(QStringLiteral("ROLLBACK"));
        InTransaction = false;
    }

    // Runs Work; a transient fault rolls back what it began and tries
    // again after a growing, jittered pause, up to WaitLimit.
    template <typename TWork>
    bool Retrying(std::chrono::milliseconds WaitLimit, TWork Work)
    {
        using Clock = std::chrono::steady_clock;
        // Checked only after a failed attempt. The first attempt therefore always runs, and the
        // whole may last longer than WaitLimit by a pause and one more attempt.
        const Clock::time_point Deadline = Clock::now() + WaitLimit;
        int Pause = 5;
        for (;;) {
            try {
                Work();
                return true;
            } catch (const TStoreFault &Fault) {
                // Comes before the decision to give up, so that neither a final failure nor the
                // next attempt leaves a transaction open on the connection.
                Rollback();
                if (!Fault.Transient || Clock::now() >= Deadline) {
                    Error = Fault.Transient
                        ? QStringLiteral("the store stayed busy for %1 s: %2")
                              .arg(QString::number(WaitLimit.count() / 1000), Fault.Error.text())
                        : Fault.Error.text();
                    return false;
                }
                // The first pause is 5 to 9 ms, the next 10 to 19, then 20 to 39. The base stops
                // growing at 500, which gives 500 to 999 ms. The random part keeps writers that
                // collided once from meeting again in step.
                QThread::msleep(Pause + QRandomGenerator::global()->bounded(Pause));
                Pause = std::min(Pause * 2, 500);
            }
        }
    }

    template <typename TWork>
    bool Transaction(std::chrono::milliseconds WaitLimit, TMode Mode, TWork Work)
    {
        // COMMIT is part of what is repeated, since it can fail as busy too. Work may thus run
        // several times, each time against a rolled back store, and must set its results afresh
        // instead of adding to those of an earlier attempt.
        return Retrying(WaitLimit, [&] {
            Begin(Mode);
            Work();
            Commit();
        });
    }

    int ReadVersion()
    {
        // A new store has no version table, and selecting from it would be an error, which in
        // PostgreSQL also spoils the transaction around it. So the catalogue is asked first, and a
        // missing table means version 0.
        QSqlQuery Exists = Prepare(IsSQLite()
                ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
                : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                 "WHERE table_schema = current_schema() AND table_name = ?"));
        if (Single(Exists, {QStringLiteral("schema_version")}).toInt() == 0)
            return 0;
        QSqlQuery Query = Prepare(QStringLiteral("SELECT MAX(version) FROM schema_version"));
        // An empty table gives NULL for MAX, which becomes 0 as well.
        return Single(Query, {}).toInt();
    }

    // Brings the schema to this program's version.  Many programs may open
    // a new store at the same moment: one makes the schema, the others wait
    // and find it made.
    bool Migrate(std::chrono::milliseconds WaitLimit)
    {
        return Retrying(WaitLimit, [&] {
            // readers go on while one writer writes; setting it needs the
            // file to itself for a moment
            if (IsSQLite()) {
                try {
                    Run(QStringLiteral("PRAGMA journal_mode = WAL"));
                } catch (const TStoreFault &Fault) {
                    // a store on a medium that cannot be written can still
                    // be read
                    if (Fault.Transient)
                        throw;
                }
            }
            Version = ReadVersion();
            if (Version >= StoreSchemaVersion)
                return;
            Begin(TMode::Write);
            if (!IsSQLite())
                Run(QStringLiteral("SELECT pg_advisory_xact_lock(7158032)"));
            Run(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
            Version = ReadVersion();
            if (Version < StoreSchemaVersion) {
                for (int From = Version; From < StoreSchemaVersion; ++From)
                    for (const QString &Step : Migrations[From])
                        for (const QString &Statement : Dialect(Step))
                            Run(Statement);
                Run(QStringLiteral("DELETE FROM schema_version"));
                QSqlQuery Insert = Prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
                Exec(Insert, {StoreSchemaVersion});
                Version = StoreSchemaVersion;
            }
            Commit();
        }) && CheckVersion();
    }

    bool CheckVersion()
    {
        if (Version <= StoreSchemaVersion)
            return true;
        Error = QStringLiteral("the store has schema version %1; this program knows versions up to %2")
                    .arg(Version)
                    .arg(StoreSchemaVersion);
        return false;
    }

    // The id of a row that has Key, made when missing.  Looked up first,
    // since the row is there nearly always; ON CONFLICT lets two writers
    // make the same row at once without either failing.
    int GetOrMake(QSqlQuery &Find, QSqlQuery &Make, const QVariantList &Key) const
    {
        // Key serves both statements, so Find and Make must take the same values in the same
        // order.
        QVariant Id = Single(Find, Key);
        if (!Id.isValid()) {
            Exec(Make, Key);
            // Looked up again instead of taking the id from the INSERT, which yields no row when
            // the conflict clause skipped it because another writer was first.
            Id = Single(Find, Key);
        }
        if (!Id.isValid())
            throw TStoreFault{QSqlError(QStringLiteral("a new row cannot be found again"), QString(),
                                  QSqlError::TransactionError),
                false};
        return Id.toInt();
    }

    // Adds the pending blocks; the ids it finds or makes of rows Known
    // lacks go to Found.
    void Add(const QList<TPendingBlock> &Pending, TImportCount &Count, TKnownIds &Found) const
    {
        // Rows of machines and candidates first, each in sorted order, so
        // that two writers take their locks in the same order.
        QSqlQuery &FindMachine = Statement(QStringLiteral("SELECT id FROM machines WHERE name = ?"));
        QSqlQuery &MakeMachine =
            Statement(QStringLiteral("INSERT INTO machines (name) VALUES (?) ON CONFLICT (name) DO NOTHING"));
        std::map<QString, int> Machines;
        for (const TPendingBlock &Block : Pending)
            Machines.emplace(Block.Machine, 0);
        for (auto &[Name, Id] : Machines) {
            const auto Committed = Known.Machines.find(Name);
            Id = Committed != Known.Machines.end() ? Committed->second : GetOrMake(FindMachine, MakeMachine, {Name});
            Found.Machines.emplace(Name, Id);
        }

        QSqlQuery &FindCandidate = Statement(QStringLiteral(
            "SELECT id FROM candidates WHERE name = ? AND placement = ? AND code_sha256 = ?"));
        QSqlQuery &MakeCandidate = Statement(QStringLiteral(
            "INSERT INTO candidates (name, placement, code_sha256) VALUES (?, ?, ?) "
            "ON CONFLICT (name, placement, code_sha256) DO NOTHING"));
        QHash<TCandidateKey, int> Candidates;
        QList<TCandidateKey> Unknown;
        for (const TPendingBlock &Block : Pending)
            for (const TResultEntry &Entry : Block.Block->Entries) {
                const TCandidateKey Key = KeyOf(Entry);
                if (Candidates.contains(Key))
                    continue;
                const auto Committed = Known.Candidates.find(Key);
                Candidates.insert(Key, Committed != Known.Candidates.end() ? Committed->second : 0);
                if (Committed == Known.Candidates.end())
                    Unknown.append(Key);
            }
        std::sort(Unknown.begin(), Unknown.end());
        for (const TCandidateKey &Key : Unknown) {
            const int Id = GetOrMake(FindCandidate, MakeCandidate, {Key.Name, Key.Placement, Key.CodeSha256});
            Candidates[Key] = Id;
            Found.Candidates.emplace(Key, Id);
        }

        TProvenanceWriter AddProvenance(*this, Pending, Found);

        QSqlQuery &AddRun = Statement(QStringLiteral(
            "INSERT INTO runs (digest, machine_id, kind, figure, date_text, run_time, processor, "
            "processor_tag, os, file_name, block_index, line, imported, fingerprint, complete, run_identity) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?) ON CONFLICT DO NOTHING RETURNING id"));
        TRowWriter AddSample(*this, QStringLiteral(
            "INSERT INTO samples (run_id, position, candidate_id, alignment, figure, error, layout, "
            "repetition_spread, self_reported) VALUES "), 9);
        // most lines have no error, no layout facts and no spread: their
        // rows leave those columns to their defaults, three values fewer
        TRowWriter AddPlainSample(*this, QStringLiteral(
            "INSERT INTO samples (run_id, position, candidate_id, alignment, figure, self_reported) VALUES "), 6);
        TRowWriter AddOutcome(*this, QStringLiteral(
            "INSERT INTO outcomes (run_id, position, candidate_id, alignment, passed, error, self_reported) VALUES "), 7);
        TCutShortRuns CutShort(*this);
        QSqlQuery RenameRun = Prepare(QStringLiteral(
            "UPDATE runs SET machine_id = ? WHERE run_identity = ? AND machine_id <> ?"));
        const QString Now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        for (const TPendingBlock &Pending : Pending) {
            const TResultBlock &Block = *Pending.Block;
            const QVariant RunId = Single(AddRun,
                {Pending.Digest, Machines.at(Pending.Machine), KindText(Block.Kind), Block.FigureName,
                    Block.Date,
                    Pending.RunTime ? QVariant(qlonglong(*Pending.RunTime)) : NullOf(QMetaType::LongLong),
                    Block.Processor, Block.ProcessorTag, Block.Os, Block.FileName, Block.Index, Block.Line,
                    Now, Block.Fingerprint, Pending.Identity});
            if (!RunId.isValid()) {
                // the store has it; where it came from the run's text block,
                // it takes the machine the JSON file names, as a reader of
                // both files shows it
                if (Block.FromJson && !Pending.Identity.isEmpty())
                    Exec(RenameRun, {Machines.at(Pending.Machine), Pending.Identity, Machines.at(Pending.Machine)});
                continue;
            }
            ++Count.Added;
            AddProvenance.Add(RunId, Block.Provenance);
            CutShort.ReplaceBy(RunId, Machines.at(Pending.Machine), Block);
            for (qsizetype Position = 0; Position < Block.Entries.size(); ++Position) {
                const TResultEntry &Entry = Block.Entries[Position];
                const int Candidate = Candidates.value(KeyOf(Entry));
                if (Entry.IsBenchmark() && Entry.Error.isEmpty() && Entry.Layout.isEmpty() && Entry.RepetitionSpread < 0)
                    AddPlainSample.Add({RunId, int(Position), Candidate, Entry.Alignment,
                        Entry.Outcome == TResultEntry::Figure ? QVariant(Entry.Value)
                                                              : NullOf(QMetaType::Double),
                        IsSelfReported(Entry) ? 1 : 0});
                else if (Entry.IsBenchmark())
                    AddSample.Add({RunId, int(Position), Candidate, Entry.Alignment,
                        Entry.Outcome == TResultEntry::Figure ? QVariant(Entry.Value)
                                                              : NullOf(QMetaType::Double),
                        Entry.Error, Entry.Layout,
                        Entry.RepetitionSpread >= 0 ? QVariant(Entry.RepetitionSpread) : NullOf(QMetaType::Double),
                        IsSelfReported(Entry) ? 1 : 0});
                else
                    AddOutcome.Add({RunId, int(Position), Candidate, Entry.Alignment,
                        Entry.Outcome == TResultEntry::Passed ? 1 : 0, Entry.Error, IsSelfReported(Entry) ? 1 : 0});
            }
        }
        AddSample.Flush();
        AddPlainSample.Flush();
        AddOutcome.Flush();
        AddProvenance.Flush();
    }

    // Rows of one table, many to a prepared statement: one statement per
    // line would cost a round trip per line to a server, and in SQLite the
    // driver's work per statement.  SQLite is told to fail a statement
    // without undoing its own part (OR FAIL): otherwise it writes every page
    // a statement of many rows changes to a statement journal first, some
    // twenty writes per row, and the transaction, which a failure rolls
    // back whole, needs none of that.  The statement's text is made of
    // placeholders only; every value is bound.
    class TRowWriter {
    public:
        // Head: "INSERT INTO table (columns) VALUES ".
        TRowWriter(const TPrivate &Store, QString Head, int Columns)
            : Store(Store),
              Head(Store.IsSQLite() ? Head.replace(QLatin1String("INSERT INTO"), QLatin1String("INSERT OR FAIL INTO"))
                                    : Head),
              Columns(Columns)
        {
        }

        void Add(const QVariantList &Row)
        {
            // Appends the row's values one by one, not the row as a single element, so Pending
            // lines up with the placeholders of all rows in turn.
            Pending += Row;
            if (++Rows == RowsPerStatement)
                Flush();
        }

        void Flush()
        {
            if (Rows == 0)
                return;
            TStoreRows &Insert = Statement(Rows);
            Insert.Execute(Pending);
            while (Insert.Next()) {
            }
            Pending.clear();
            Rows = 0;
        }

    private:
        // The statement for Rows rows, prepared the first time the
        // connection needs it.
        TStoreRows &Statement(int Rows)
        {
            auto Found = Statements.find(Rows);
            if (Found == Statements.end()) {
                const QString Row = QLatin1Char('(') + QStringList(Columns, QStringLiteral("?")).join(QStringLiteral(", "))
                    + QLatin1Char(')');
                Found = Statements.insert(Rows, &Store.RowStatement(Head + QStringList(Rows, Row).join(QStringLiteral(", "))));
            }
            return **Found;
        }

        static constexpr int RowsPerStatement = 100;
        const TPrivate &Store;
        QString Head;
        int Columns;
        int Rows = 0;
        QVariantList Pending;
        QHash<int, TStoreRows *> Statements;
    };

    // ---- The runs' provenance ----------------------------------------------

    // The id of the code set of every block that tells its candidates'
    // code, by the set's digest; sets the store lacks are made, in digest
    // order like every row two writers may make at once.
    std::map<QString, QVariant> MakeCodeSets(const QList<TPendingBlock> &Pending, TKnownIds &Found) const
    {
        std::map<QString, const QMap<QString, QString> *> Sets;
        for (const TPendingBlock &Block : Pending)
            if (!Block.Block->Provenance.CodeSha256.isEmpty())
                Sets.emplace(CodeSetDigest(Block.Block->Provenance.CodeSha256), &Block.Block->Provenance.CodeSha256);
        std::map<QString, QVariant> Ids;
        if (Sets.empty())
            return Ids;
        QSqlQuery &Find = Statement(QStringLiteral("SELECT id FROM code_sets WHERE digest = ?"));
        QSqlQuery &Make = Statement(
            QStringLiteral("INSERT INTO code_sets (digest) VALUES (?) ON CONFLICT (digest) DO NOTHING RETURNING id"));
        TRowWriter AddMember(*this, QStringLiteral(
            "INSERT INTO code_set_members (set_id, candidate, code_sha256) VALUES "), 3);
        for (const auto &[Digest, Code] : Sets) {
            if (const auto Committed = Known.CodeSets.find(Digest); Committed != Known.CodeSets.end()) {
                Ids.emplace(Digest, Committed->second);
                continue;
            }
            QVariant Id = Single(Find, {Digest});
            if (!Id.isValid()) {
                // the writer that made the set gives its members
                Id = Single(Make, {Digest});
                if (Id.isValid())
                    for (auto Member = Code->cbegin(); Member != Code->cend(); ++Member)
                        AddMember.Add({Id, Member.key(), Member.value()});
                else
                    Id = GetOrMake(Find, Make, {Digest});
            }
            Ids.emplace(Digest, Id);
            Found.CodeSets.emplace(Digest, Id);
        }
        AddMember.Flush();
        return Ids;
    }

    // Adds a new run's provenance, where its block tells one, many rows to
    // a statement like the lines.
    class TProvenanceWriter {
    public:
        TProvenanceWriter(const TPrivate &Store, const QList<TPendingBlock> &Pending, TKnownIds &Found)
            : CodeSets(Store.MakeCodeSets(Pending, Found)),
              Rows(Store, QStringLiteral("INSERT INTO run_provenance (run_id, tool_version, tool_build, kernel, "
                                         "microcode, smt, code_set_id) VALUES "), 7)
        {
        }

        void Add(const QVariant &RunId, const TRunProvenance &Provenance)
        {
            if (Provenance.IsEmpty())
                return;
            Rows.Add({RunId, Provenance.ToolVersion, Provenance.ToolBuild, Provenance.Kernel, Provenance.Microcode,
                      Provenance.Smt,
                      Provenance.CodeSha256.isEmpty() ? NullOf(QMetaType::Int)
                                                      : CodeSets.at(CodeSetDigest(Provenance.CodeSha256))});
        }
        void Flush() { Rows.Flush(); }

    private:
        const std::map<QString, QVariant> CodeSets;
        TRowWriter Rows;
    };

    // The provenance of the chosen runs into their headers.  A run's row
    // is small and the code sets are few (runs of one build share one), so
    // both tables are read whole rather than run by run.
    void FetchProvenance(QList<TStoredRun> &Runs) const
    {
        if (Runs.isEmpty())
            return;
        QHash<int, qsizetype> IndexOfRun;
        for (qsizetype Index = 0; Index < Runs.size(); ++Index)
            IndexOfRun.insert(Runs[Index].Id, Index);
        QHash<int, QMap<QString, QString>> Sets;
        QSqlQuery Members = Prepare(QStringLiteral("SELECT set_id, candidate, code_sha256 FROM code_set_members"));
        Exec(Members, {});
        while (Members.next())
            Sets[Members.value(0).toInt()].insert(TextOf(Members.value(1)), TextOf(Members.value(2)));
        QSqlQuery Rows = Prepare(QStringLiteral(
            "SELECT run_id, tool_version, tool_build, kernel, microcode, smt, code_set_id FROM run_provenance"));
        Exec(Rows, {});
        while (Rows.next()) {
            const auto Run = IndexOfRun.constFind(Rows.value(0).toInt());
            if (Run == IndexOfRun.cend())
                continue;
            TRunProvenance &Provenance = Runs[*Run].Header.Provenance;
            Provenance.ToolVersion = TextOf(Rows.value(1));
            Provenance.ToolBuild = TextOf(Rows.value(2));
            Provenance.Kernel = TextOf(Rows.value(3));
            Provenance.Microcode = TextOf(Rows.value(4));
            Provenance.Smt = TextOf(Rows.value(5));
            if (!Rows.value(6).isNull())
                Provenance.CodeSha256 = Sets.value(Rows.value(6).toInt());
        }
    }

    // ------------------------------------------------------------------------

    // Runs that version 1 stored, which stored blocks cut short too: one of
    // them that is the beginning of a complete block now stored (the same
    // header, fewer lines, each of them the block's) is that block, and
    // goes.  A store without such runs costs one look.
    class TCutShortRuns {
    public:
        explicit TCutShortRuns(const TPrivate &Store) : Store(Store)
        {
            QSqlQuery &Any = Store.Statement(QStringLiteral("SELECT id FROM runs WHERE complete IS NULL LIMIT 1"));
            Present = Store.Single(Any, {}).isValid();
        }

        void ReplaceBy(const QVariant &RunId, int Machine, const TResultBlock &Block) const
        {
            if (!Present)
                return;
            QSqlQuery Find = Store.Prepare(QStringLiteral(
                "SELECT id FROM runs WHERE complete IS NULL AND machine_id = ? AND kind = ? AND figure = ? "
                "AND date_text = ? AND processor = ? AND os = ? AND id <> ?"));
            Store.Exec(Find, {Machine, KindText(Block.Kind), Block.FigureName, Block.Date, Block.Processor,
                              Block.Os, RunId});
            QVariantList Runs;
            while (Find.next())
                Runs.append(Find.value(0));
            for (const QVariant &Run : Runs) {
                if (!IsBeginningOf(Run, Block))
                    continue;
                for (const char *Statement : {"DELETE FROM samples WHERE run_id = ?", "DELETE FROM outcomes WHERE run_id = ?",
                                              "DELETE FROM run_provenance WHERE run_id = ?",
                                              "DELETE FROM runs WHERE id = ?"}) {
                    QSqlQuery Delete = Store.Prepare(QLatin1String(Statement));
                    Store.Exec(Delete, {Run});
                }
            }
        }

    private:
        bool IsBeginningOf(const QVariant &Run, const TResultBlock &Block) const
        {
            const bool Samples = Block.Kind == TBlockKind::Benchmark;
            QSqlQuery Lines = Store.Prepare(Samples
                    ? QStringLiteral("SELECT c.name, l.alignment, l.figure, l.error FROM samples l "
                                     "JOIN candidates c ON c.id = l.candidate_id WHERE l.run_id = ? ORDER BY l.position")
                    : QStringLiteral("SELECT c.name, l.alignment, l.passed, l.error FROM outcomes l "
                                     "JOIN candidates c ON c.id = l.candidate_id WHERE l.run_id = ? ORDER BY l.position"));
            Store.Exec(Lines, {Run});
            qsizetype Position = 0;
            for (; Lines.next(); ++Position) {
                if (Position >= Block.Entries.size())
                    return false;
                const TResultEntry &Entry = Block.Entries[Position];
                const QVariant Result = Lines.value(2);
                const bool Same = Store.TextOf(Lines.value(0)) == Entry.Name
                    && Store.TextOf(Lines.value(1)) == Entry.Alignment && Store.TextOf(Lines.value(3)) == Entry.Error
                    && (Samples ? (Result.isNull() ? Entry.Outcome == TResultEntry::FailedRun
                                                   : Entry.Outcome == TResultEntry::Figure && Result.toDouble() == Entry.Value)
                                : (Result.toInt() != 0) == (Entry.Outcome == TResultEntry::Passed));
                if (!Same)
                    return false;
            }
            // as long as the block, it is no beginning of it
            return Position < Block.Entries.size();
        }

        const TPrivate &Store;
        bool Present = false;
    };

    // The candidates a filter lets through, by id; every candidate without
    // a candidate filter.
    QHash<int, TCandidateKey> MatchingCandidates(const TBlockFilter &Filter) const
    {
        QHash<int, TCandidateKey> Candidates;
        QSqlQuery Query = Prepare(QStringLiteral("SELECT id, name, placement, code_sha256 FROM candidates"));
        Exec(Query, {});
        while (Query.next()) {
            const QString Name = TextOf(Query.value(1));
            if (!Filter.Candidate || Filter.Candidate->Matches(Name))
                Candidates.insert(Query.value(0).toInt(), {Name, Query.value(2).toInt(), TextOf(Query.value(3))});
        }
        return Candidates;
    }

    // "(?, ?, ...)" for the ids, and the ids to bind; empty when there are
    // too many for one statement, and the rows are then chosen here.
    static QString IdList(const QHash<int, TCandidateKey> &Candidates, QVariantList &Values)
    {
        if (Candidates.isEmpty() || Candidates.size() > MaximumBoundIds)
            return QString();
        for (auto Id = Candidates.keyBegin(); Id != Candidates.keyEnd(); ++Id)
            Values.append(*Id);
        return QLatin1Char('(') + QStringList(Candidates.size(), QStringLiteral("?")).join(QStringLiteral(", "))
            + QLatin1Char(')');
    }

    // The comparisons of Pending that the store does not hold yet, each
    // with its lines.
    void AddComparisons(const QList<const TStoredComparison *> &Pending, TImportCount &Count) const
    {
        QSqlQuery FindMachine = Prepare(QStringLiteral("SELECT id FROM machines WHERE name = ?"));
        QSqlQuery MakeMachine =
            Prepare(QStringLiteral("INSERT INTO machines (name) VALUES (?) ON CONFLICT (name) DO NOTHING"));
        std::map<QString, int> Machines;
        for (const TStoredComparison *Comparison : Pending)
            Machines.emplace(Comparison->Machine, 0);
        for (auto &[Name, Id] : Machines)
            Id = GetOrMake(FindMachine, MakeMachine, {Name});
        QSqlQuery AddComparison = Prepare(QStringLiteral(
            "INSERT INTO comparisons (digest, machine_id, date_text, run_time, processor, processor_tag, os, "
            "baseline, seed, method, rounds, rounds_set_aside, seconds, file_name, imported) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (digest) DO NOTHING RETURNING id"));
        TRowWriter AddLine(*this, QStringLiteral(
            "INSERT INTO comparison_lines (comparison_id, position, kind, name, ratio, ci_low, ci_high, "
            "cycles_per_call, verdict) VALUES "), 9);
        const QString Now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        const auto EndOf = [](double Value) { return std::isfinite(Value) ? QVariant(Value) : NullOf(QMetaType::Double); };
        for (const TStoredComparison *Comparison : Pending) {
            const std::optional<QDateTime> Time = ParseRunTime(Comparison->Date);
            const QVariant Id = Single(AddComparison,
                {ComparisonDigest(*Comparison), Machines.at(Comparison->Machine), Comparison->Date,
                    Time ? QVariant(qlonglong(Time->toSecsSinceEpoch())) : NullOf(QMetaType::LongLong),
                    Comparison->Processor, Comparison->ProcessorTag, Comparison->Os, Comparison->Baseline,
                    Comparison->Seed, Comparison->Method, Comparison->Rounds, Comparison->RoundsSetAside,
                    Comparison->Seconds, Comparison->FileName, Now});
            if (!Id.isValid())
                continue;   // the store has it
            ++Count.Added;
            for (qsizetype Position = 0; Position < Comparison->Lines.size(); ++Position) {
                const TComparisonLine &Line = Comparison->Lines[Position];
                AddLine.Add({Id, int(Position), QLatin1String(LineKinds[Line.Kind]), Line.Name, Line.Ratio,
                    EndOf(Line.Low), EndOf(Line.High), Line.CyclesPerCall, Line.Verdict});
            }
        }
        AddLine.Flush();
    }

    QList<TStoredComparison> FetchComparisons(const QString &Machine) const
    {
        QList<TStoredComparison> Comparisons;
        QHash<int, qsizetype> IndexOf;
        QSqlQuery Query = Prepare(QStringLiteral(
            "SELECT c.id, m.name, c.date_text, c.processor, c.processor_tag, c.os, c.baseline, c.seed, c.method, "
            "c.rounds, c.rounds_set_aside, c.seconds, c.file_name FROM comparisons c "
            "JOIN machines m ON m.id = c.machine_id "
            "ORDER BY CASE WHEN c.run_time IS NULL THEN 0 ELSE 1 END, c.run_time, c.id"));
        Exec(Query, {});
        while (Query.next()) {
            TStoredComparison Comparison;
            Comparison.Machine = TextOf(Query.value(1));
            Comparison.Date = TextOf(Query.value(2));
            Comparison.Processor = TextOf(Query.value(3));
            Comparison.ProcessorTag = TextOf(Query.value(4));
            Comparison.Os = TextOf(Query.value(5));
            Comparison.Baseline = TextOf(Query.value(6));
            Comparison.Seed = TextOf(Query.value(7));
            Comparison.Method = TextOf(Query.value(8));
            Comparison.Rounds = Query.value(9).toInt();
            Comparison.RoundsSetAside = Query.value(10).toInt();
            Comparison.Seconds = Query.value(11).toDouble();
            Comparison.FileName = TextOf(Query.value(12));
            if (!IsComparisonOfMachine(Comparison, Machine))
                continue;
            IndexOf.insert(Query.value(0).toInt(), Comparisons.size());
            Comparisons.append(Comparison);
        }
        QSqlQuery Lines = Prepare(QStringLiteral(
            "SELECT comparison_id, kind, name, ratio, ci_low, ci_high, cycles_per_call, verdict "
            "FROM comparison_lines ORDER BY comparison_id, position"));
        Exec(Lines, {});
        const auto EndOf = [](const QVariant &Value) {
            return Value.isNull() ? std::numeric_limits<double>::quiet_NaN() : Value.toDouble();
        };
        while (Lines.next()) {
            const auto Found = IndexOf.constFind(Lines.value(0).toInt());
            if (Found == IndexOf.cend())
                continue;
            TComparisonLine Line;
            const QString Kind = TextOf(Lines.value(1));
            Line.Kind = Kind == QLatin1String("implementation") ? TComparisonLine::Implementation
                : Kind == QLatin1String("placement")            ? TComparisonLine::Placement
                                                                 : TComparisonLine::Candidate;
            Line.Name = TextOf(Lines.value(2));
            Line.Ratio = Lines.value(3).toDouble();
            Line.Low = EndOf(Lines.value(4));
            Line.High = EndOf(Lines.value(5));
            Line.CyclesPerCall = Lines.value(6).toDouble();
            Line.Verdict = TextOf(Lines.value(7));
            Comparisons[*Found].Lines.append(Line);
        }
        return Comparisons;
    }

    // The runs the filter lets through, in run order, with their headers;
    // a run a candidate filter leaves empty is kept when it cannot be told
    // here, and dropped as its lines are read.  The date is asked of the
    // database, the machine as FilterBlocks asks it, and the latest N are
    // chosen as FilterBlocks chooses them.
    QList<TStoredRun> SelectRuns(const TBlockFilter &Filter, const QHash<int, TCandidateKey> &Candidates) const
    {
        QString Where;
        QVariantList Values;
        if (Filter.Since) {
            Where += QStringLiteral(" AND r.run_time >= ?");
            Values.append(qlonglong(Filter.Since->toSecsSinceEpoch()));
        }
        if (Filter.Candidate && Filter.Last > 0) {
            // which runs have a matching line at all decides which are the latest
            QVariantList Ids;
            const QString List = IdList(Candidates, Ids);
            if (Candidates.isEmpty())
                return {};
            if (!List.isEmpty()) {
                Where += QStringLiteral(" AND (EXISTS (SELECT 1 FROM samples s WHERE s.run_id = r.id AND s.candidate_id IN %1)"
                                        " OR EXISTS (SELECT 1 FROM outcomes o WHERE o.run_id = r.id AND o.candidate_id IN %1))")
                             .arg(List);
                Values += Ids;
                Values += Ids;
            }
        }
        // too many candidates for one statement: each run is asked here
        const bool AskEachRun = Filter.Candidate && Filter.Last > 0 && Candidates.size() > MaximumBoundIds;
        QSqlQuery Lines = Prepare(QStringLiteral(
            "SELECT candidate_id FROM samples WHERE run_id = ? UNION ALL SELECT candidate_id FROM outcomes WHERE run_id = ?"));
        TStoreRows Query = Rows(QLatin1String(StoredRunSelect)
            + (Where.isEmpty() ? QString() : QStringLiteral(" WHERE") + Where.mid(4)) + QLatin1String(StoredRunOrder));
        Query.Execute(Values);
        QList<TStoredRun> Runs;
        while (Query.Next()) {
            TStoredRun Run = RunOf(Query);
            const TResultBlock &Block = Run.Header;
            if (!IsOfMachine(Block, Filter.Machine))
                continue;
            if (AskEachRun && !HasLineOf(Lines, Run.Id, Candidates))
                continue;
            Runs.append(std::move(Run));
        }
        if (Filter.Last <= 0 || Runs.size() <= Filter.Last)
            return Runs;
        // the latest by time, undated ones the oldest, equal times by order
        QList<qsizetype> Order(Runs.size());
        std::iota(Order.begin(), Order.end(), 0);
        const auto Key = [&Runs](qsizetype Index) {
            const std::optional<QDateTime> &Time = Runs[Index].Header.RunTime;
            return std::make_tuple(Time.has_value(), Time ? Time->toMSecsSinceEpoch() : 0, Index);
        };
        std::nth_element(Order.begin(), Order.end() - Filter.Last, Order.end(),
                         [&](qsizetype A, qsizetype B) { return Key(A) < Key(B); });
        QList<qsizetype> Latest(Order.end() - Filter.Last, Order.end());
        std::sort(Latest.begin(), Latest.end());
        QList<TStoredRun> Chosen;
        for (qsizetype Index : Latest)
            Chosen.append(std::move(Runs[Index]));
        return Chosen;
    }

    bool HasLineOf(QSqlQuery &Lines, int Run, const QHash<int, TCandidateKey> &Candidates) const
    {
        Exec(Lines, {Run, Run});
        bool Found = false;
        while (!Found && Lines.next())
            Found = Candidates.contains(Lines.value(0).toInt());
        Lines.finish();
        return Found;
    }

    // Every chosen run with its lines, one run at a time: a run's lines are
    // a range of the primary key, in the order of the file.  Only what the
    // receiver keeps is held.  Sent tells whether the receiver has been
    // given anything.
    void Stream(const TBlockFilter &Filter, TResultReceiver &Receiver, bool &Sent) const
    {
        const QHash<int, TCandidateKey> Candidates = MatchingCandidates(Filter);
        QList<TStoredRun> Runs = SelectRuns(Filter, Candidates);
        if (Filter.Candidate && Candidates.isEmpty())
            return;
        FetchProvenance(Runs);
        QVariantList Ids;
        const QString List = Filter.Candidate ? IdList(Candidates, Ids) : QString();
        // "+" keeps SQLite on the primary key rather than the candidate
        // index, so that the lines come in their order without a sort
        const QString OfCandidates = List.isEmpty() ? QString() : QStringLiteral(" AND +candidate_id IN ") + List;
        TStoreRows Samples = Rows(QStringLiteral(
            "SELECT candidate_id, alignment, figure, error, layout, repetition_spread FROM samples "
            "WHERE run_id = ?%1 ORDER BY position")
                                      .arg(OfCandidates));
        TStoreRows Outcomes = Rows(QStringLiteral(
            "SELECT candidate_id, alignment, passed, error FROM outcomes WHERE run_id = ?%1 ORDER BY position")
                                       .arg(OfCandidates));
        // a few candidates among many runs: their lines through the
        // candidate index, held until their runs come (what is printed)
        const bool ByCandidate = Filter.Candidate && Candidates.size() <= FewCandidates
            && Runs.size() > FewCandidates * 4;
        QHash<int, std::map<int, TResultEntry>> Chosen;
        if (ByCandidate)
            Chosen = LinesOfCandidates(Runs, Candidates);
        QVariantList Values{0};
        Values += Ids;
        QList<TResultEntry> Lines;
        for (const TStoredRun &Run : Runs) {
            const bool IsBenchmark = Run.Header.Kind == TBlockKind::Benchmark;
            Values[0] = Run.Id;
            Lines.clear();
            if (ByCandidate) {
                for (auto &[Position, Entry] : Chosen.take(Run.Id))
                    Lines.append(std::move(Entry));
            } else {
                ReadLines(IsBenchmark ? Samples : Outcomes, Values, IsBenchmark, Candidates, Lines);
            }
            // a candidate filter shows a run only with a line it lets through
            if (Filter.Candidate && Lines.isEmpty())
                continue;
            Sent = true;
            Receiver.BeginBlock(Run.Header);
            for (const TResultEntry &Entry : Lines)
                Receiver.AddEntry(Entry);
            Receiver.EndBlock();
        }
    }

    // The lines of the candidates among Runs, by run and position.
    QHash<int, std::map<int, TResultEntry>> LinesOfCandidates(const QList<TStoredRun> &Runs,
                                                              const QHash<int, TCandidateKey> &Candidates) const
    {
        QSet<int> Wanted;
        for (const TStoredRun &Run : Runs)
            Wanted.insert(Run.Id);
        QHash<int, std::map<int, TResultEntry>> Chosen;
        for (const bool IsBenchmark : {true, false}) {
            TStoreRows Query = Rows(IsBenchmark
                    ? QStringLiteral("SELECT run_id, position, alignment, figure, error, layout, repetition_spread "
                                     "FROM samples WHERE candidate_id = ?")
                    : QStringLiteral("SELECT run_id, position, alignment, passed, error FROM outcomes "
                                     "WHERE candidate_id = ?"));
            for (auto Key = Candidates.cbegin(); Key != Candidates.cend(); ++Key) {
                Query.Execute({Key.key()});
                while (Query.Next()) {
                    const int Run = int(Query.Integer(0));
                    if (!Wanted.contains(Run))
                        continue;
                    TResultEntry Entry = EntryOf(Query, 2, IsBenchmark);
                    Entry.Name = Key->Name;
                    Entry.Placement = Key->Placement;
                    Entry.CodeSha256 = Key->CodeSha256;
                    Chosen[Run].emplace(int(Query.Integer(1)), std::move(Entry));
                }
            }
        }
        return Chosen;
    }

    // A run's lines one row each, every value as the database holds it.
    static void ReadLines(TStoreRows &Query, const QVariantList &Values, bool IsBenchmark,
                          const QHash<int, TCandidateKey> &Candidates, QList<TResultEntry> &Lines)
    {
        Query.Execute(Values);
        while (Query.Next()) {
            const auto Key = Candidates.constFind(int(Query.Integer(0)));
            if (Key == Candidates.cend())
                continue;
            TResultEntry Entry = EntryOf(Query, 1, IsBenchmark);
            Entry.Name = Key->Name;
            Entry.Placement = Key->Placement;
            Entry.CodeSha256 = Key->CodeSha256;
            Lines.append(std::move(Entry));
        }
    }

    // Bound ids in one statement at most, twice over in the choice of the
    // latest runs: SQLite takes 32766 parameters since 3.32, PostgreSQL 65535.
    static constexpr int MaximumBoundIds = 16000;
    // Up to this many candidates, a candidate filter reads their lines by
    // candidate rather than run by run.
    static constexpr int FewCandidates = 64;
};

const char StoredRunSelect[] = "SELECT r.id, r.kind, r.figure, r.date_text, r.processor, r.processor_tag, r.os, "
                               "r.file_name, r.block_index, r.line, r.run_time, m.name, r.fingerprint, p.smt "
                               "FROM runs r JOIN machines m ON m.id = r.machine_id "
                               "LEFT JOIN run_provenance p ON p.run_id = r.id";
const char StoredRunOrder[] = " ORDER BY CASE WHEN r.run_time IS NULL THEN 0 ELSE 1 END, r.run_time, "
                              "r.file_name, r.block_index, r.id";

// Made for messages: the connection options are left out, and a password is not among the fields
// to begin with.
QString TStoreLocation::Text() const
{
    if (Kind == SQLite)
        return FileName;
    QUrl Url;
    Url.setScheme(QStringLiteral("postgresql"));
    Url.setUserName(User);
    Url.setHost(Host);
    Url.setPort(Port);
    Url.setPath(QLatin1Char('/') + Database);
    return Url.toString();
}

TFallible<TStoreLocation> ParseStoreLocation(const QString &Text)
{
    TStoreLocation Location;
    if (Text.isEmpty())
        return TFailure{QStringLiteral("an empty store location")};
    const qsizetype Scheme = Text.indexOf(QLatin1String("://"));
    if (Scheme < 0) {
        Location.FileName = Text;
        return Location;
    }
    const QUrl Url(Text, QUrl::StrictMode);
    const QString Name = Url.scheme().toLower();
    if (Name != QLatin1String("postgresql") && Name != QLatin1String("postgres"))
        return TFailure{QStringLiteral("unknown store \"%1\": a file name or postgresql://user@host:port/name")
                            .arg(Text.left(Scheme + 3))};
    // never repeat the text: it may hold the password
    if (!Url.password().isEmpty())
        return TFailure{QStringLiteral("a password does not belong in the store URL, where the process list "
                                       "and logs show it: give it in PGPASSWORD or ~/.pgpass")};
    if (!Url.isValid())
        return TFailure{QStringLiteral("not a PostgreSQL URL: %1").arg(Url.errorString())};
    Location.Kind = TStoreLocation::PostgreSQL;
    Location.Host = Url.host();
    Location.User = Url.userName();
    Location.Port = Url.port(5432);
    Location.Database = Url.path().mid(1);
    if (Location.Database.isEmpty() || Location.Database.contains(QLatin1Char('/')))
        return TFailure{QStringLiteral("the PostgreSQL URL names no database: postgresql://user@host:port/name")};
    // Only options whose values cannot carry further libpq settings: the
    // driver passes them on as they are.
    QStringList Options{QStringLiteral("connect_timeout=10")};
    static const QStringList SslModes{QStringLiteral("disable"), QStringLiteral("allow"),
        QStringLiteral("prefer"), QStringLiteral("require"), QStringLiteral("verify-ca"),
        QStringLiteral("verify-full")};
    for (const auto &[Key, Value] : QUrlQuery(Url).queryItems(QUrl::FullyDecoded)) {
        if (Key == QLatin1String("sslmode") && SslModes.contains(Value)) {
            Options.append(QStringLiteral("sslmode=") + Value);
        } else if (Key == QLatin1String("connect_timeout") && !Value.isEmpty() && Value.size() <= 4
                   && std::all_of(Value.cbegin(), Value.cend(), [](QChar C) { return C.isDigit(); })) {
            Options[0] = QStringLiteral("connect_timeout=") + Value;
        } else {
            return TFailure{QStringLiteral("the store URL's parameter \"%1\" is not one of sslmode "
                                           "(disable ... verify-full) and connect_timeout (seconds)")
                                .arg(Key)};
        }
    }
    Location.Options = Options.join(QLatin1Char(';'));
    return Location;
}

TResultStore::TResultStore(const TStoreLocation &Location)
    : D(std::make_unique<TPrivate>())
{
    static QAtomicInteger<int> Connections;
    D->Location = Location;
    D->ConnectionName = QStringLiteral("tarvesk-store-%1").arg(Connections.fetchAndAddRelaxed(1));
    const QString Driver = D->IsSQLite() ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(Driver)) {
        D->Error = QStringLiteral("Qt's %1 driver is not installed (Debian: %2)")
                       .arg(D->IsSQLite() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                           D->IsSQLite() ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql"));
        return;
    }
    QSqlDatabase Database = QSqlDatabase::addDatabase(Driver, D->ConnectionName);
    if (D->IsSQLite()) {
        Database.setDatabaseName(Location.FileName);
        // each statement waits this long for a lock; the transaction's
        // retries wait for the rest of the limit
        Database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        Database.setHostName(Location.Host);
        Database.setPort(Location.Port);
        Database.setUserName(Location.User);
        Database.setDatabaseName(Location.Database);
        Database.setConnectOptions(Location.Options);
    }
    if (!Database.open()) {
        D->Error = Database.lastError().text();
        return;
    }
    D->LendNativeHandle();
    // the notices of "IF NOT EXISTS" are no news for a user
    if (!D->IsSQLite() && !D->Retrying(WaitLimit, [&] { D->Run(QStringLiteral("SET client_min_messages TO warning")); }))
        return;
    D->Open = D->Migrate(WaitLimit);
}

TResultStore::~TResultStore()
{
    // the prepared statements go before their connection
    D->Statements.clear();
    D->RowStatements.clear();
    QSqlDatabase::database(D->ConnectionName, false).close();
    QSqlDatabase::removeDatabase(D->ConnectionName);
}

bool TResultStore::IsOpen() const
{
    return D->Open;
}

QString TResultStore::Error() const
{
    return D->Error;
}

int TResultStore::SchemaVersion() const
{
    return D->Version;
}

TFallible<TImportCount> TResultStore::Import(const QList<TResultBlock> &Blocks)
{
    if (!D->Open)
        return TFailure{D->Error};
    QList<TPendingBlock> Pending;
    QSet<QString> Seen;
    TImportCount Count;
    for (const TResultBlock &Block : Blocks) {
        // a block cut short is shown by the reading commands, never stored:
        // its complete copy, when it comes, is the run
        if (!Block.Complete)
            continue;
        ++Count.Blocks;
        // the run time and the machine as the block's reader found them
        TPendingBlock Next{&Block, BlockDigest(Block), RunIdentity(Block), Block.MachineName, std::nullopt};
        if (Seen.contains(Next.Digest))
            continue;
        Seen.insert(Next.Digest);
        if (Block.RunTime)
            Next.RunTime = Block.RunTime->toSecsSinceEpoch();
        Pending.append(Next);
    }
    // the same order of locks in every writer
    std::sort(Pending.begin(), Pending.end(),
        [](const TPendingBlock &A, const TPendingBlock &B) { return A.Digest < B.Digest; });
    TKnownIds Found;
    if (!D->Transaction(WaitLimit, TPrivate::TMode::Write, [&] {
            Count.Added = 0;
            Found = {};
            D->Add(Pending, Count, Found);
        }))
        return TFailure{D->Error};
    D->Known.Merge(std::move(Found));
    return Count;
}

TFallible<TImportCount> TResultStore::ImportComparisons(const QList<TStoredComparison> &Comparisons)
{
    if (!D->Open)
        return TFailure{D->Error};
    QList<const TStoredComparison *> Pending;
    for (const TStoredComparison &Comparison : Comparisons)
        Pending.append(&Comparison);
    TImportCount Count;
    Count.Blocks = int(Comparisons.size());
    if (!D->Transaction(WaitLimit, TPrivate::TMode::Write, [&] {
            Count.Added = 0;
            D->AddComparisons(Pending, Count);
        }))
        return TFailure{D->Error};
    return Count;
}

TFallible<QList<TStoredComparison>> TResultStore::ReadComparisons(const QString &Machine)
{
    if (!D->Open)
        return TFailure{D->Error};
    QList<TStoredComparison> Comparisons;
    if (!D->Transaction(WaitLimit, TPrivate::TMode::Read, [&] { Comparisons = D->FetchComparisons(Machine); }))
        return TFailure{D->Error};
    return Comparisons;
}

TFallible<void> TResultStore::Read(const TBlockFilter &Filter, TResultReceiver &Receiver)
{
    if (!D->Open)
        return TFailure{D->Error};
    bool Sent = false;
    if (!D->Transaction(WaitLimit, TPrivate::TMode::Read, [&] {
            try {
                D->Stream(Filter, Receiver, Sent);
            } catch (TStoreFault &Fault) {
                // what the receiver has been given cannot be taken back: no
                // second attempt then
                Fault.Transient = Fault.Transient && !Sent;
                throw;
            }
        }))
        return TFailure{D->Error};
    return {};
}

TFallible<QList<TResultBlock>> TResultStore::Read(const TBlockFilter &Filter)
{
    TResultCollector Collector;
    if (const TFallible<void> Done = Read(Filter, Collector); !Done)
        return TFailure{Done.Failure()};
    return std::move(Collector.Result.Blocks);
}

TFallible<void> TResultStore::Transaction(TAccess Access, const std::function<void()> &Work)
{
    if (!D->Open)
        return TFailure{D->Error};
    try {
        if (!D->Transaction(WaitLimit, Access == TAccess::Read ? TPrivate::TMode::Read : TPrivate::TMode::Write, Work))
            return TFailure{D->Error};
    } catch (const TarveskError &Error) {
        D->Rollback();
        return TFailure{QString::fromUtf8(Error.what())};
    }
    return {};
}

TStoredRun TResultStore::StoredRunOf(const TStoreRows &Row) const
{
    return TPrivate::RunOf(Row);
}

TResultEntry TResultStore::StoredEntryOf(const TStoreRows &Row, int Column, bool Benchmark) const
{
    return TPrivate::EntryOf(Row, Column, Benchmark);
}

TStoreRows TResultStore::Rows(const QString &Statement) const
{
    return D->Rows(Statement);
}

QString TResultStore::StoredText(const QVariant &Value) const
{
    return D->TextOf(Value);
}

QSqlQuery TResultStore::Execute(const QString &Statement, const QVariantList &Values) const
{
    QSqlQuery Query = D->Prepare(Statement);
    D->Exec(Query, Values);
    return Query;
}

namespace {

// The bytes a block's digest is taken over, written into one buffer that
// keeps its room from block to block: each field with its length before
// it, so that no two blocks feed the same bytes; numbers as text, so that
// every machine that writes into a shared store computes the same digest.
class TDigestBytes {
public:
    void Clear() { Content.resize(0); }

    void Feed(QByteArrayView Bytes)
    {
        Number(Bytes.size());
        Content += ':';
        Content += Bytes;
    }

    // The text as UTF-8; ASCII, nearly all of a result file, without a
    // conversion of its own.
    void Feed(const QString &Text)
    {
        Scratch.resize(Text.size());
        char *Out = Scratch.data();
        for (const QChar Character : Text) {
            if (Character.unicode() >= 0x80) {
                Feed(QByteArrayView(Text.toUtf8()));
                return;
            }
            *Out++ = char(Character.unicode());
        }
        Feed(QByteArrayView(Scratch));
    }

    void Feed(qint64 Value)
    {
        char Digits[24];
        const auto End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
        Feed(QByteArrayView(Digits, End - Digits));
    }

    const QByteArray &Bytes() const { return Content; }

private:
    void Number(qsizetype Value)
    {
        char Digits[24];
        const auto End = std::to_chars(Digits, Digits + sizeof Digits, qint64(Value)).ptr;
        Content.append(Digits, End - Digits);
    }

    QByteArray Content, Scratch;
};

} // namespace

// The digest leaves the fingerprint out, as it leaves out where the block
// was read from: a store made before it was read keeps knowing its blocks.
QString BlockDigest(const TResultBlock &Block)
{
    thread_local TDigestBytes Content;
    Content.Clear();
    Content.Feed(QByteArrayView("tarvesk block 1"));
    Content.Feed(KindText(Block.Kind));
    for (const QString *Field : {&Block.FigureName, &Block.Date, &Block.Processor, &Block.Os})
        Content.Feed(*Field);
    Content.Feed(qint64(Block.Entries.size()));
    for (const TResultEntry &Entry : Block.Entries) {
        Content.Feed(Entry.Name);
        Content.Feed(Entry.Alignment);
        Content.Feed(qint64(Entry.Outcome));
        // figures are whole numbers; printing a double is the slow way
        if (Entry.Value == std::trunc(Entry.Value) && std::abs(Entry.Value) < 1e15)
            Content.Feed(qint64(Entry.Value));
        else
            Content.Feed(QByteArrayView(QByteArray::number(Entry.Value, 'g', 17)));
        Content.Feed(qint64(Entry.Placement));
        Content.Feed(Entry.CodeSha256);
        Content.Feed(Entry.Error);
    }
    return QString::fromLatin1(QCryptographicHash::hash(Content.Bytes(), QCryptographicHash::Sha256).toHex());
}

QList<TFileImport> ImportResultFiles(TResultStore &Store, const QStringList &Files, QString &Error)
{
    QList<TFileImport> Imports;
    for (const QString &File : Files) {
        const TReadResult Read = ReadResultFile(File);
        TFileImport Import{File, Read.Problems, {}, {}};
        const TFallible<TImportCount> Count = Store.Import(Read.Blocks);
        const TFallible<TImportCount> Comparisons =
            !Count || Read.Comparisons.isEmpty() ? TFallible<TImportCount>(TImportCount{})
                                                 : Store.ImportComparisons(Read.Comparisons);
        if (!Count || !Comparisons) {
            Error = !Count ? Count.Failure() : Comparisons.Failure();
            Imports.append(Import);
            return Imports;
        }
        Import.Count = *Count;
        Import.Comparisons = *Comparisons;
        Imports.append(Import);
    }
    return Imports;
}

namespace {

// Opens the store at DatabaseUrl and runs Work on it, which answers the
// store's fault or an empty text.  Done, or the reason, with the store's
// location before a fault of the store.
template <typename TWork>
TFallible<void> InStore(const QString &DatabaseUrl, TWork Work)
{
    const TFallible<TStoreLocation> Location = ParseStoreLocation(DatabaseUrl);
    if (!Location)
        return TFailure{Location.Failure()};
    TResultStore Store(*Location);
    const QString Error = Store.IsOpen() ? Work(Store) : Store.Error();
    if (!Error.isEmpty())
        return TFailure{QStringLiteral("%1: %2").arg(Location->Text(), Error)};
    return {};
}

} // namespace

TFallible<void> StoreResultFiles(const QString &DatabaseUrl, const QStringList &Files, QStringList *Problems)
{
    QList<TFileImport> Imports;
    if (const TFallible<void> Stored = InStore(DatabaseUrl, [&](TResultStore &Store) {
            QString Failure;
            Imports = ImportResultFiles(Store, Files, Failure);
            return Failure;
        });
        !Stored)
        return Stored;
    QString Error;
    for (const TFileImport &Import : Imports) {
        for (const TReadProblem &Problem : Import.Problems) {
            // a file that could not be read at all is a block not stored
            if (Problem.Line == 0 && Error.isEmpty())
                Error = Problem.Text();
            if (Problems)
                Problems->append(Problem.Text());
        }
    }
    if (!Error.isEmpty())
        return TFailure{Error};
    return {};
}

TFallible<void> StoreBlocks(const QString &DatabaseUrl, const QList<TResultBlock> &Blocks)
{
    return InStore(DatabaseUrl, [&](TResultStore &Store) {
        const TFallible<TImportCount> Count = Store.Import(Blocks);
        return Count ? QString() : Count.Failure();
    });
}

TFallible<void> StoreComparisonDocument(const QString &DatabaseUrl, const QByteArray &Document, const QString &FileName)
{
    QString Error;
    const std::optional<TStoredComparison> Comparison = ReadComparisonDocument(Document, FileName, &Error);
    if (!Comparison)
        return TFailure{Error};
    return InStore(DatabaseUrl, [&](TResultStore &Store) {
        const TFallible<TImportCount> Count = Store.ImportComparisons({*Comparison});
        return Count ? QString() : Count.Failure();
    });
}
