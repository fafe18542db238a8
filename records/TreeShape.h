#pragma once

#include <QtGlobal>

#include <vector>

// The shape of the record tree, kept in memory beside the database: for every
// position (record order, from 0) the record's id and the position of its parent
// (-1 for a year). The records lie in pre-order, so a subtree is the unbroken run
// of positions after its node.
class TreeShape
{
public:
    static constexpr int kRoot = -1;

    // Builds from the records in order: their ids and the ids of their parents
    // (0 for none). A parent that is not on the path of the records before it (a
    // damaged table) is replaced by the parent of the record before, so the
    // positions always number the tree in pre-order.
    void build(std::vector<qint64> ids, const std::vector<qint64> &parentIds);
    void clear();

    int count() const { return int(m_ids.size()); }
    qint64 idAt(int position) const { return m_ids[size_t(position)]; }
    int positionOf(qint64 id) const;
    int parentOf(int position) const { return m_parents[size_t(position)]; }
    bool contains(int position) const { return position >= 0 && position < count(); }

    // The position of the last node of the subtree of the node.
    int subtreeEnd(int position) const;
    // Whether a node appended now may hang under this parent: the root, the last
    // node or one of its ancestors.
    bool acceptsAppendUnder(int parent) const;

    // Children, in order; kRoot stands for the list of years.
    int childCount(int parent) const;
    int childAt(int parent, int row) const;
    int lastChild(int parent) const;
    int rowOf(int position) const;

    void append(qint64 id, int parent);
    // Removes the positions first..last (a whole subtree); later positions move up.
    void removeRange(int first, int last);

private:
    void indexChildren() const;

    std::vector<qint64> m_ids;
    std::vector<int> m_parents;

    // Children grouped by parent, rebuilt on demand after a change: the children of
    // slot s (0 for the root, position + 1 otherwise) are
    // m_children[m_childStart[s] .. m_childStart[s + 1]).
    mutable bool m_childrenValid = false;
    mutable std::vector<int> m_childStart;
    mutable std::vector<int> m_children;
    mutable std::vector<int> m_rows;
};
