#include "PictureDecoder.h"

#include "PictureFormats.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdlib>

namespace {

// What Qt may decode for us: plain raster kinds read by Qt itself. Kinds that
// describe a picture rather than hold one (SVG) are left out.
bool isPlainRaster(const QByteArray &format)
{
    static const QList<QByteArray> kinds{"bmp", "gif", "ico", "cur", "pbm", "pgm", "ppm"};
    return kinds.contains(format);
}

quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Qt reads a bitmap that ends early without complaint, leaving the missing rows
// as whatever the memory held. An uncompressed bitmap tells how long it must be.
bool bitmapEndsEarly(const QByteArray &bytes)
{
    constexpr int kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12)
        return true;
    const qint64 pixelsAt = littleEndian(bytes, 10, 4);
    const quint32 infoSize = littleEndian(bytes, kFileHeader, 4);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    if (infoSize == 12) {
        width = littleEndian(bytes, 18, 2);
        height = littleEndian(bytes, 20, 2);
        bitsPerPixel = int(littleEndian(bytes, 24, 2));
    } else {
        if (bytes.size() < kFileHeader + 20)
            return true;
        constexpr quint32 kUncompressed = 0;
        constexpr quint32 kBitFields = 3;
        const quint32 compression = littleEndian(bytes, 30, 4);
        if (compression != kUncompressed && compression != kBitFields)
            return false; // run-length coded: only decoding can tell
        width = qint32(littleEndian(bytes, 18, 4));
        height = qint32(littleEndian(bytes, 22, 4));
        bitsPerPixel = int(littleEndian(bytes, 28, 2));
    }
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelsAt > bytes.size())
        return true;
    // Divided rather than multiplied: a header may claim sizes whose product
    // overflows any integer.
    return rowBytes > 0 && std::abs(height) > (bytes.size() - pixelsAt) / rowBytes;
}

bool decodeThroughQt(const QByteArray &bytes, QImage &into)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!isPlainRaster(format) || (format == "bmp" && bitmapEndsEarly(bytes)))
        return false;
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > PictureDecoder::kMaxPixels)
        return false;
    // Qt's own ceiling is lower than ours for 32-bit pictures.
    reader.setAllocationLimit(int(PictureDecoder::kMaxPixels * 4 / (1024 * 1024)) + 1);
    // Qt reads into the image's memory when it has the size and format already.
    return reader.read(&into) && into.size() == size;
}

} // namespace

bool pictureformats::reuseOrAllocate(QImage &image, QSize size, QImage::Format format)
{
    if (image.size() == size && image.format() == format && image.isDetached())
        return true;
    image = QImage(size, format);
    return !image.isNull();
}

QImage PictureDecoder::decode(const QByteArray &bytes)
{
    QImage image;
    decode(bytes, image);
    return image;
}

bool PictureDecoder::decode(const QByteArray &bytes, QImage &into)
{
    using namespace pictureformats;
    const bool decoded = isJpeg(bytes)  ? decodeJpeg(bytes, kMaxPixels, into)
                         : isPng(bytes) ? decodePng(bytes, kMaxPixels, into)
                                        : decodeThroughQt(bytes, into);
    if (!decoded)
        into = QImage();
    return decoded;
}

QByteArray PictureDecoder::readFile(const QString &path)
{
    // Only plain files: a device or a pipe could be read for ever.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    // Read at most one byte past the limit, in case the file grew after the check.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    return bytes.size() > kMaxFileBytes ? QByteArray() : bytes;
}
