#pragma once

#include <QWidget>

class VideoCapture;

// The live picture, painted over the video label: the newest frame stretched to the
// widget, as the capture window of a card driver shows it.
class VideoPreview : public QWidget
{
    Q_OBJECT

public:
    VideoPreview(VideoCapture &video, QWidget *label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VideoCapture &m_video;
};
