#pragma once

#include "StoredRecord.h"

#include <QAbstractItemModel>
#include <QCache>
#include <QHash>

class RecordStore;

// The record tree over the record store: item i shows the record at position i
// ("项目索引"), with its caption and icons. Nothing is copied at loading; the few
// items on screen are read from the store and kept in a small cache, so that a
// large archive loads at once. Items are identified by their record ids, which
// stay when records before them are deleted.
class RecordTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit RecordTreeModel(RecordStore &store, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The item of the record at the position, and back; -1 for none.
    QModelIndex indexAt(int position) const;
    int positionOf(const QModelIndex &index) const;

    // Reads the tree again from the store; every item collapsed.
    void reload();

private:
    // Takes the store's records afresh, after beginResetModel.
    void endReload();
    void beginRemoval(int first, int last);
    void endRemoval(int first, int last);
    void cancelRemoval();
    void announceAppended(int first, int last);
    void forget(int position);
    NodeLook lookAt(int position) const;

    RecordStore &m_store;
    // Positions below this count are known to the views; appended records are
    // announced one by one.
    int m_count = 0;
    bool m_removing = false;
    mutable QCache<qint64, NodeLook> m_looks;
    // A folder whose child was deleted keeps the icon its item showed, while its
    // record already holds the closed folder (until it is collapsed or expanded).
    QHash<qint64, NodeLook> m_kept;
};
