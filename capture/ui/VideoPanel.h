#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

// The video area `视频分组框` of the diagnosis page: the live picture over
// `视频标签`, the can't-connect labels and the five video buttons.
class VideoPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit VideoPanel(QWidget *page);

    QLabel *videoLabel() const { return m_videoLabel; }

private:
    QLabel *m_videoLabel;
};
