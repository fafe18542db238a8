#include "PictureList.h"

#include "PictureFolder.h"
#include "Thumbnail.h"

#include <QMimeData>

void PictureList::append(const QString &path, const QImage &picture)
{
    appendWithThumbnail(path, makeThumbnail(picture));
}

void PictureList::appendWithThumbnail(const QString &path, const QImage &thumbnail)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_paths.append(path);
    m_thumbnails.append(thumbnail);
    endInsertRows();
}

void PictureList::removeAt(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_paths.removeAt(row);
    m_thumbnails.removeAt(row);
    endRemoveRows();
}

void PictureList::clear()
{
    beginResetModel();
    m_paths.clear();
    m_thumbnails.clear();
    endResetModel();
}

int PictureList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PictureList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    switch (role) {
    case Qt::DisplayRole: return picturefolder::itemCaption(m_paths.at(index.row()));
    case Qt::DecorationRole: return m_thumbnails.at(index.row());
    case PathRole: return m_paths.at(index.row());
    default: return {};
    }
}

Qt::ItemFlags PictureList::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList PictureList::mimeTypes() const
{
    return {kPathMimeType};
}

QMimeData *PictureList::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !indexes.first().isValid() || indexes.first().row() >= count())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setData(kPathMimeType, m_paths.at(indexes.first().row()).toUtf8());
    return mime;
}
