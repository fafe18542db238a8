#include "StillFrame.h"

#include "PictureFormats.h"

#include <gst/gst.h>
#include <gst/video/video.h>

namespace {

GstVideoFormat gstFormatOf(QImage::Format format)
{
    switch (format) {
    // 32-bit words 0xffRRGGBB, in memory order on either byte order.
    case QImage::Format_RGB32: return G_BYTE_ORDER == G_LITTLE_ENDIAN ? GST_VIDEO_FORMAT_BGRx : GST_VIDEO_FORMAT_xRGB;
    case QImage::Format_BGR888: return GST_VIDEO_FORMAT_BGR;
    default: return GST_VIDEO_FORMAT_UNKNOWN;
    }
}

// Converts a mapped source frame into the memory of an image of its size; false
// when GStreamer cannot.
bool convertInto(GstVideoInfo &sourceInfo, GstVideoFrame &sourceFrame, QImage &into)
{
    GstVideoInfo targetInfo;
    gst_video_info_set_format(&targetInfo, gstFormatOf(into.format()), into.width(), into.height());
    // Only the pixel layout changes; the converter insists that timing and
    // field order stay those of the source.
    GST_VIDEO_INFO_FPS_N(&targetInfo) = GST_VIDEO_INFO_FPS_N(&sourceInfo);
    GST_VIDEO_INFO_FPS_D(&targetInfo) = GST_VIDEO_INFO_FPS_D(&sourceInfo);
    GST_VIDEO_INFO_INTERLACE_MODE(&targetInfo) = GST_VIDEO_INFO_INTERLACE_MODE(&sourceInfo);
    GST_VIDEO_INFO_PLANE_STRIDE(&targetInfo, 0) = int(into.bytesPerLine());
    GST_VIDEO_INFO_SIZE(&targetInfo) = gsize(into.sizeInBytes());
    GstBuffer *target = gst_buffer_new_wrapped_full(GstMemoryFlags(0), into.bits(), gsize(into.sizeInBytes()), 0, gsize(into.sizeInBytes()),
                                                    nullptr, nullptr);
    bool converted = false;
    GstVideoFrame targetFrame;
    if (gst_video_frame_map(&targetFrame, &targetInfo, target, GST_MAP_WRITE)) {
        GstVideoConverter *converter = gst_video_converter_new(&sourceInfo, &targetInfo, nullptr);
        if (converter) {
            gst_video_converter_frame(converter, &sourceFrame, &targetFrame);
            gst_video_converter_free(converter);
            converted = true;
        }
        gst_video_frame_unmap(&targetFrame);
    }
    gst_buffer_unref(target);
    return converted;
}

} // namespace

StillFrame::StillFrame(const QImage &picture)
    : m_picture(picture)
    , m_size(picture.size())
{}

StillFrame StillFrame::adopt(GstSample *sample)
{
    StillFrame frame;
    if (!sample)
        return frame;
    frame.m_sample.reset(sample, gst_sample_unref);
    GstVideoInfo info;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)))
        frame.m_size = QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info));
    return frame;
}

bool StillFrame::convert(QImage &into, QImage::Format format) const
{
    if (isNull() || gstFormatOf(format) == GST_VIDEO_FORMAT_UNKNOWN)
        return false;
    if (!m_sample) {
        into = m_picture.convertToFormat(format);
        return !into.isNull();
    }
    GstVideoInfo sourceInfo;
    GstVideoFrame sourceFrame;
    if (!gst_video_info_from_caps(&sourceInfo, gst_sample_get_caps(m_sample.get()))
        || !gst_video_frame_map(&sourceFrame, &sourceInfo, gst_sample_get_buffer(m_sample.get()), GST_MAP_READ))
        return false;
    // A fresh full-size picture costs page faults on every frame; the last one is
    // written over instead when the caller has let go of it.
    const bool converted = pictureformats::reuseOrAllocate(into, m_size, format) && convertInto(sourceInfo, sourceFrame, into);
    gst_video_frame_unmap(&sourceFrame);
    return converted;
}
