#pragma once

#include "StillFrame.h"
#include "VideoFormat.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstAppSink GstAppSink;

// Live video of one source through a GStreamer pipeline built element by element:
//
//   source → (JPEG decoder) → tee ─ queue → (convert) → scale → convert → preview-sized RGB32 → preview sink
//                                 └ queue → still sink (keeps the newest full frame as it came)
//
// The preview is made small inside GStreamer and copied out on its streaming
// thread; the window thread is told, at most once per pending notice, that a
// preview frame arrived. Full-size frames are only converted when asked for, so
// a high-resolution source costs little while nobody grabs.
//
// The window thread never waits on the pipeline longer than kStartWaitMs, and the
// streaming threads never wait on the window thread, so stopping cannot deadlock.
class FrameSource : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStartWaitMs = 2000;

    explicit FrameSource(QSize previewSize, QObject *parent = nullptr);
    ~FrameSource() override;

    // Builds and starts the pipeline for the source choice (see videosources),
    // asking the source for the format when one is given. True when it runs: the
    // first frame came, or the source neither failed nor sent one within the wait.
    bool start(const QString &sourceChoice, const std::optional<VideoFormat> &format);
    void stop();
    bool isRunning() const { return m_pipeline != nullptr; }
    // Whether the running pipeline has sent a frame yet.
    bool hasFrame() const;

    // The newest frame at the preview size, stretched; null before the first.
    // Kept after a stop, as the picture stays on screen.
    QImage previewFrame() const;

    // The newest frame as it came, at the source's full size; null when not
    // running or before the first frame.
    StillFrame newestFrame() const;
    // The same converted to RGB32.
    QImage fullFrame();

    // The running pipeline, for diagnostics; nullptr when stopped.
    GstElement *pipeline() const { return m_pipeline; }

signals:
    // A new frame is waiting in previewFrame().
    void frameArrived();
    // The running source failed (a device unplugged, a format refused) or ended;
    // the pipeline has been stopped.
    void failed();

private:
    GstElement *build(const QString &sourceChoice, const std::optional<VideoFormat> &format);
    void takePreview(GstAppSink *sink);
    void noteFailure();
    bool waitForFirstFrameOrFailure();

    friend struct FrameSourceCallbacks;

    QSize m_previewSize;
    GstElement *m_pipeline = nullptr;
    GstElement *m_stillSink = nullptr; // owned by the pipeline
    // Reused for full frames while nobody else holds it.
    QImage m_fullFrame;
    // Counts pipelines, so that a notice from a stopped one is recognised as stale.
    std::atomic<unsigned> m_generation{0};
    std::atomic<bool> m_frameNoticePending{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_startCondition;
    QImage m_preview;
    bool m_sawFrame = false;
    bool m_sawFailure = false;
};
