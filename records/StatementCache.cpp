#include "StatementCache.h"

sql::Statement &StatementCache::get(const QString &key, const QString &text)
{
    auto &slot = m_statements[key];
    if (!slot)
        slot = std::make_unique<sql::Statement>(m_db, text);
    slot->reset();
    return *slot;
}
