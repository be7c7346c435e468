#pragma once
// The results store: every block of every result file once, in an SQLite
// file on one machine or a PostgreSQL database that a team shares.  The
// result files stay the record; the store is an index that can always be
// rebuilt from them.  A block is known by its content, so importing a file
// again, or a file that grew by new blocks, adds only what is new.
#include "Fallible.h"
#include "ResultComparisons.h"
#include "ResultData.h"
#include "ResultRuns.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The file an import uses when no --db is given, in the current folder.
inline constexpr char DefaultStoreFile[] = "tarvesk-results.db";
// The schema this program creates and migrates older stores to.
inline constexpr int StoreSchemaVersion = 8;

// Where a store is: an SQLite file, or postgresql://user@host:port/name.
struct TStoreLocation {
    enum TKind { SQLite, PostgreSQL };
    TKind Kind = SQLite;
    QString FileName;       // SQLite
    QString Host, User, Database;
    int Port = 5432;
    QString Options;        // checked libpq options, "key=value;key=value"

    // The location as the user gave it (it never holds a password).
    QString Text() const;
};

// Reads a --db value.  A password in the URL is refused: it would stand in
// the process list, the shell's history and every log of the command line;
// libpq takes it from PGPASSWORD or ~/.pgpass instead.  The failure says
// why the text is no location.
TFallible<TStoreLocation> ParseStoreLocation(const QString &Text);

struct TImportCount {
    int Blocks = 0;   // blocks handed in
    int Added = 0;    // of them, new to the store
};

// How runs stand in the store's rows, for the readers beside Read (the
// series of the change report and the page): StoredRunSelect selects
// every run's columns (of runs r, its id first), StoredRunOrder orders the
// runs as Read does; TResultStore::StoredRunOf reads a row of them.
extern const char StoredRunSelect[];
extern const char StoredRunOrder[];
struct TStoredRun {
    int Id = 0;
    TResultBlock Header;   // the run time and machine as they were stored
};

// The rows of one statement, one after the other, each value as it went
// in: in SQLite straight from the library, without a QVariant for every
// value and with a text of one character made once; elsewhere through
// Qt.  Made by TResultStore::Rows, prepared once and run as often as
// Execute is called; its faults are thrown as Execute's, and it belongs
// inside a Transaction of the store that made it.
class TStoreRows {
public:
    TStoreRows(TStoreRows &&) noexcept;
    TStoreRows &operator=(TStoreRows &&) noexcept;
    ~TStoreRows();

    // Runs the statement afresh with Values bound; Next gives its rows.
    void Execute(const QVariantList &Values = {});
    bool Next();
    bool IsNull(int Column) const;
    qint64 Integer(int Column) const;
    double Real(int Column) const;
    QString Text(int Column) const;

    struct TState;   // the store's own
    explicit TStoreRows(std::unique_ptr<TState> State);

private:
    std::unique_ptr<TState> S;
};

class TResultStore {
public:
    // Opens the store, creating the schema in a new one and migrating an
    // older one; IsOpen() tells how it went, and Error() why it did not
    // open.
    explicit TResultStore(const TStoreLocation &Location);
    ~TResultStore();
    TResultStore(const TResultStore &) = delete;
    TResultStore &operator=(const TResultStore &) = delete;

    bool IsOpen() const;
    QString Error() const;       // why the store did not open
    int SchemaVersion() const;

    // Adds the blocks the store does not hold yet, all in one transaction.
    // Another writer holding the store makes it wait and try again, up to
    // WaitLimit in all; only then it fails.
    TFallible<TImportCount> Import(const QList<TResultBlock> &Blocks);

    // The blocks in run order (undated first, ties by file and block),
    // through Filter exactly as FilterBlocks lets them through, handed to
    // Receiver one after the other as they are read: the filters are part
    // of the queries, and nothing is held but the chosen runs' headers.
    // The blocks given to Receiver before a failure stand.
    TFallible<void> Read(const TBlockFilter &Filter, TResultReceiver &Receiver);
    // The same, every block kept.
    TFallible<QList<TResultBlock>> Read(const TBlockFilter &Filter = {});

    // The comparisons the store does not hold yet, all in one transaction,
    // as Import adds blocks (a comparison is known by its content).
    TFallible<TImportCount> ImportComparisons(const QList<TStoredComparison> &Comparisons);
    // Every comparison, oldest first; Machine as a filter's machine text.
    TFallible<QList<TStoredComparison>> ReadComparisons(const QString &Machine = QString());

    // For readers and writers of their own (the series and the marks of
    // the change report and the page): Work runs inside one transaction,
    // tried again while another writer is in the way.  Its statements go
    // through Execute, which binds Values, gives the query before its
    // first row and throws when the statement fails; Work's own failures
    // it throws as TarveskError, and they are the failure given.
    enum class TAccess { Read, Write };
    TFallible<void> Transaction(TAccess Access, const std::function<void()> &Work);
    QSqlQuery Execute(const QString &Statement, const QVariantList &Values = {}) const;
    // The same statement for reading many rows: prepared, and run by the
    // rows' Execute.
    TStoreRows Rows(const QString &Statement) const;
    // What a row holds, as it went in: a run selected by StoredRunSelect;
    // the alignment, result and error of a line of samples (Benchmark; then
    // its layout and repetition spread) or outcomes selected from Column on
    // (the name and what the candidate row says are the caller's); any text
    // of Execute.
    TStoredRun StoredRunOf(const TStoreRows &Row) const;
    TResultEntry StoredEntryOf(const TStoreRows &Row, int Column, bool Benchmark) const;
    QString StoredText(const QVariant &Value) const;

    std::chrono::milliseconds WaitLimit{120000};

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> D;
};

// The block's identity in the store: SHA-256, as hex, over what its header
// and entry lines say (kind, figure, date, processor, OS, and every entry).
// Where the block was read from is no part of it.
QString BlockDigest(const TResultBlock &Block);

struct TFileImport {
    QString FileName;
    QList<TReadProblem> Problems;  // faults of the file, as table reports them
    TImportCount Count;
    TImportCount Comparisons;   // its comparison (of a --compare JSON file)
};

// Reads each file as table does and adds its blocks, one transaction per
// file; a file's faults leave the rest of it to be imported.  Stops at the
// first file the store could not take, with Error set.
QList<TFileImport> ImportResultFiles(TResultStore &Store, const QStringList &Files, QString &Error);

// Adds the blocks of result files to the store at DatabaseUrl.  Done when
// the store holds all of them, else the reason (a store that cannot be
// reached or written, a file that cannot be read).  Faults of single lines
// do not stop the rest; they go to Problems when given, as
// "file:line: reason".
TFallible<void> StoreResultFiles(const QString &DatabaseUrl, const QStringList &Files,
    QStringList *Problems = nullptr);

// Adds Blocks, as they are, to the store at DatabaseUrl in one transaction.
// Done when the store holds all of them, else the reason.
TFallible<void> StoreBlocks(const QString &DatabaseUrl, const QList<TResultBlock> &Blocks);

// For the program's --store of a --compare: adds the comparison of
// Document (its JSON file's bytes; FileName where it was written, empty
// when nowhere).  Done when the store holds it, else the reason.
TFallible<void> StoreComparisonDocument(const QString &DatabaseUrl, const QByteArray &Document, const QString &FileName);
