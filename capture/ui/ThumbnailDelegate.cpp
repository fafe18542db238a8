#include "ThumbnailDelegate.h"

#include "CaptureGeometry.h"

#include <QApplication>
#include <QPainter>

namespace {

// Room beside the thumbnail, so that neighbouring items and longer captions keep apart.
constexpr int kSideRoom = 3;

} // namespace

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QSize thumbnail = capturegeometry::kThumbnailSize;
    return {thumbnail.width() + 2 * kSideRoom, thumbnail.height() + kCaptionHeight};
}

void ThumbnailDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *view = item.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, view);

    const QSize thumbnail = capturegeometry::kThumbnailSize;
    const QRect picture(item.rect.left() + (item.rect.width() - thumbnail.width()) / 2, item.rect.top(), thumbnail.width(),
                        thumbnail.height());
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    item.icon.paint(painter, picture, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    // The caption's baseline is set so that its characters (digits reach the cap
    // height) stand in the middle of the strip.
    painter->save();
    painter->setFont(item.font);
    const QFontMetrics metrics(item.font);
    const QString caption = metrics.elidedText(item.text, Qt::ElideRight, item.rect.width());
    const int baseline = picture.bottom() + 1 + (kCaptionHeight + metrics.capHeight()) / 2;
    const int left = item.rect.left() + (item.rect.width() - metrics.horizontalAdvance(caption)) / 2;
    const QPalette::ColorGroup group = item.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPoint(left, baseline), caption);
    painter->restore();
}
