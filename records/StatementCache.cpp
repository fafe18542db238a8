#include "StatementCache.h"

sql::Statement &StatementCache::get(const QString &key, const std::function<QString()> &makeText)
{
    auto &slot = m_statements[key];
    if (!slot)
        slot = std::make_unique<sql::Statement>(m_db, makeText());
    slot->reset();
    return *slot;
}
