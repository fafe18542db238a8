#include "TreeShape.h"

#include <algorithm>
#include <numeric>

void TreeShape::build(std::vector<qint64> ids, const std::vector<qint64> &parentIds)
{
    m_ids = std::move(ids);
    m_parents.assign(m_ids.size(), kRoot);
    m_childrenValid = false;

    // Walk down the records keeping the path from the current year to the last
    // node, as the tree control is filled.
    std::vector<int> path;
    for (int r = 0; r < count(); ++r) {
        const qint64 parentId = parentIds[size_t(r)];
        int parent = kRoot;
        if (parentId == 0) {
            path.clear();
        } else {
            const int p = positionOf(parentId);
            size_t keep = 0;
            while (keep < path.size() && p >= 0 && path[keep] < p)
                ++keep;
            const bool onPath = p >= 0 && keep < path.size() && path[keep] == p;
            if (onPath)
                ++keep;
            path.resize(keep);
            parent = onPath ? p : (r > 0 ? m_parents[size_t(r - 1)] : kRoot);
        }
        m_parents[size_t(r)] = parent;
        path.push_back(r);
    }
}

void TreeShape::clear()
{
    m_ids.clear();
    m_parents.clear();
    m_childrenValid = false;
}

int TreeShape::positionOf(qint64 id) const
{
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    return (it != m_ids.end() && *it == id) ? int(it - m_ids.begin()) : -1;
}

int TreeShape::subtreeEnd(int position) const
{
    // The first node after it whose parent is not below it ends the subtree.
    const int parent = parentOf(position);
    int end = position + 1;
    while (end < count() && m_parents[size_t(end)] > parent)
        ++end;
    return end - 1;
}

bool TreeShape::acceptsAppendUnder(int parent) const
{
    if (parent == kRoot)
        return true;
    for (int p = count() - 1; p != kRoot; p = parentOf(p)) {
        if (p == parent)
            return true;
    }
    return false;
}

int TreeShape::childCount(int parent) const
{
    indexChildren();
    const size_t slot = size_t(parent + 1);
    return m_childStart[slot + 1] - m_childStart[slot];
}

int TreeShape::childAt(int parent, int row) const
{
    indexChildren();
    return m_children[size_t(m_childStart[size_t(parent + 1)] + row)];
}

int TreeShape::lastChild(int parent) const
{
    const int n = childCount(parent);
    return n > 0 ? childAt(parent, n - 1) : -1;
}

int TreeShape::rowOf(int position) const
{
    indexChildren();
    return m_rows[size_t(position)];
}

void TreeShape::append(qint64 id, int parent)
{
    m_ids.push_back(id);
    m_parents.push_back(parent);
    m_childrenValid = false;
}

void TreeShape::removeRange(int first, int last)
{
    const int removed = last - first + 1;
    m_ids.erase(m_ids.begin() + first, m_ids.begin() + last + 1);
    m_parents.erase(m_parents.begin() + first, m_parents.begin() + last + 1);
    for (size_t i = size_t(first); i < m_parents.size(); ++i) {
        if (m_parents[i] > last)
            m_parents[i] -= removed;
    }
    m_childrenValid = false;
}

void TreeShape::indexChildren() const
{
    if (m_childrenValid)
        return;
    const size_t n = m_ids.size();
    m_childStart.assign(n + 2, 0);
    for (int parent : m_parents)
        ++m_childStart[size_t(parent + 1) + 1];
    std::partial_sum(m_childStart.begin(), m_childStart.end(), m_childStart.begin());
    m_children.resize(n);
    m_rows.resize(n);
    std::vector<int> fill(m_childStart.begin(), m_childStart.end() - 1);
    for (size_t pos = 0; pos < n; ++pos) {
        const size_t slot = size_t(m_parents[pos] + 1);
        m_rows[pos] = fill[slot] - m_childStart[slot];
        m_children[size_t(fill[slot]++)] = int(pos);
    }
    m_childrenValid = true;
}
