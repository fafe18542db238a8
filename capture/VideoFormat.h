#pragma once

#include <QString>

#include <optional>

// One frame format a video source offers: pixel encoding, frame size and rate.
// It is kept in the settings file as text, "1920x1080 YUY2 30/1", and read back
// only through fromText, which accepts nothing but that shape.
struct VideoFormat
{
    // A raw pixel format as GStreamer names it ("YUY2", "NV12", ...), or
    // kMotionJpeg for sources that send JPEG-compressed frames.
    QString encoding;
    int width = 0;
    int height = 0;
    int rateNumerator = 0; // 0: any rate the source likes
    int rateDenominator = 1;

    static inline const QString kMotionJpeg = QStringLiteral("MJPG");

    bool isMotionJpeg() const { return encoding == kMotionJpeg; }

    QString toText() const;
    static std::optional<VideoFormat> fromText(const QString &text);

    // How the format dialog lists it.
    QString caption() const;

    friend bool operator==(const VideoFormat &, const VideoFormat &) = default;
};
