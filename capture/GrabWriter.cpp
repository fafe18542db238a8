#include "GrabWriter.h"

#include "BitmapFile.h"
#include "PictureFolder.h"
#include "PrivateFiles.h"
#include "Thumbnail.h"
#include "WorkingCanvases.h"

namespace {

// The part of the frame that the rectangle covers, without copying it when it lies
// inside; parts beyond the frame (a region stored wider than the label) are black.
QImage cut(const QImage &frame, const QRect &rect)
{
    if (!frame.rect().contains(rect))
        return frame.copy(rect);
    return QImage(frame.constScanLine(rect.y()) + qsizetype(rect.x()) * 3, rect.width(), rect.height(), frame.bytesPerLine(),
                  frame.format());
}

} // namespace

GrabbedPicture GrabWriter::write(const GrabRequest &request)
{
    GrabbedPicture grabbed;
    const QSize snapshot = WorkingCanvases::forFrame(request.deviceFrameSize, request.region).snapshot;
    if (snapshot.isEmpty() || !request.still.convert(m_frame, QImage::Format_BGR888)) {
        m_frame = QImage();
        grabbed.failure = QStringLiteral("no picture in the frame");
        return grabbed;
    }
    // A source that changed its size since the device frame size was taken.
    if (m_frame.size() != request.deviceFrameSize)
        m_frame =
            m_frame.scaled(request.deviceFrameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_BGR888);
    const QImage picture = cut(m_frame, snapshotSourceRect(request.deviceFrameSize, request.region, snapshot));
    grabbed.thumbnail = makeThumbnail(picture);
    if (request.keepBitmap)
        grabbed.bitmap = bitmapfile::encode(picture);

    if (!picturefolder::ensure(request.pictureFolder)) {
        grabbed.failure = QStringLiteral("no folder %1").arg(request.pictureFolder);
        return grabbed;
    }
    const QString path = picturefolder::freePath(request.pictureFolder, request.time);
    const auto fill = [&](QIODevice &file) {
        return request.keepBitmap ? file.write(grabbed.bitmap) == grabbed.bitmap.size() : bitmapfile::write(file, picture);
    };
    QString why;
    if (privatefiles::write(path, fill, &why))
        grabbed.path = path;
    else
        grabbed.failure = QStringLiteral("%1: %2").arg(path, why);
    return grabbed;
}

void GrabWriter::keepFrame(const QString &frameFile)
{
    if (!m_frame.isNull())
        privatefiles::replace(frameFile, [&](QIODevice &file) { return bitmapfile::write(file, m_frame); });
}
