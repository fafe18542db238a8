/*
 * Turns a list of record ids into display rows. read() maps the ids to tree positions and fetches
 * caption, name and sex for all of them in one rowsWhere call, then builds each row with rowOf().
 * A row's path is built recursively up the tree, and the path of each folder is cached by id in
 * m_folderPaths until forgetFolders() clears it.
 */
#include "ResultRows.h"

#include "RecordStore.h"

#include <algorithm>

namespace search {

ResultRows::ResultRows(const RecordStore &store)
    : m_store(store)
{}

std::vector<ResultRow> ResultRows::read(std::span<const qint64> ids)
{
    std::vector<ResultRow> rows(ids.size());
    std::vector<int> positions;
    // An id the tree does not hold has a negative position and is dropped here; sorting and
    // deduplicating the positions means each record is fetched only once.
    for (const qint64 id : ids) {
        if (const int position = m_store.shape().positionOf(id); position >= 0)
            positions.push_back(position);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    static const QStringList fields{field::caption, field::name, field::sex};
    QHash<qint64, ResultRow> byId;
    // The condition "1" with no values accepts every given position, so only the list of positions
    // limits what is read.
    for (const RecordStore::Row &row : m_store.rowsWhere(positions, {QStringLiteral("1"), {}}, fields))
        byId.insert(m_store.shape().idAt(row.position), rowOf(row.position, row.values));
    for (size_t i = 0; i < ids.size(); ++i)
        rows[i] = byId.value(ids[i]);
    return rows;
}

void ResultRows::forgetFolders()
{
    m_folderPaths.clear();
}

ResultRow ResultRows::rowOf(int position, const QVariantList &values)
{
    ResultRow row;
    const QString caption = values.value(0).toString();
    const int sex = values.value(2).toInt();
    // Only sex 1 or 2 marks a patient; any other value is treated as a folder (year or month) and
    // shows its caption.
    if (sex == 1 || sex == 2) {
        row.text = values.value(1).toString();
        row.sexText = sex == 1 ? QStringLiteral("男") : QStringLiteral("女");
        row.icon = sex == 1 ? treeicons::kMale : treeicons::kOther;
    } else {
        row.text = caption;
        row.icon = treeicons::kClosedFolder;
    }
    row.path = pathOf(position, caption);
    return row;
}

QString ResultRows::pathOf(int position, const QString &caption)
{
    const int parent = m_store.shape().parentOf(position);
    // Under the root the path is the caption alone; deeper down it is the cached folder path,
    // which already ends in "\". For example, a patient "N" in month "M" of year "Y" gives
    // "Y\M\N".
    return parent == TreeShape::kRoot ? caption : folderPathOf(parent) + caption;
}

const QString &ResultRows::folderPathOf(int position)
{
    const qint64 id = m_store.shape().idAt(position);
    auto it = m_folderPaths.constFind(id);
    if (it == m_folderPaths.constEnd())
        it = m_folderPaths.insert(id, pathOf(position, m_store.look(position).caption) + u'\\');
    return *it;
}

} // namespace search
