#include "VideoPanel.h"

#include "CaptureGeometry.h"
#include "ChoiceDialog.h"
#include "Geometry.h"
#include "VideoCapture.h"
#include "VideoPreview.h"
#include "VideoSources.h"
#include "shared/Settings.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QPushButton *videoButton(QWidget *panel, const QString &name, const QString &caption, int x)
{
    return placed(new QPushButton(caption, panel), name, x, 363, 68, 26);
}

bool isRightRelease(QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
}

} // namespace

VideoPanel::VideoPanel(QWidget *page, Settings &settings, VideoCapture &video)
    : QGroupBox(QStringLiteral("视频未启动"), page)
    , m_settings(settings)
    , m_video(video)
    , m_videoLabel(new QLabel(this))
{
    placed(this, QStringLiteral("视频分组框"), 10, 28, 460, 396);
    const QSize label = measuredsize::kVideoLabel;
    placed(m_videoLabel, QStringLiteral("视频标签"), 1, 14, label.width(), label.height());
    m_preview = new VideoPreview(video, m_videoLabel);
    placed(new QLabel(this), QStringLiteral("视频底面透明标签"), 10, 361, 448, 37);
    m_grabButton = videoButton(this, QStringLiteral("采集图像按钮"), QStringLiteral("采集图像"), 76);
    m_regionButton = videoButton(this, QStringLiteral("采集区域按钮"), QStringLiteral("采集区域"), 152);
    m_formatButton = videoButton(this, QStringLiteral("视频格式按钮"), QStringLiteral("视频格式"), 228);
    m_sourceButton = videoButton(this, QStringLiteral("视频设备按钮"), QStringLiteral("视频设备"), 304);
    m_startButton = videoButton(this, QStringLiteral("启动视频按钮"), QStringLiteral("启动/停止"), 380);
    m_cannotConnectLabel = placed(new QLabel(QStringLiteral("      无法连接视频设备哦"), this), QStringLiteral("无法连接标签"), 1, 16,
                                  label.width(), 40);
    m_reasonsLabel = placed(
        new QLabel(
            QStringLiteral(
                "\n    1、您的视频设备没有安装驱动程序？\n\n    2、您的视频设备没有连接到电脑？或者接触不良？\n\n    3、其他软件正占用视频设备？请关闭其他所有视频软件。\n\n    4、您还没有视频设备？"),
            this),
        QStringLiteral("无法连接原因标签"), 1, 48, label.width(), 310);
    m_reasonsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cannotConnectLabel->hide();
    m_reasonsLabel->hide();

    m_modeMenu = new QMenu(this);
    m_modeMenu->setObjectName(QStringLiteral("采集方式右键"));
    m_cardModeItem = m_modeMenu->addAction(QStringLiteral("通过采集卡取图"));
    m_videoBoxModeItem = m_modeMenu->addAction(QStringLiteral("通过视频框取图"));
    auto *modes = new QActionGroup(m_modeMenu);
    for (QAction *item : {m_cardModeItem, m_videoBoxModeItem}) {
        item->setCheckable(true);
        modes->addAction(item);
    }
    connect(m_cardModeItem, &QAction::triggered, this, [this] { m_settings.setCaptureMode(CaptureMode::Card); });
    connect(m_videoBoxModeItem, &QAction::triggered, this, [this] { m_settings.setCaptureMode(CaptureMode::VideoBox); });
    connect(&settings, &Settings::captureModeChanged, this, &VideoPanel::applyCaptureMode);

    connect(m_startButton, &QPushButton::clicked, this, &VideoPanel::connectVideo);
    connect(m_sourceButton, &QPushButton::clicked, this, &VideoPanel::chooseSource);
    connect(m_formatButton, &QPushButton::clicked, this, &VideoPanel::chooseFormat);
    connect(&video, &VideoCapture::stoppedByFailure, this, &VideoPanel::showStopped);
    m_startButton->installEventFilter(this);
    m_grabButton->installEventFilter(this);
}

