#pragma once

#include <QByteArray>
#include <QImage>

// JPEG files of pictures the workstation writes (the report picture on the
// desktop, the archived picture), encoded in memory by libjpeg-turbo: colour,
// 4:2:0 below quality 90 and full colour detail from there up.
namespace jpegencoder {

// The file's bytes; empty when the picture is null or libjpeg fails, so that a
// caller never writes a half-made file.
QByteArray encode(const QImage &picture, int quality);

} // namespace jpegencoder
