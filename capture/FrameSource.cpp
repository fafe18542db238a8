/*
 * Runs one video source through a GStreamer pipeline and hands its frames to the window thread.
 * build() makes and links the elements and installs the preview-sink and bus callbacks. start()
 * stops any earlier pipeline, plays the new one and waits until a streaming thread reports a first
 * frame or a failure through mutex-guarded flags and the condition variable. From then on
 * takePreview() stores each preview under the mutex and queues a frameArrived notice unless one is
 * already pending, while noteFailure() queues a stop that emits failed(). stop() tears the
 * pipeline down and bumps a generation counter that makes notices queued for it do nothing.
 */
#include "FrameSource.h"

#include "SupportLog.h"
#include "VideoSources.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <chrono>
#include <vector>

namespace {

// Adds every element to the bin, which then owns them; false when one is missing.
bool addAll(GstElement *bin, std::initializer_list<const std::vector<GstElement *> *> chains)
{
    bool complete = true;
    for (const auto *chain : chains) {
        for (GstElement *element : *chain) {
            // A null element means its factory could not make it; the others are still added so
            // that unreffing the bin frees them.
            if (!element)
                complete = false;
            else if (!GST_OBJECT_PARENT(element))
                gst_bin_add(GST_BIN(bin), element);
        }
    }
    return complete;
}

bool linkInRow(const std::vector<GstElement *> &chain)
{
    for (size_t i = 1; i < chain.size(); ++i) {
        // Each link from the tee asks it for a new source pad, giving each branch its own.
        if (!gst_element_link(chain[i - 1], chain[i]))
            return false;
    }
    return true;
}

GstCaps *capsOf(const VideoFormat &format)
{
    // A Motion-JPEG source is asked for JPEG at the format's size; any other for raw video in the
    // format's encoding.
    GstCaps *caps = format.isMotionJpeg()
                        ? gst_caps_new_simple("image/jpeg", "width", G_TYPE_INT, format.width, "height", G_TYPE_INT, format.height, nullptr)
                        : gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, format.encoding.toUtf8().constData(), "width",
                                              G_TYPE_INT, format.width, "height", G_TYPE_INT, format.height, nullptr);
    // Without a numerator the frame rate is left for the source to choose.
    if (format.rateNumerator > 0)
        gst_caps_set_simple(caps, "framerate", GST_TYPE_FRACTION, format.rateNumerator, format.rateDenominator, nullptr);
    return caps;
}

GstElement *capsFilter(GstCaps *caps)
{
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    if (filter)
        g_object_set(filter, "caps", caps, nullptr);
    // The caps are released here even when no filter was made, so callers hand them over.
    gst_caps_unref(caps);
    return filter;
}

// Preview frames leave the pipeline as 32-bit words 0xffRRGGBB, which is QImage's
// RGB32 on a little-endian machine and what the painter draws fastest. Square
// pixels at the preview's size stretch the picture to it, as a card's preview
// window does.
constexpr const char *kRgb32 = G_BYTE_ORDER == G_LITTLE_ENDIAN ? "BGRx" : "xRGB";

GstCaps *previewCaps(QSize size)
{
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, kRgb32, "width", G_TYPE_INT, size.width(), "height", G_TYPE_INT,
                               size.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
}

// A queue that never holds the source up: when its branch falls behind, the older
// frame is dropped.
GstElement *newestFrameQueue()
{
    GstElement *queue = gst_element_factory_make("queue", nullptr);
    if (queue)
        g_object_set(queue, "max-size-buffers", 1, "max-size-bytes", 0, "max-size-time", guint64(0), "leaky", 2, nullptr);
    return queue;
}

// An app sink that keeps only the newest frame and never waits for the clock.
GstElement *newestFrameSink(const char *name, GstCaps *caps, bool keepLastSample)
{
    GstElement *sink = gst_element_factory_make("appsink", name);
    if (sink)
        g_object_set(sink, "caps", caps, "max-buffers", 1, "drop", TRUE, "sync", FALSE, "enable-last-sample", gboolean(keepLastSample),
                     nullptr);
    gst_caps_unref(caps);
    return sink;
}

} // namespace

