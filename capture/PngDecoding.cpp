#include "PictureFormats.h"

#include <QBuffer>
#include <QImageReader>

#include <png.h>

#include <cstring>

namespace pictureformats {

bool isPng(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1A\n");
}

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | quint8(bytes.at(i));
    return value;
}

// Whether every chunk lies inside the file, up to the end chunk. libpng takes a
// chunk's length as given and makes room for all of it before it finds out that
// the file ends: a few hundred bytes could cost seconds and gigabytes.
bool chunksFitInFile(const QByteArray &bytes)
{
    constexpr qsizetype kSignature = 8;
    constexpr qsizetype kFrame = 12; // length, type and checksum around the data
    qsizetype at = kSignature;
    while (at + kFrame <= bytes.size()) {
        const qsizetype length = bigEndian(bytes, at);
        if (length > bytes.size() - at - kFrame)
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            return true;
        at += kFrame + length;
    }
    return false;
}

// libpng's simplified reading takes 16-bit samples without a gamma chunk for
// linear light and brightens them on the way to 8 bits, where every viewer shows
// them as they are. Qt's reader (libpng's full interface) shows them as they are.
bool decodeSixteenBit(const QByteArray &bytes, qint64 maxPixels, QImage &into)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAllocationLimit(int(maxPixels * 8 / (1024 * 1024)) + 1);
    QImage wide;
    if (!reader.read(&wide))
        return false;
    into = wide.convertToFormat(wide.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return !into.isNull();
}

} // namespace

bool decodePng(const QByteArray &bytes, qint64 maxPixels, QImage &into)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!chunksFitInFile(bytes) || !png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        return false;
    if (qint64(png.width) * png.height > maxPixels) {
        png_image_free(&png);
        return false;
    }
    if (png.format & PNG_FORMAT_FLAG_LINEAR) {
        png_image_free(&png);
        return decodeSixteenBit(bytes, maxPixels, into);
    }
    const bool alpha = png.format & PNG_FORMAT_FLAG_ALPHA;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png.format = PNG_FORMAT_BGRA;
#else
    png.format = PNG_FORMAT_ARGB;
#endif
    // Opaque pictures have every alpha byte at 0xFF, which is what RGB32 wants.
    if (!reuseOrAllocate(into, QSize(int(png.width), int(png.height)), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)) {
        png_image_free(&png);
        return false;
    }
    // Success or failure, libpng frees its state itself here.
    return png_image_finish_read(&png, nullptr, into.bits(), png_int_32(into.bytesPerLine()), nullptr) != 0;
}

} // namespace pictureformats
