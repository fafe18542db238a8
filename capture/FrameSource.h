#pragma once

#include "VideoFormat.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstAppSink GstAppSink;

// Live frames of one video source through a GStreamer pipeline built element by
// element: source → (JPEG decoder) → converter → 32-bit RGB → app sink. Frames are
// copied out of GStreamer on its streaming thread; the newest one is kept and the
// window thread is told, at most once per pending notice, that a frame arrived.
//
// The window thread never waits on the pipeline longer than kStartWait, and the
// streaming thread never waits on the window thread, so stopping cannot deadlock.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStartWaitMs = 2000;

    explicit FrameSource(QObject *parent = nullptr);
    ~FrameSource() override;

    // Builds and starts the pipeline for the source choice (see videosources),
    // asking the source for the format when one is given. True when it runs: the
    // first frame came, or the source neither failed nor sent one within the wait.
    bool start(const QString &sourceChoice, const std::optional<VideoFormat> &format);
    void stop();
    bool isRunning() const { return m_pipeline != nullptr; }

    // The newest frame (RGB32), null before the first. Kept after a stop.
    QImage latestFrame() const;

    // The running pipeline, for diagnostics; nullptr when stopped.
    GstElement *pipeline() const { return m_pipeline; }

signals:
    // A new frame is waiting in latestFrame().
    void frameArrived();
    // The running source failed (a device unplugged, a format refused) or ended;
    // the pipeline has been stopped.
    void failed();

private:
    GstElement *build(const QString &sourceChoice, const std::optional<VideoFormat> &format);
    void takeSample(GstAppSink *sink);
    void noteFailure();
    bool waitForFirstFrameOrFailure();

    friend struct FrameSourceCallbacks;

    GstElement *m_pipeline = nullptr;
    // Counts pipelines, so that a notice from a stopped one is recognised as stale.
    std::atomic<unsigned> m_generation{0};
    std::atomic<bool> m_frameNoticePending{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_startCondition;
    QImage m_latest;
    bool m_sawFrame = false;
    bool m_sawFailure = false;
};
