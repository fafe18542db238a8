#include "VideoPanel.h"

#include "Geometry.h"

#include <QLabel>
#include <QPushButton>

VideoPanel::VideoPanel(QWidget *page)
    : QGroupBox(QStringLiteral("视频未启动"), page)
    , m_videoLabel(new QLabel(this))
{
    placed(this, QStringLiteral("视频分组框"), 10, 28, 460, 396);
    placed(m_videoLabel, QStringLiteral("视频标签"), 1, 14, 458, 343);
    placed(new QLabel(this), QStringLiteral("视频底面透明标签"), 10, 361, 448, 37);
    struct Button { const char16_t *name; const char16_t *caption; int x; };
    static const Button buttons[] = {
        {u"采集图像按钮", u"采集图像", 76},  {u"采集区域按钮", u"采集区域", 152},
        {u"视频格式按钮", u"视频格式", 228}, {u"视频设备按钮", u"视频设备", 304},
        {u"启动视频按钮", u"启动/停止", 380},
    };
    for (const Button &b : buttons)
        placed(new QPushButton(QString::fromUtf16(b.caption), this), QString::fromUtf16(b.name), b.x, 363, 68, 26);
    auto *cannotConnect = placed(new QLabel(QStringLiteral("      无法连接视频设备哦"), this),
                                 QStringLiteral("无法连接标签"), 1, 16, 458, 40);
    auto *reasons = placed(new QLabel(QStringLiteral("\n    1、您的视频设备没有安装驱动程序？\n\n    2、您的视频设备没有连接到电脑？或者接触不良？\n\n    3、其他软件正占用视频设备？请关闭其他所有视频软件。\n\n    4、您还没有视频设备？"), this),
                           QStringLiteral("无法连接原因标签"), 1, 48, 458, 310);
    cannotConnect->hide();
    reasons->hide();
}
