#pragma once

#include <QGroupBox>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Settings;
class VideoCapture;
class VideoPreview;
enum class CaptureMode;

// The video area `视频分组框` of the diagnosis page: the live picture over
// `视频标签`, the can't-connect labels, the five video buttons and the capture-mode
// menu. It connects and stops the video and shows which of the three states it is
// in: connected ("视频"), not connected ("视频未启动", with the reasons) or stopped
// ("视频已停止"). The capture mode follows the settings, wherever it is chosen.
class VideoPanel : public QGroupBox
{
    Q_OBJECT

public:
    VideoPanel(QWidget *page, Settings &settings, VideoCapture &video);

    QLabel *videoLabel() const { return m_videoLabel; }
    QPushButton *grabButton() const { return m_grabButton; }
    QPushButton *regionButton() const { return m_regionButton; }

    // Connects to the stored source and shows the outcome; a click of "启动/停止".
    bool connectVideo();
    // Stops a running video; a right-button release on "启动/停止".
    void stopVideo();

    // Puts the stored capture mode on the controls at start-up.
    void restoreCaptureMode();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showConnected();
    void showNotConnected();
    void showStopped();
    void showButtonsFor(bool connected);
    void showCaptureMode(CaptureMode mode);
    // A capture mode chosen here or on the settings page.
    void applyCaptureMode(CaptureMode mode);
    void chooseSource();
    void chooseFormat();
    // After a source or format dialog: a new choice connects again, in card mode
    // anything else re-reads the frame size as the driver dialogs did.
    void afterDialog(bool choiceChanged);

    Settings &m_settings;
    VideoCapture &m_video;
    QLabel *m_videoLabel;
    VideoPreview *m_preview;
    QLabel *m_cannotConnectLabel;
    QLabel *m_reasonsLabel;
    QPushButton *m_grabButton;
    QPushButton *m_regionButton;
    QPushButton *m_formatButton;
    QPushButton *m_sourceButton;
    QPushButton *m_startButton;
    QMenu *m_modeMenu;
    QAction *m_cardModeItem;
    QAction *m_videoBoxModeItem;
};