// GStreamer calls these on its own threads.
struct FrameSourceCallbacks
{
    // The error as the element reported it, with the element's own details.
    static QString reasonOf(GstMessage *message)
    {
        if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR)
            return QStringLiteral("the source ended");
        GError *error = nullptr;
        gchar *details = nullptr;
        gst_message_parse_error(message, &error, &details);
        const QString reason = QStringLiteral("%1: %2 (%3)")
                                   .arg(QString::fromUtf8(GST_MESSAGE_SRC_NAME(message)), QString::fromUtf8(error->message),
                                        QString::fromUtf8(details));
        g_error_free(error);
        g_free(details);
        return reason;
    }

    static GstFlowReturn newSample(GstAppSink *sink, gpointer self)
    {
        static_cast<FrameSource *>(self)->takePreview(sink);
        // Returns OK even when the frame could not be used, so the pipeline keeps streaming.
        return GST_FLOW_OK;
    }

    static GstBusSyncReply busMessage(GstBus *, GstMessage *message, gpointer self)
    {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR || GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
            supportlog::note(QStringLiteral("video source"), reasonOf(message));
            static_cast<FrameSource *>(self)->noteFailure();
        }
        // Nothing else reads the bus: dropping every message keeps it from growing.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }
};

FrameSource::FrameSource(QSize previewSize, QObject *parent)
    : QObject(parent)
    , m_previewSize(previewSize)
{}

FrameSource::~FrameSource()
{
    // The streaming threads are joined and the bus handler removed before the members go away.
    stop();
}

GstElement *FrameSource::build(const QString &sourceChoice, const std::optional<VideoFormat> &chosenFormat)
{
    GstElement *source = videosources::createSourceElement(sourceChoice);
    if (!source) {
        supportlog::note(QStringLiteral("video source"), QStringLiteral("not present: %1").arg(sourceChoice));
        return nullptr;
    }
    std::optional<VideoFormat> format = chosenFormat;
    // With no format chosen the test picture gets its first listed format; other sources negotiate
    // their own.
    if (!format && sourceChoice == videosources::kTestPicture)
        format = videosources::formatsOf(sourceChoice).value(0);

    std::vector<GstElement *> trunk{source};
    if (format) {
        trunk.push_back(capsFilter(capsOf(*format)));
        if (format->isMotionJpeg())
            trunk.push_back(gst_element_factory_make("jpegdec", nullptr));
    }
    GstElement *tee = gst_element_factory_make("tee", nullptr);
    trunk.push_back(tee);

    // The preview sink does not keep a last sample, because its samples are pulled by the callback
    // instead.
    GstElement *previewSink = newestFrameSink("preview", previewCaps(m_previewSize), false);
    if (previewSink) {
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = &FrameSourceCallbacks::newSample;
        // The callback receives this object as user data and runs on the streaming thread.
        gst_app_sink_set_callbacks(GST_APP_SINK(previewSink), &callbacks, this, nullptr);
    }
    GstElement *scaler = gst_element_factory_make("videoscale", nullptr);
    // Stretched to the preview like a card's preview window, never letterboxed.
    if (scaler)
        g_object_set(scaler, "add-borders", FALSE, nullptr);
    // The first converter only works when the scaler cannot take the source's format.
    const std::vector<GstElement *> previewBranch{tee,
                                                  newestFrameQueue(),
                                                  gst_element_factory_make("videoconvert", nullptr),
                                                  scaler,
                                                  gst_element_factory_make("videoconvert", nullptr),
                                                  previewSink};
    // Any raw format is accepted, so full frames keep the source's own format until someone
    // converts them.
    m_stillSink = newestFrameSink("still", gst_caps_new_empty_simple("video/x-raw"), true);
    const std::vector<GstElement *> stillBranch{tee, newestFrameQueue(), m_stillSink};

    GstElement *pipeline = gst_pipeline_new("video");
    // Linking is tried only when every element was made, since the && stops at the first false.
    const bool built = addAll(pipeline, {&trunk, &previewBranch, &stillBranch}) && linkInRow(trunk) && linkInRow(previewBranch)
                       && linkInRow(stillBranch);
    if (!built) {
        supportlog::note(QStringLiteral("video source"), QStringLiteral("no pipeline for: %1").arg(sourceChoice));
        // Unreffing the pipeline frees every element added to it, including the one m_stillSink
        // pointed at.
        gst_object_unref(pipeline);
        m_stillSink = nullptr;
        return nullptr;
    }
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(pipeline));
    // A sync handler runs on the thread that posts the message, so failures are seen without a
    // main loop.
    gst_bus_set_sync_handler(bus, &FrameSourceCallbacks::busMessage, this, nullptr);
    gst_object_unref(bus);
    return pipeline;
}

