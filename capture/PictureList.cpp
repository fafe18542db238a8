#include "PictureList.h"

#include "PictureFolder.h"
#include "Thumbnail.h"

void PictureList::append(const QString &path, const QImage &picture)
{
    const int row = count();
    beginInsertRows({}, row, row);
    m_paths.append(path);
    m_thumbnails.append(makeThumbnail(picture));
    endInsertRows();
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
