/*
 * Writes a QImage as an uncompressed 24-bit bitmap file. The helpers compute the padded row length
 * and fill the 54 header bytes, then write() streams the pixel rows bottom-up through one reusable
 * chunk buffer. fileSize() uses the same row arithmetic as the header, so encode() can reserve the
 * whole file before writing it into an in-memory buffer.
 */
#include "BitmapFile.h"

#include <QBuffer>
#include <QtEndian>

#include <cstring>

namespace bitmapfile {

namespace {

constexpr qint64 kFileHeaderBytes = 14;
constexpr qint64 kInfoHeaderBytes = 40;
// Rows go out in chunks of about this size rather than one call each.
constexpr qint64 kChunkBytes = 256 * 1024;

qint64 rowBytes(int width)
{
    // Each pixel takes three bytes and a row is rounded up to a multiple of four: width 5 gives
    // (15 + 3) / 4 * 4 = 16, and width 1920 gives 5760 with no padding.
    return (qint64(width) * 3 + 3) / 4 * 4;
}

template <typename T>
void put(QByteArray &bytes, qint64 at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray headers(const QImage &picture)
{
    QByteArray header(kFileHeaderBytes + kInfoHeaderBytes, '\0');
    const qint64 dataBytes = rowBytes(picture.width()) * picture.height();
    header[0] = 'B';
    header[1] = 'M';
    // Offset 2 holds the whole file's size and offset 10 where the pixel data starts, right after
    // the 54 header bytes; from offset 14 on is the 40-byte info header.
    put<quint32>(header, 2, quint32(kFileHeaderBytes + kInfoHeaderBytes + dataBytes));
    put<quint32>(header, 10, quint32(kFileHeaderBytes + kInfoHeaderBytes));
    put<quint32>(header, 14, quint32(kInfoHeaderBytes));
    put<qint32>(header, 18, qint32(picture.width()));
    put<qint32>(header, 22, qint32(picture.height())); // positive: bottom-up rows
    put<quint16>(header, 26, 1);                       // planes
    put<quint16>(header, 28, 24);                      // bits a pixel
    put<quint32>(header, 34, quint32(dataBytes));      // no compression (0) at 30
    put<qint32>(header, 38, qint32(picture.dotsPerMeterX()));
    put<qint32>(header, 42, qint32(picture.dotsPerMeterY()));
    return header;
}

} // namespace

qint64 fileSize(QSize picture)
{
    return kFileHeaderBytes + kInfoHeaderBytes + rowBytes(picture.width()) * picture.height();
}

bool write(QIODevice &device, const QImage &picture)
{
    if (picture.isNull())
        return false;
    // BGR888 rows already hold blue, green, red per pixel, the order a 24-bit bitmap stores, so
    // they can be copied without a pass over each pixel.
    const QImage bgr = picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
    const QByteArray header = headers(bgr);
    if (device.write(header) != header.size())
        return false;
    const qint64 pixelBytes = qint64(bgr.width()) * 3;
    const qint64 stride = rowBytes(bgr.width());
    // For width 1920 the stride is 5760, so 262144 / 5760 gives 45 rows a chunk; a row longer than
    // the chunk size still goes out one row at a time.
    const int rowsPerChunk = int(qMax<qint64>(1, kChunkBytes / stride));
    QByteArray chunk(rowsPerChunk * stride, '\0'); // the padding stays zero
    // Starts at the last scanline because a positive height in the header puts the picture's
    // bottom row first in the file.
    for (int y = bgr.height() - 1; y >= 0;) {
        int rows = 0;
        for (; rows < rowsPerChunk && y >= 0; ++rows, --y)
            memcpy(chunk.data() + rows * stride, bgr.constScanLine(y), size_t(pixelBytes));
        // Only the rows filled in this round are written, so a short last chunk does not repeat
        // rows from the one before.
        if (device.write(chunk.constData(), rows * stride) != rows * stride)
            return false;
    }
    return true;
}

QByteArray encode(const QImage &picture)
{
    QByteArray bytes;
    bytes.reserve(fileSize(picture.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A device that refuses bytes yields an empty array rather than a partial file.
    return write(buffer, picture) ? bytes : QByteArray();
}

} // namespace bitmapfile
