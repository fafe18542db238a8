#pragma once

#include "RecordSearch.h"
#include "ResultRows.h"

#include <QAbstractTableModel>
#include <QCache>

#include <memory>
#include <optional>
#include <vector>

class RecordStore;

// The rows of `搜索结果超级列表框`: "姓名", "性别", "路径", "计数", with the icon of
// the record tree before the name. Rows come in batches while a search runs; each
// holds only its record's id, and what it shows is read from the store when the
// list shows it. A row whose record is deleted keeps what it showed.
class SearchResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The store the rows' records are read from.
    void setStore(RecordStore &store);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void append(const QList<search::Hit> &hits);
    void clear();
    // The id of a row's record; none for no row or a record deleted since.
    std::optional<qint64> recordAt(int row) const;

private:
    const search::ResultRow &rowAt(int row) const;
    void keepRemoved(int first, int last);
    void undoKeeping();
    void noteReload();
    void reloaded();

    RecordStore *m_store = nullptr;
    std::unique_ptr<search::ResultRows> m_reader;
    std::vector<search::Hit> m_hits;
    // Rows read, by row; the list shows a few dozen at a time.
    mutable QCache<int, search::ResultRow> m_read{1024};
    // Rows whose records were deleted, by row, as they showed before, and the
    // rows of the last deletion (undone when it fails).
    QHash<int, search::ResultRow> m_removed;
    std::vector<int> m_lastRemoved;
    // The file the rows' ids belong to.
    QString m_path;
    bool m_wasOpen = false;
};
