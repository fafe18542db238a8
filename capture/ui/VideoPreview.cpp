#include "VideoPreview.h"

#include "VideoCapture.h"

#include <QPainter>

VideoPreview::VideoPreview(VideoCapture &video, QWidget *label)
    : QWidget(label)
    , m_video(video)
{
    setGeometry(0, 0, label->width(), label->height());
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse work over the video (the region bars lie above it) is not the preview's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&video, &VideoCapture::frameArrived, this, qOverload<>(&QWidget::update));
}

void VideoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage frame = m_video.previewFrame();
    if (frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), frame);
}
