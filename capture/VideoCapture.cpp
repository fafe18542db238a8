#include "VideoCapture.h"

#include "BitmapFile.h"
#include "CaptureGeometry.h"
#include "PrivateFiles.h"

#include <QImageReader>

VideoCapture::VideoCapture(const QString &frameFile, QObject *parent)
    : QObject(parent)
    , m_source(measuredsize::kVideoLabel)
    , m_frameFile(frameFile)
    , m_deviceFrameSize(measuredsize::kVideoLabel)
{
    connect(&m_source, &FrameSource::frameArrived, this, &VideoCapture::onFrameArrived);
    connect(&m_source, &FrameSource::failed, this, [this] {
        m_connected = false;
        emit stoppedByFailure();
    });
}

bool VideoCapture::connectVideo(const QString &sourceChoice, const QString &formatText)
{
    m_connected = m_source.start(sourceChoice, VideoFormat::fromText(formatText));
    if (m_connected && !m_videoBoxMode) {
        m_sizeAwaitsFrame = !m_source.hasFrame();
        if (!m_sizeAwaitsFrame)
            refreshDeviceFrameSize();
    }
    return m_connected;
}

bool VideoCapture::stopVideo()
{
    if (!m_connected)
        return false;
    m_source.stop();
    m_connected = false;
    return true;
}

void VideoCapture::setVideoBoxMode(bool videoBoxMode)
{
    m_videoBoxMode = videoBoxMode;
    if (videoBoxMode)
        setDeviceFrameSize(measuredsize::kVideoLabel);
}

void VideoCapture::refreshDeviceFrameSize()
{
    QImage frame;
    // Grabs write the frame file on another thread: each writer puts a whole new
    // file in its place, so this reads one whole file or the other.
    if (m_connected && m_source.newestFrame().convert(frame, QImage::Format_BGR888))
        privatefiles::replace(m_frameFile, [&](QIODevice &file) { return bitmapfile::write(file, frame); });
    // A frame file that cannot be read leaves the size as it was rather than
    // shrinking every canvas to nothing.
    const QSize size = QImageReader(m_frameFile).size();
    if (size.isValid() && !size.isEmpty())
        setDeviceFrameSize(size);
}

StillFrame VideoCapture::stillFrame() const
{
    if (!m_connected)
        return {};
    // Video-box mode takes the picture as shown, which the preview already is.
    return m_videoBoxMode ? StillFrame(m_source.previewFrame()) : m_source.newestFrame();
}

void VideoCapture::setDeviceFrameSize(QSize size)
{
    if (size == m_deviceFrameSize)
        return;
    m_deviceFrameSize = size;
    emit deviceFrameSizeChanged(size);
}

void VideoCapture::onFrameArrived()
{
    if (m_sizeAwaitsFrame && m_connected && !m_videoBoxMode) {
        m_sizeAwaitsFrame = false;
        refreshDeviceFrameSize();
    }
    emit frameArrived();
}
