#pragma once

#include "RecordSearch.h"

#include <QAbstractTableModel>

#include <vector>

// The rows of `搜索结果超级列表框`: "姓名", "性别", "路径", "计数", with the icon of
// the record tree before the name. Rows come in batches while a search runs.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void append(const QList<search::Hit> &hits);
    void clear();
    // The hit of a row; null for none.
    const search::Hit *hitAt(int row) const;

private:
    std::vector<search::Hit> m_hits;
};
