#include "Thumbnail.h"

#include "CaptureGeometry.h"
#include "FitPicture.h"

#include <QPainter>

namespace {

// A picture reduced by averaging: from a full-HD frame, two million pixels averaged
// down to a few thousand take longer than the thumbnail is worth, so one much
// larger is first thinned to four times the size, which the averaging then smooths.
QImage reduced(const QImage &picture, QSize size)
{
    const QSize thinned = size * 4;
    if (picture.width() <= thinned.width() * 2 && picture.height() <= thinned.height() * 2)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.scaled(thinned, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage makeThumbnail(const QImage &picture)
{
    const QSize canvas = capturegeometry::kThumbnailSize;
    QImage thumbnail = whiteCanvas(canvas);
    if (!picture.isNull()) {
        const QImage fitted = picture.width() > canvas.width() || picture.height() > canvas.height()
                                  ? reduced(picture, picture.size().scaled(canvas, Qt::KeepAspectRatio))
                                  : picture;
        QPainter painter(&thumbnail);
        painter.drawImage((canvas.width() - fitted.width()) / 2, (canvas.height() - fitted.height()) / 2, fitted);
    }
    QPainter painter(&thumbnail);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, canvas.width() - 1, canvas.height() - 1);
    return thumbnail;
}
