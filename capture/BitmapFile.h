#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

// Grabbed pictures as bitmap files: 24 bits a pixel, rows bottom-up, each padded to
// four bytes, as every picture program reads them. Pictures in BGR888 (a bitmap's
// own byte order) go out row by row as they are, without a pass over each pixel:
// a full-HD grab is six megabytes, written while the doctor waits for its
// thumbnail. Other formats are converted first.
namespace bitmapfile {

// The file's size for a picture of that size.
qint64 fileSize(QSize picture);

// Writes the whole file; false when the device refuses a part of it.
bool write(QIODevice &device, const QImage &picture);

// The whole file in memory.
QByteArray encode(const QImage &picture);

} // namespace bitmapfile
