#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdlib>

// Picture files made in memory for tests: one colour all over, in the kind asked for.
inline QImage filledPicture(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, format);
    picture.fill(colour);
    return picture;
}

inline QByteArray pictureBytes(const QImage &picture, const char *kind)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, kind, 95);
    return buffer.data();
}

inline QByteArray pictureBytes(QSize size, QColor colour, const char *kind = "BMP")
{
    return pictureBytes(filledPicture(size, colour), kind);
}

// Whether two colours differ by no more than the tolerance in any channel (JPEG
// and smooth scaling move colours a little).
inline bool nearColour(QRgb actual, QColor expected, int tolerance = 12)
{
    return std::abs(qRed(actual) - expected.red()) <= tolerance && std::abs(qGreen(actual) - expected.green()) <= tolerance
           && std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}
