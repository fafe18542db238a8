#pragma once

#include <QtGlobal>

#include <vector>

// A set of record ids as a bitmap: the 300,000 records a common name character
// finds at three million are gathered, counted and put in order without sorting.
// An id may be added any number of times and in any order. What no record can
// have (below 1 or above the largest record's id) is left out: a damaged index
// neither counts it nor makes the set grow without bound.
class IdBits
{
public:
    // The ids from 1 to `largest`.
    explicit IdBits(qint64 largest);

    // False, and the set unchanged, for an id outside it.
    bool add(qint64 id);
    qint64 count() const;
    std::vector<qint64> ascending() const;

private:
    qint64 m_largest;
    std::vector<quint64> m_words;
};
