#include "Thumbnail.h"

#include "CaptureGeometry.h"
#include "FitPicture.h"

#include <QPainter>

QImage makeThumbnail(const QImage &picture)
{
    const QSize canvas = capturegeometry::kThumbnailSize;
    QImage thumbnail = whiteCanvas(canvas);
    if (!picture.isNull()) {
        const QImage fitted = picture.width() > canvas.width() || picture.height() > canvas.height()
            ? picture.scaled(canvas, Qt::KeepAspectRatio, Qt::SmoothTransformation)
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
