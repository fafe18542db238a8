/*
 * Paints pictures onto white canvases for the report and the diagnosis view. fittedRect() computes
 * an aspect-kept rectangle in whole pixels, fitPicture() clears an area and draws into that
 * rectangle, and shownOnCanvas() centres a picture, shrinking it only when it does not fit. All of
 * them draw through one helper that chooses between a plain copy, smooth painter scaling, and
 * reducing by averaging first.
 */
#include "FitPicture.h"

#include <QPainter>

namespace {

// Drawn at its own size when it already has it. Stretching by a modest factor
// interpolates straight onto the canvas; a picture reduced to less than half is
// first reduced by averaging, which keeps fine speckle from turning into moiré.
void drawStretched(QPainter &painter, const QRect &target, const QImage &picture)
{
    if (target.size() == picture.size()) {
        painter.drawImage(target.topLeft(), picture);
    } else if (target.width() * 2 >= picture.width() && target.height() * 2 >= picture.height()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    } else {
        painter.drawImage(target.topLeft(), picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace

QImage whiteCanvas(QSize size)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRect fittedRect(QSize picture, QSize canvas)
{
    const double iw = picture.width();
    const double ih = picture.height();
    const double cw = canvas.width();
    const double ch = canvas.height();
    // Compares aspect ratios: a 200x100 picture in a 100x100 canvas gives 2 >= 1, height int(0.5 *
    // 100) = 50 and y (100 - 50) / 2 = 25.
    if (iw / ih >= cw / ch) {
        const int height = int(ih / iw * cw);
        return QRect(0, (canvas.height() - height) / 2, canvas.width(), height);
    }
    const int width = int(iw / ih * ch);
    return QRect((canvas.width() - width) / 2, 0, width, canvas.height());
}

void fitPicture(QImage &canvas, const QRect &area, const QImage &picture)
{
    QPainter painter(&canvas);
    // Filling first clears whatever the area held before, also when nothing is drawn.
    painter.fillRect(area, Qt::white);
    if (picture.isNull() || area.isEmpty())
        return;
    const QRect fitted = fittedRect(picture.size(), area.size()).translated(area.topLeft());
    // Truncation can leave zero width or height for a very thin picture, and then the area stays
    // white.
    if (!fitted.isEmpty())
        drawStretched(painter, fitted, picture);
}

QImage shownOnCanvas(const QImage &picture, QSize canvas)
{
    if (picture.isNull())
        return {};
    QImage shown = whiteCanvas(canvas);
    // Example: 640x480 on a 320x320 canvas becomes 320x240 at (0, 40), while a 200x100 picture
    // keeps its size at (60, 110).
    const QSize size = picture.width() > canvas.width() || picture.height() > canvas.height()
                           ? picture.size().scaled(canvas, Qt::KeepAspectRatio)
                           : picture.size();
    QPainter painter(&shown);
    drawStretched(painter, QRect(QPoint((canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2), size), picture);
    return shown;
}
