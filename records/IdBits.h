#pragma once

#include <QtGlobal>

#include <vector>

struct sqlite3;

// A set of record ids, which a statement fills inside SQLite:
//
//   SELECT lanxi_gather_ids(id, ?n) FROM ...
//
// with ?n bound by sqlite3_bind_pointer to an IdBits of the type kPointerType.
// Handing the 300,000 ids of a common name character out of a statement row by
// row took as long again as finding them. An id may come any number of times
// and in any order. What no record can have (a number below zero or above the
// largest record's id, or no number) is left out: a damaged index neither counts
// it nor makes the set grow without bound.
namespace idbits {

inline constexpr char kPointerType[] = "lanxi::IdBits";

class IdBits
{
public:
    // The ids from 0 to `largest`.
    explicit IdBits(qint64 largest);

    // False, and the set unchanged, for an id outside it.
    bool add(qint64 id);
    qint64 count() const;
    std::vector<qint64> ascending() const;

private:
    qint64 m_largest;
    std::vector<quint64> m_words;
};

// Only statements of the program can call the function: a pointer value cannot
// be written in SQL, and views and triggers of a file may not use it.
bool registerFunction(sqlite3 *db);

} // namespace idbits
