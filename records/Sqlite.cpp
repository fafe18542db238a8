/*
 * Wraps the SQLite C API. Connection owns one handle, opened with defensive settings and with the
 * text-matching and row-sink functions registered. Statement prepares against that handle, binds,
 * steps and reads columns, with m_ok holding the first failure until reset(). The lanxi_each_row
 * aggregate lets a statement push its rows into a RowSink, whose pointer is bound through SQLite's
 * typed pointer interface.
 */
#include "Sqlite.h"

#include "TextMatch.h"

#include <sqlite3.h>

#include <new>
#include <utility>

namespace sql {

namespace {

// The same type string is used when binding and when reading the pointer back;
// sqlite3_value_pointer returns null for any other type.
constexpr char kRowSinkType[] = "lanxi::RowSink";

// Called once for each row the statement visits. Argument 0 is the sink and the remaining
// arguments are that row's columns.
void eachRowStep(sqlite3_context *context, int count, sqlite3_value **values)
{
    // The sink is found at the first row and kept in the call's own memory: its
    // type's name, compared again at every row, cost more than the row itself.
    auto **kept = static_cast<RowSink **>(sqlite3_aggregate_context(context, sizeof(RowSink *)));
    // SQLite zero-fills the aggregate context when it is first allocated, so a null *kept means
    // this is the first row; a null kept means the allocation failed.
    if (kept && !*kept && count > 0)
        *kept = static_cast<RowSink *>(sqlite3_value_pointer(values[0], kRowSinkType));
    if (!kept || !*kept) {
        sqlite3_result_error(context, "lanxi_each_row: no sink for the rows", -1);
        return;
    }
    // No exception may pass through SQLite's C frames.
    try {
        // count - 1 and values + 1 skip the sink argument, so take() sees only the row's own
        // columns.
        if (!(*kept)->take(count - 1, values + 1))
            sqlite3_result_error(context, "lanxi_each_row: a row refused", -1);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    } catch (...) {
        sqlite3_result_error(context, "lanxi_each_row: a row failed", -1);
    }
}

// The aggregate yields NULL even when no row was visited, so the statement always gives exactly
// one result row.
void eachRowFinal(sqlite3_context *context)
{
    sqlite3_result_null(context);
}

} // namespace

bool registerRowSinks(sqlite3 *db)
{
    // -1 accepts any number of arguments. SQLITE_DIRECTONLY keeps views and triggers from calling
    // the function, and no user data or destructor is attached.
    return sqlite3_create_function_v2(db, "lanxi_each_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, eachRowStep,
                                      eachRowFinal, nullptr)
           == SQLITE_OK;
}

bool bindRowSink(sqlite3_stmt *statement, int index, RowSink &sink)
{
    // The null destructor means SQLite never frees the sink: the caller must keep it alive for as
    // long as the statement runs.
    return sqlite3_bind_pointer(statement, index, &sink, kRowSinkType, nullptr) == SQLITE_OK;
}

Connection::~Connection()
{
    close();
}

// The current handle is closed before the other one is taken over; the other side is left null, so
// its destructor does nothing.
Connection &Connection::operator=(Connection &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

bool Connection::open(const QString &path, bool create)
{
    close();
    // Serialised: a workbook export reads on its own thread through the store's
    // connection (the only one the exclusive lock allows) while the window uses it.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_FULLMUTEX;
    sqlite3 *db = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so that handle is closed here.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    // Extended result codes make lastCode() report the detailed error, not just the primary one.
    sqlite3_extended_result_codes(db, 1);
    // A file is outside input: its schema may not change what our statements do
    // (no functions with side effects from views or triggers), and no statement
    // may write the schema or the file's structure behind SQLite's back.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Without both sets of functions registered, the connection is closed and not kept.
    if (!textmatch::registerFunctions(db) || !registerRowSinks(db)) {
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    return true;
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Connection::exec(const QString &statements)
{
    // With no handle open, exec() returns false.
    return m_db && sqlite3_exec(m_db, statements.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Connection::inTransaction() const
{
    // SQLite leaves autocommit mode only while a transaction is open.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int Connection::lastCode() const
{
    return m_db ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
}

Statement::Statement(const Connection &connection, const QString &text)
{
    if (!connection.isOpen())
        return;
    const QByteArray utf8 = text.toUtf8();
    // m_ok starts out false, so a statement that failed to prepare, or one made on a closed
    // connection, fails every later step.
    m_ok = sqlite3_prepare_v3(connection.handle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
           == SQLITE_OK;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, qint64 value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_ok = false;
    return *this;
}

Statement &Statement::bind(int index, double value)
{
    if (m_stmt && sqlite3_bind_double(m_stmt, index, value) != SQLITE_OK)
        m_ok = false;
    return *this;
}

Statement &Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when the method
    // returns.
    if (m_stmt
        && sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        m_ok = false;
    return *this;
}

Statement &Statement::bind(int index, const QByteArray &value)
{
    if (!m_stmt)
        return *this;
    // A null QByteArray binds SQL NULL, while an empty but non-null one binds a zero-length blob.
    const int rc = value.isNull() ? sqlite3_bind_null(m_stmt, index)
                                  : sqlite3_bind_blob64(m_stmt, index, value.constData(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_ok = false;
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (m_stmt && sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        m_ok = false;
    return *this;
}

Statement &Statement::bind(int index, RowSink &sink)
{
    if (m_stmt && !bindRowSink(m_stmt, index, sink))
        m_ok = false;
    return *this;
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (value.isNull())
        return bindNull(index);
    // Booleans and all integer types are bound as int64 and floating types as double; anything
    // else, a date for instance, is bound as its QString text.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return bind(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return bind(index, value.toDouble());
    case QMetaType::QByteArray: return bind(index, value.toByteArray());
    default: return bind(index, value.toString());
    }
}

bool Statement::next()
{
    // Once a bind or a step has failed, next() stops stepping until reset() is called.
    if (!m_stmt || !m_ok)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_ok = false;
    return false;
}

bool Statement::run()
{
    // A single step runs the statement. m_ok is read before reset(), because reset() sets it back
    // to true and also clears the bindings.
    next();
    const bool ok = m_ok;
    reset();
    return ok;
}

void Statement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_ok = true;
    }
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text.
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArray Statement::bytes(int column) const
{
    const void *data = sqlite3_column_blob(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    // A zero-length blob and NULL both come back from SQLite as a null pointer, and both give an
    // empty QByteArray here.
    return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return int64(column);
    case SQLITE_FLOAT: return real(column);
    case SQLITE_TEXT: return text(column);
    case SQLITE_BLOB: return bytes(column);
    default: return {};
    }
}

QString quoted(const QString &identifier)
{
    QString out = identifier;
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace sql
