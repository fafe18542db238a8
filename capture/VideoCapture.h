#pragma once

#include "FrameSource.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

// The live video of the workstation and how a still frame is taken from it.
//
// In card mode a still frame is the source's own frame at its full size, and the
// device frame size is that of the last frame written to the frame file. In
// video-box mode a still frame is the picture as the preview shows it, at the size
// of the video label, and so is the device frame size.
class VideoCapture : public QObject
{
    Q_OBJECT

public:
    // frameFile: the working file every still frame is written to.
    explicit VideoCapture(const QString &frameFile, QObject *parent = nullptr);

    // Connects to the chosen source (see videosources) with the stored format text
    // (see VideoFormat; anything unreadable means the source's own format). Any
    // running video is stopped first. In card mode the device frame size is then
    // taken from the source.
    bool connectVideo(const QString &sourceChoice, const QString &formatText);
    // Stops the video if it runs; true when it did.
    bool stopVideo();
    bool isConnected() const { return m_connected; }

    bool isVideoBoxMode() const { return m_videoBoxMode; }
    // Video-box mode sets the device frame size to the video label's; in card mode
    // it comes from the source at the next connection or refreshDeviceFrameSize.
    void setVideoBoxMode(bool videoBoxMode);

    QSize deviceFrameSize() const { return m_deviceFrameSize; }
    // Card mode: writes the current frame to the frame file when the video runs,
    // then takes the frame file's size (a file left by an earlier run counts too).
    void refreshDeviceFrameSize();

    // The newest frame as the preview shows it, at the video label's size.
    QImage previewFrame() const { return m_source.previewFrame(); }
    // The newest frame at the source's own size; null without video.
    QImage fullFrame() { return m_source.fullFrame(); }

    // A still frame for a grab, as it is now: null when there is no video or no
    // frame yet. It is brought to the device frame size when it is written.
    StillFrame stillFrame() const;
    // The working file every still frame is written to.
    const QString &frameFile() const { return m_frameFile; }

    FrameSource &source() { return m_source; }

signals:
    void frameArrived();
    void deviceFrameSizeChanged(QSize size);
    // The running video failed and has been stopped.
    void stoppedByFailure();

private:
    void setDeviceFrameSize(QSize size);
    void onFrameArrived();

    FrameSource m_source;
    QString m_frameFile;
    bool m_connected = false;
    bool m_videoBoxMode = false;
    // A connection that came up before its first frame takes the size from that frame.
    bool m_sizeAwaitsFrame = false;
    QSize m_deviceFrameSize;
};
