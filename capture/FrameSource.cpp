#include "FrameSource.h"

#include "VideoSources.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <chrono>
#include <vector>

namespace {

// Adds the elements to the bin and links them in a row; false when one is missing
// or a link fails. The bin owns every element given, linked or not.
bool addChain(GstElement *bin, const std::vector<GstElement *> &chain)
{
    bool complete = true;
    for (GstElement *element : chain) {
        if (element)
            gst_bin_add(GST_BIN(bin), element);
        else
            complete = false;
    }
    for (size_t i = 1; complete && i < chain.size(); ++i)
        complete = gst_element_link(chain[i - 1], chain[i]);
    return complete;
}

GstCaps *capsOf(const VideoFormat &format)
{
    GstCaps *caps = format.isMotionJpeg()
        ? gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, format.width, "height", G_TYPE_INT, format.height,
                              nullptr)
        : gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, format.encoding.toUtf8().constData(),
                              "width", G_TYPE_INT, format.width, "height", G_TYPE_INT, format.height, nullptr);
    if (format.rateNumerator > 0)
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, format.rateNumerator, format.rateDenominator,
                            nullptr);
    return caps;
}

GstElement *capsFilter(GstCaps *caps)
{
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    if (filter)
        g_object_set(filter, "caps", caps, nullptr);
    gst_caps_unref(caps);
    return filter;
}

// Frames leave the pipeline as 32-bit words 0xffRRGGBB, which is QImage's RGB32 on
// a little-endian machine and what the painter draws fastest.
GstCaps *sinkCaps()
{
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                               G_BYTE_ORDER == G_LITTLE_ENDIAN ? "BGRx" : "xRGB", nullptr);
}

} // namespace

// GStreamer calls these on its own threads.
struct FrameSourceCallbacks
{
    static GstFlowReturn newSample(GstAppSink *sink, gpointer self)
    {
        static_cast<FrameSource *>(self)->takeSample(sink);
        return GST_FLOW_OK;
    }

    static GstBusSyncReply busMessage(GstBus *, GstMessage *message, gpointer self)
    {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR || GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS)
            static_cast<FrameSource *>(self)->noteFailure();
        // Nothing else reads the bus: dropping every message keeps it from growing.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

FrameSource::FrameSource(QObject *parent)
    : QObject(parent)
{
    videosources::initialise();
}

FrameSource::~FrameSource()
{
    stop();
}

GstElement *FrameSource::build(const QString &sourceChoice, const std::optional<VideoFormat> &chosenFormat)
{
    GstElement *source = videosources::createSourceElement(sourceChoice);
    if (!source)
        return nullptr;
    std::optional<VideoFormat> format = chosenFormat;
    if (!format && sourceChoice == videosources::kTestPicture)
        format = videosources::formatsOf(sourceChoice).value(0);

    std::vector<GstElement *> chain{source};
    if (format) {
        chain.push_back(capsFilter(capsOf(*format)));
        if (format->isMotionJpeg())
            chain.push_back(gst_element_factory_make("jpegdec", nullptr));
    }
    chain.push_back(gst_element_factory_make("videoconvert", nullptr));
    GstElement *sink = gst_element_factory_make("appsink", "frames");
    if (sink) {
        GstCaps *caps = sinkCaps();
        // Only the newest frame matters: an old one waiting is dropped, never queued.
        g_object_set(sink, "caps", caps, "max-buffers", 1, "drop", TRUE, "enable-last-sample", FALSE, nullptr);
        gst_caps_unref(caps);
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = &FrameSourceCallbacks::newSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    }
    chain.push_back(sink);

    GstElement *pipeline = gst_pipeline_new("video");
    if (!addChain(pipeline, chain)) {
        gst_object_unref(pipeline);
        return nullptr;
    }
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    gst_bus_set_sync_handler(bus, &FrameSourceCallbacks::busMessage, this, nullptr);
    gst_object_unref(bus);
    return pipeline;
}

bool FrameSource::start(const QString &sourceChoice, const std::optional<VideoFormat> &format)
{
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_sawFrame = false;
        m_sawFailure = false;
    }
    m_pipeline = build(sourceChoice, format);
    if (!m_pipeline)
        return false;
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE
        || !waitForFirstFrameOrFailure()) {
        stop();
        return false;
    }
    return true;
}

bool FrameSource::waitForFirstFrameOrFailure()
{
    std::unique_lock lock(m_mutex);
    m_startCondition.wait_for(lock, std::chrono::milliseconds(kStartWaitMs),
                              [this] { return m_sawFrame || m_sawFailure; });
    return !m_sawFailure;
}

void FrameSource::stop()
{
    if (!m_pipeline)
        return;
    // Joins the streaming threads; they never wait on this thread, so this returns.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    ++m_generation;
}

QImage FrameSource::latestFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_latest;
}

void FrameSource::takeSample(GstAppSink *sink)
{
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return;
    GstVideoInfo info;
    GstVideoFrame frame;
    QImage image;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample))
        && gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        // The copy is taken before the buffer goes back to GStreamer.
        image = QImage(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                       GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                       GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                    .copy();
        gst_video_frame_unmap(&frame);
    }
    gst_sample_unref(sample);
    if (image.isNull())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_latest = std::move(image);
        m_sawFrame = true;
    }
    m_startCondition.notify_all();
    if (!m_frameNoticePending.exchange(true)) {
        const unsigned generation = m_generation;
        QMetaObject::invokeMethod(this, [this, generation] {
            m_frameNoticePending = false;
            if (generation == m_generation)
                emit frameArrived();
        }, Qt::QueuedConnection);
    }
}

void FrameSource::noteFailure()
{
    {
        std::lock_guard lock(m_mutex);
        m_sawFailure = true;
    }
    m_startCondition.notify_all();
    const unsigned generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation != m_generation || !m_pipeline)
            return;
        stop();
        emit failed();
    }, Qt::QueuedConnection);
}
