#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

// A thin owner of SQLite connections and statements. Every value is bound, never
// pasted into SQL text; only identifiers of our own field lists are.
namespace sql {

class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    // A connection may be opened on one thread and handed to another; statements
    // of the old handle must be gone before it is replaced.
    Connection &operator=(Connection &&other) noexcept;

    // Opens an existing file for reading and writing, or creates one when asked.
    bool open(const QString &path, bool create);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *handle() const { return m_db; }

    // Runs statements without results; false on the first failure.
    bool exec(const QString &statements);
    int lastCode() const;
    bool inTransaction() const;
    // A whole transaction; rolls back when the work fails or the commit does.
    // Inside another transaction it is a savepoint of that one.
    template <typename Work>
    bool transaction(Work &&work)
    {
        const bool nested = inTransaction();
        if (!exec(nested ? QStringLiteral("SAVEPOINT nested") : QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        if (!work() || !exec(nested ? QStringLiteral("RELEASE nested") : QStringLiteral("COMMIT"))) {
            exec(nested ? QStringLiteral("ROLLBACK TO nested; RELEASE nested") : QStringLiteral("ROLLBACK"));
            return false;
        }
        return true;
    }

private:
    sqlite3 *m_db = nullptr;
};

// Takes the rows of a statement inside SQLite's own loop, through the aggregate
//
//   SELECT lanxi_each_row(?n, a, b, ...) FROM ...
//
// with ?n bound to the sink; the statement gives one row when all are taken.
// Stepping three million rows out one by one, each column read through the
// connection's lock, made up a third of opening a large archive. The rows come
// in the order the statement visits them: an index scanned whole, in the
// index's order.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The values of one row (a, b, ...); false ends the statement with an error.
    virtual bool take(int count, sqlite3_value **values) = 0;
};

// Lets the statements of a connection of SQLite's own hand their rows to a sink;
// Connection::open does it for ours. Only the program can: a pointer cannot be
// written in SQL, and views and triggers of a file may not call the function.
bool registerRowSinks(sqlite3 *db);
bool bindRowSink(sqlite3_stmt *statement, int index, RowSink &sink);

class Statement
{
public:
    Statement(const Connection &connection, const QString &text);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // Parameters count from 1.
    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, const QString &value);
    Statement &bind(int index, const QByteArray &value);
    Statement &bindNull(int index);
    // The sink of a lanxi_each_row call (see RowSink).
    Statement &bind(int index, RowSink &sink);
    Statement &bind(int index, const QVariant &value);

    // True while a row is available; false at the end or on an error (see ok()).
    bool next();
    // Runs a statement without result rows.
    bool run();
    bool ok() const { return m_ok; }
    void reset();

    // Columns count from 0.
    qint64 int64(int column) const;
    int integer(int column) const { return int(int64(column)); }
    double real(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;
    bool isNull(int column) const;
    QVariant value(int column) const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = false;
};

// Identifier quoting for field names of our own layouts.
QString quoted(const QString &identifier);

} // namespace sql
