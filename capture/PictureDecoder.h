#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Turns the bytes of a picture file into an image: JPEG through libjpeg-turbo, PNG
// through libpng, bitmaps and the other plain raster kinds through Qt. A dropped
// file may be anything, so nothing in it is trusted: bytes that are not a picture,
// a picture that ends early, or one too large to hold all give a null image.
class PictureDecoder
{
public:
    // Larger pictures are refused before any pixel is decoded: no capture card
    // gives more, and a few hundred bytes that claim more would take seconds and
    // hundreds of megabytes to be found out.
    static constexpr qint64 kMaxPixels = 40'000'000;
    // Larger files are refused without being read.
    static constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;

    static QImage decode(const QByteArray &bytes);
    // The same into the memory of `into` when it has the picture's size and format
    // and nobody shares it: pictures of one size follow each other all day, and
    // fresh memory costs more to touch than the decoding. False and `into` null
    // when the bytes are no picture.
    static bool decode(const QByteArray &bytes, QImage &into);

    // The whole of a plain file; empty when it cannot be read or is larger than
    // kMaxFileBytes.
    static QByteArray readFile(const QString &path);
};
