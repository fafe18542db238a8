#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QStringList>

// The grabbed pictures of this run, in the order they were added: each with its
// file path, its 64 x 64 thumbnail and its caption (see picturefolder::itemCaption).
// The list view `截图超级列表框` shows this model; the files outlive it.
class PictureList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1 };

    // A thumbnail dragged out of the list carries its picture's path as this kind.
    static inline const QString kPathMimeType = QStringLiteral("application/x-lanxi-picture-path");

    using QAbstractListModel::QAbstractListModel;

    // Adds a picture at the end; its thumbnail is made from it here.
    void append(const QString &path, const QImage &picture);
    // Adds a picture whose thumbnail (see makeThumbnail) was made already.
    void appendWithThumbnail(const QString &path, const QImage &thumbnail);
    void removeAt(int row);
    void clear();

    int count() const { return int(m_paths.size()); }
    const QStringList &paths() const { return m_paths; }
    QImage thumbnail(int row) const { return m_thumbnails.value(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    QStringList m_paths;
    QList<QImage> m_thumbnails;
};
