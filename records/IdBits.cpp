#include "IdBits.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>

namespace idbits {

IdBits::IdBits(qint64 largest)
    : m_largest(std::max<qint64>(largest, 0))
    , m_words(size_t(m_largest / 64 + 1))
{}

bool IdBits::add(qint64 id)
{
    if (id < 0 || id > m_largest)
        return false;
    m_words[size_t(id / 64)] |= quint64(1) << (id % 64);
    return true;
}

qint64 IdBits::count() const
{
    qint64 n = 0;
    for (const quint64 word : m_words)
        n += std::popcount(word);
    return n;
}

std::vector<qint64> IdBits::ascending() const
{
    std::vector<qint64> ids;
    ids.reserve(size_t(count()));
    for (size_t word = 0; word < m_words.size(); ++word) {
        for (quint64 bits = m_words[word]; bits != 0; bits &= bits - 1)
            ids.push_back(qint64(word * 64) + std::countr_zero(bits));
    }
    return ids;
}

namespace {

void gatherStep(sqlite3_context *context, int, sqlite3_value **arguments)
{
    auto *bits = static_cast<IdBits *>(sqlite3_value_pointer(arguments[1], kPointerType));
    if (!bits) {
        sqlite3_result_error(context, "lanxi_gather_ids: no set to gather the ids in", -1);
        return;
    }
    if (sqlite3_value_type(arguments[0]) == SQLITE_INTEGER)
        bits->add(sqlite3_value_int64(arguments[0]));
}

void gatherFinal(sqlite3_context *context)
{
    sqlite3_result_null(context);
}

} // namespace

bool registerFunction(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "lanxi_gather_ids", 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, gatherStep, gatherFinal,
                                      nullptr)
           == SQLITE_OK;
}

} // namespace idbits
