#include "VideoCapture.h"

#include "CaptureGeometry.h"
#include "PrivateFiles.h"

#include <QImageReader>

VideoCapture::VideoCapture(const QString &frameFile, QObject *parent)
    : QObject(parent)
    , m_source(capturegeometry::kVideoLabelSize)
    , m_frameFile(frameFile)
    , m_deviceFrameSize(capturegeometry::kVideoLabelSize)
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
        setDeviceFrameSize(capturegeometry::kVideoLabelSize);
}

void VideoCapture::refreshDeviceFrameSize()
{
    const QImage frame = m_connected ? m_source.fullFrame() : QImage();
    if (!frame.isNull())
        saveFrameFile(frame);
    // A frame file that cannot be read leaves the size as it was rather than
    // shrinking every canvas to nothing.
    const QSize size = QImageReader(m_frameFile).size();
    if (size.isValid() && !size.isEmpty())
        setDeviceFrameSize(size);
}

QImage VideoCapture::stillFrame()
{
    if (!m_connected)
        return {};
    // Video-box mode takes the picture as shown, which the preview already is.
    QImage frame = m_videoBoxMode ? m_source.previewFrame() : m_source.fullFrame();
    if (frame.isNull())
        return {};
    saveFrameFile(frame);
    if (frame.size() != m_deviceFrameSize)
        frame = frame.scaled(m_deviceFrameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame;
}

void VideoCapture::saveFrameFile(const QImage &frame) const
{
    privatefiles::write(m_frameFile, [&](QIODevice &file) { return frame.save(&file, "BMP"); });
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
