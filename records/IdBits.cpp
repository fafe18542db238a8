#include "IdBits.h"

#include <algorithm>
#include <bit>

IdBits::IdBits(qint64 largest)
    : m_largest(std::max<qint64>(largest, 0))
    , m_words(size_t(m_largest / 64 + 1))
{}

bool IdBits::add(qint64 id)
{
    if (id < 1 || id > m_largest)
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
