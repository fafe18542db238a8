#pragma once

#include <QStyledItemDelegate>

// Draws an item of the picture list: the 64 x 64 thumbnail with its caption close
// below it. The list is 82 pixels high; the thumbnail with a caption line of the
// font's full height (Chinese fonts bring a tall line) would not fit, and the
// caption's lower half was cut. The caption is the time of day of the grab, whose
// characters need little more than the height of a digit.
class ThumbnailDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Height of the caption strip under the thumbnail.
    static constexpr int kCaptionHeight = 14;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