bool VideoPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (isRightRelease(event)) {
        if (watched == m_startButton)
            stopVideo();
        else if (watched == m_grabButton)
            m_modeMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    }
    return QGroupBox::eventFilter(watched, event);
}

bool VideoPanel::connectVideo()
{
    const bool connected = m_video.connectVideo(m_settings.videoSource(), m_settings.videoFormat());
    if (connected)
        showConnected();
    else
        showNotConnected();
    return connected;
}

void VideoPanel::stopVideo()
{
    if (m_video.stopVideo())
        showStopped();
}

void VideoPanel::showConnected()
{
    setTitle(QStringLiteral("视频"));
    m_cannotConnectLabel->hide();
    m_reasonsLabel->hide();
    m_videoLabel->show();
    showButtonsFor(true);
    m_preview->update();
}

void VideoPanel::showNotConnected()
{
    setTitle(QStringLiteral("视频未启动"));
    m_videoLabel->hide();
    showButtonsFor(false);
    m_cannotConnectLabel->show();
    m_reasonsLabel->show();
}

void VideoPanel::showStopped()
{
    setTitle(QStringLiteral("视频已停止"));
    showButtonsFor(false);
}

void VideoPanel::showButtonsFor(bool connected)
{
    for (QPushButton *button : {m_formatButton, m_grabButton, m_regionButton})
        button->setVisible(connected);
    // Without a connection the source is what the user must be able to change:
    // no card, a card unplugged, or the test picture not chosen yet.
    m_sourceButton->show();
}

void VideoPanel::restoreCaptureMode()
{
    showCaptureMode(m_settings.captureMode());
}

void VideoPanel::applyCaptureMode(CaptureMode mode)
{
    showCaptureMode(mode);
    // Choosing the card again reads its frame size afresh.
    if (mode == CaptureMode::Card)
        m_video.refreshDeviceFrameSize();
}

void VideoPanel::showCaptureMode(CaptureMode mode)
{
    m_cardModeItem->setChecked(mode == CaptureMode::Card);
    m_videoBoxModeItem->setChecked(mode == CaptureMode::VideoBox);
    m_video.setVideoBoxMode(mode == CaptureMode::VideoBox);
}

void VideoPanel::chooseSource()
{
    QStringList sources = videosources::devices();
    sources.append(videosources::kTestPicture);
    const QString stored = m_settings.videoSource();
    const int row = ChoiceDialog::choose(this, QStringLiteral("视频设备"), sources, stored.isEmpty() ? -1 : int(sources.indexOf(stored)));
    // Choosing the source that failed again starts it afresh in its own format,
    // so that a format it refuses cannot keep the video off for good.
    const bool changed = row >= 0 && (sources.at(row) != stored || !m_video.isConnected());
    if (changed)
        m_settings.setVideoSource(sources.at(row));
    afterDialog(changed);
}

void VideoPanel::chooseFormat()
{
    QString source = m_settings.videoSource();
    if (source.isEmpty())
        source = videosources::devices().value(0);
    const QList<VideoFormat> formats = videosources::formatsOf(source);
    QStringList captions;
    for (const VideoFormat &format : formats)
        captions.append(format.caption());
    const auto stored = VideoFormat::fromText(m_settings.videoFormat());
    const int row = ChoiceDialog::choose(this, QStringLiteral("视频格式"), captions, stored ? int(formats.indexOf(*stored)) : -1);
    const bool changed = row >= 0 && formats.at(row) != stored;
    if (changed)
        m_settings.setVideoFormat(formats.at(row).toText());
    afterDialog(changed);
}

void VideoPanel::afterDialog(bool choiceChanged)
{
    if (choiceChanged)
        connectVideo();
    else if (!m_video.isVideoBoxMode())
        m_video.refreshDeviceFrameSize();
}
