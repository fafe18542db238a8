#pragma once

#include <QByteArray>
#include <QImage>

// The decoders behind PictureDecoder, one per library. Each refuses a picture of
// more than maxPixels before decoding it, decodes into the memory of `into` when
// it fits (see reuseOrAllocate), and returns false for anything it cannot decode
// completely, `into` then holding nothing of use.
namespace pictureformats {

bool isJpeg(const QByteArray &bytes);
bool isPng(const QByteArray &bytes);

bool decodeJpeg(const QByteArray &bytes, qint64 maxPixels, QImage &into);
bool decodePng(const QByteArray &bytes, qint64 maxPixels, QImage &into);

// Keeps the image's memory when it has the size and format and is not shared;
// allocates a new image otherwise. False when the memory cannot be had.
bool reuseOrAllocate(QImage &image, QSize size, QImage::Format format);

} // namespace pictureformats