bool FrameSource::start(const QString &sourceChoice, const std::optional<VideoFormat> &format)
{
    // GStreamer reads its plug-in registry when it starts: the first video pays
    // for it, not the window's first showing.
    videosources::initialise();
    // Stopping first joins the old pipeline's threads, so the flags reset below cannot be set
    // again by it.
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_sawFrame = false;
        m_sawFailure = false;
    }
    m_pipeline = build(sourceChoice, format);
    if (!m_pipeline)
        return false;
    // Failing to play, or a failure seen during the wait, tears the new pipeline down and makes
    // start() return false.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE || !waitForFirstFrameOrFailure()) {
        stop();
        return false;
    }
    return true;
}

bool FrameSource::waitForFirstFrameOrFailure()
{
    std::unique_lock lock(m_mutex);
    // The predicate guards against spurious wakeups; when kStartWaitMs passes with neither flag
    // set, the result is still true.
    m_startCondition.wait_for(lock, std::chrono::milliseconds(kStartWaitMs), [this] { return m_sawFrame || m_sawFailure; });
    return !m_sawFailure;
}

void FrameSource::stop()
{
    if (!m_pipeline)
        return;
    // Joins the streaming threads; they never wait on this thread, so this returns.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    GstBus *bus = gst_pipeline_get_bus(GST_PIPELINE(m_pipeline));
    // Detached once the streaming threads are gone, so no later message reaches noteFailure().
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    m_stillSink = nullptr;
    // Notices queued for this pipeline now carry an older generation and are ignored.
    ++m_generation;
}

bool FrameSource::hasFrame() const
{
    std::lock_guard lock(m_mutex);
    // After stop() m_sawFrame can still be true, and the pipeline check makes the answer false.
    return m_pipeline && m_sawFrame;
}

QImage FrameSource::previewFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_preview;
}

StillFrame FrameSource::newestFrame() const
{
    if (!m_stillSink)
        return {};
    GstSample *sample = nullptr;
    // g_object_get hands back its own reference to the sample, or null before the first frame;
    // adopt() receives it.
    g_object_get(m_stillSink, "last-sample", &sample, nullptr);
    return StillFrame::adopt(sample);
}

QImage FrameSource::fullFrame()
{
    // m_fullFrame is passed as the destination so its memory can be reused; a failed conversion
    // yields a null image.
    return newestFrame().convert(m_fullFrame, QImage::Format_RGB32) ? m_fullFrame : QImage();
}

void FrameSource::takePreview(GstAppSink *sink)
{
    // Runs on the preview sink's streaming thread.
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return;
    GstVideoInfo info;
    GstVideoFrame frame;
    QImage image;
    // The caps give the negotiated size and the row stride, which can be more than width times
    // four.
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample))
        && gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        // The copy is taken before the buffer goes back to GStreamer.
        image = QImage(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), GST_VIDEO_FRAME_WIDTH(&frame),
                       GST_VIDEO_FRAME_HEIGHT(&frame), GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                    .copy();
        gst_video_frame_unmap(&frame);
    }
    gst_sample_unref(sample);
    if (image.isNull())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_preview = std::move(image);
        m_sawFrame = true;
    }
    // Notified after the lock is released, so the waiting start() does not wake only to block on
    // the mutex.
    m_startCondition.notify_all();
    // When a notice is already queued none is added: several frames before the window thread runs
    // give one frameArrived, and previewFrame() then returns the newest.
    if (!m_frameNoticePending.exchange(true)) {
        const unsigned generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // Cleared before the emit, so a frame arriving during the slot queues a new
                // notice.
                m_frameNoticePending = false;
                if (generation == m_generation)
                    emit frameArrived();
            },
            Qt::QueuedConnection);
    }
}

void FrameSource::noteFailure()
{
    {
        std::lock_guard lock(m_mutex);
        m_sawFailure = true;
    }
    // Wakes start() so that it stops waiting and returns false.
    m_startCondition.notify_all();
    const unsigned generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // A failure seen while start() waits makes start() stop the pipeline and bump the
            // generation, so this notice then does nothing and failed() is not emitted for it.
            if (generation != m_generation || !m_pipeline)
                return;
            stop();
            emit failed();
        },
        Qt::QueuedConnection);
}
