#pragma once

#include "TreeShape.h"

#include <array>
#include <vector>

// The records a lookup found, gathered from their ids as a set of positions of
// the tree's shape: the 300,000 a common name character finds at three million
// are counted and put in order without sorting. A bitmap of the positions, so
// its memory follows the number of records whatever their ids (a file may
// number them up to 2^53). An id may come any number of times and in any order;
// one no record of the shape has is left out.
//
// Ids come fastest neighbourhood by neighbourhood (ids near each other): they
// are kept by id until the next neighbourhood begins and then looked for in
// ascending order. Looked for as they came, each was a miss of the processor's
// cache in the shape's ids, which took longer than SQLite to find them.
class FoundRecords
{
public:
    explicit FoundRecords(const TreeShape &shape);

    void addId(qint64 id);
    // After the last id.
    void finish();

    int count() const;
    std::vector<int> positions() const;

private:
    static constexpr int kNeighbourhoodBits = 13;

    const TreeShape &m_shape;
    std::vector<quint64> m_positions;
    qint64 m_near = -1; // the neighbourhood's number, id >> kNeighbourhoodBits
    bool m_nearHasIds = false;
    std::array<quint64, (size_t(1) << kNeighbourhoodBits) / 64> m_nearIds{};
};
