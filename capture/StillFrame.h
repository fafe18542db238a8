#pragma once

#include <QImage>
#include <QSize>

#include <memory>

typedef struct _GstSample GstSample;

// One frame of the live video as it was when it was taken, kept as it came and
// turned into pixels only when asked, on whatever thread asks: taking it costs the
// window's thread nothing, and the conversion of a full-size frame is left to the
// thread that writes it. Copies share the frame.
class StillFrame
{
public:
    StillFrame() = default;
    // A frame that already is a picture (video-box mode takes the preview as shown).
    explicit StillFrame(const QImage &picture);
    // Takes over one reference to the sample; a null sample gives a null frame.
    static StillFrame adopt(GstSample *sample);

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }

    // The frame's pixels in `format` (RGB32, or BGR888, a bitmap file's own order),
    // written into the memory of `into` when it has the size and format and nobody
    // shares it. False, `into` then of no use, when the frame cannot be converted.
    bool convert(QImage &into, QImage::Format format) const;

private:
    std::shared_ptr<GstSample> m_sample;
    QImage m_picture;
    QSize m_size;
};
