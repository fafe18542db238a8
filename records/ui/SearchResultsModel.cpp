#include "SearchResultsModel.h"

#include "TreeIcons.h"

namespace {

const QString kHeaders[] = {QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("路径"), QStringLiteral("计数")};

} // namespace

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    const search::Hit *hit = hitAt(index.row());
    if (!hit)
        return {};
    if (role == Qt::DecorationRole && index.column() == 0)
        return treeicons::icon(hit->icon, hit->icon + 1);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0: return hit->text;
    case 1: return hit->sexText;
    case 2: return hit->path;
    case 3: return QString::number(hit->number);
    }
    return {};
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return kHeaders[section];
    return {};
}

void SearchResultsModel::append(const QList<search::Hit> &hits)
{
    if (hits.isEmpty())
        return;
    beginInsertRows({}, int(m_hits.size()), int(m_hits.size() + hits.size()) - 1);
    m_hits.insert(m_hits.end(), hits.begin(), hits.end());
    endInsertRows();
}

void SearchResultsModel::clear()
{
    beginResetModel();
    m_hits.clear();
    m_hits.shrink_to_fit();
    endResetModel();
}

const search::Hit *SearchResultsModel::hitAt(int row) const
{
    return row >= 0 && row < int(m_hits.size()) ? &m_hits[size_t(row)] : nullptr;
}
