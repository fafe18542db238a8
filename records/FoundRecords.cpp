#include "FoundRecords.h"

#include <bit>

FoundRecords::FoundRecords(const TreeShape &shape)
    : m_shape(shape)
    , m_positions(size_t(shape.count()) / 64 + 1)
{}

void FoundRecords::addId(qint64 id)
{
    if (id < 1 || id > TreeShape::kMaxId)
        return;
    if ((id >> kNeighbourhoodBits) != m_near) {
        finish();
        m_near = id >> kNeighbourhoodBits;
    }
    const qint64 offset = id & ((qint64(1) << kNeighbourhoodBits) - 1);
    m_nearIds[size_t(offset / 64)] |= quint64(1) << (offset % 64);
    m_nearHasIds = true;
}

void FoundRecords::finish()
{
    if (!m_nearHasIds)
        return;
    const qint64 first = m_near << kNeighbourhoodBits;
    int from = m_shape.firstPositionFrom(first);
    for (size_t word = 0; word < m_nearIds.size(); ++word) {
        for (quint64 bits = m_nearIds[word]; bits != 0; bits &= bits - 1) {
            const int position = m_shape.positionOf(first + qint64(word * 64) + std::countr_zero(bits), from);
            if (position >= 0) {
                m_positions[size_t(position) / 64] |= quint64(1) << (position % 64);
                from = position + 1;
            }
        }
        m_nearIds[word] = 0;
    }
    m_nearHasIds = false;
}

int FoundRecords::count() const
{
    int n = 0;
    for (const quint64 word : m_positions)
        n += std::popcount(word);
    return n;
}

std::vector<int> FoundRecords::positions() const
{
    std::vector<int> out;
    out.reserve(size_t(count()));
    for (size_t word = 0; word < m_positions.size(); ++word) {
        for (quint64 bits = m_positions[word]; bits != 0; bits &= bits - 1)
            out.push_back(int(word * 64) + std::countr_zero(bits));
    }
    return out;
}
