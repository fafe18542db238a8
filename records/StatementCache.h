#pragma once

#include "Sqlite.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

// Prepared statements of one connection kept for reuse, by a key of the caller's;
// the statements of frequent small reads and writes are prepared once.
class StatementCache
{
public:
    explicit StatementCache(const sql::Connection &db)
        : m_db(db)
    {}

    // The statement under the key, prepared the first time from the text made
    // then; reset.
    sql::Statement &get(const QString &key, const std::function<QString()> &makeText);
    // Forgets every statement: before the connection closes or its schema changes.
    void clear() { m_statements.clear(); }

private:
    const sql::Connection &m_db;
    std::map<QString, std::unique_ptr<sql::Statement>> m_statements;
};
