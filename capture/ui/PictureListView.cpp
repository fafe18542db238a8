#include "PictureListView.h"

#include "CaptureGeometry.h"
#include "Geometry.h"
#include "PictureList.h"
#include "ThumbnailDelegate.h"

#include <QFrame>

PictureListView::PictureListView(PictureList &pictures, QWidget *frame)
    : QListView(frame)
{
    placed(this, QStringLiteral("截图超级列表框"), 5, 1, 342, 82);
    setViewMode(QListView::IconMode);
    setIconSize(capturegeometry::kThumbnailSize);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // One row of items fills the list's height exactly: 1 + 64 + 14 + 1 pixels.
    setSpacing(1);
    setUniformItemSizes(true);
    setItemDelegate(new ThumbnailDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Thumbnails are dragged out onto the diagnosis canvas, as copies; the list
    // itself takes nothing in. Set after the movement, which resets dragging.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setModel(&pictures);
    connect(&pictures, &PictureList::rowsInserted, this,
            [this, &pictures](const QModelIndex &, int, int last) { scrollTo(pictures.index(last)); });
}

PictureListView *PictureListView::inFrame(PictureList &pictures, QWidget *page)
{
    auto *frame = placed(new QFrame(page), QStringLiteral("外形框2"), 10, 431, 460, 84);
    return new PictureListView(pictures, frame);
}
