#include "CaptureArea.h"

#include "CaptureRegionBars.h"
#include "Geometry.h"
#include "PictureFolder.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "Workstation.h"

#include <QPushButton>

namespace {

// The hidden working canvases stand outside the visible page and only carry the
// sizes the grab works with.
QWidget *hiddenCanvas(QWidget *page, const QString &name)
{
    auto *canvas = placed(new QWidget(page), name, 2000, 0, 0, 0);
    canvas->hide();
    return canvas;
}

} // namespace

CaptureArea::CaptureArea(QWidget *page, Workstation &workstation)
    : QObject(page)
    , m_workstation(workstation)
    , m_video(workstation.paths.frameFile())
{
    m_videoPanel = new VideoPanel(page, workstation, m_video);
    m_pictureView = PictureListView::inFrame(m_pictures, page);
    m_regionBars = new CaptureRegionBars(page, workstation);
    m_deviceCanvas = hiddenCanvas(page, QStringLiteral("设备原始图片画板"));
    m_snapshotCanvas = hiddenCanvas(page, QStringLiteral("截图画板"));

    connect(m_videoPanel->grabButton(), &QPushButton::clicked, this, [this] {
        grabPicture();
        emit hint(QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"));
    });
    connect(m_videoPanel->regionButton(), &QPushButton::clicked, this,
            [this] { m_regionBars->toggle(m_videoPanel->regionButton(), m_video.isConnected()); });
    connect(m_regionBars, &CaptureRegionBars::hint, this, &CaptureArea::hint);
    connect(m_regionBars, &CaptureRegionBars::regionChanged, this, &CaptureArea::resizeWorkingCanvases);
    connect(&m_video, &VideoCapture::deviceFrameSizeChanged, this, &CaptureArea::resizeWorkingCanvases);
    resizeWorkingCanvases();
}

void CaptureArea::restoreAtStartUp()
{
    m_regionBars->place();
    m_videoPanel->restoreCaptureMode();
    resizeWorkingCanvases();
}

void CaptureArea::connectAtFirstActivation()
{
    m_videoPanel->connectVideo();
}

void CaptureArea::disconnectForClose()
{
    m_video.stopVideo();
}

std::optional<GrabbedPicture> CaptureArea::grabPicture()
{
    return ::grabPicture(m_video, m_workstation.settings.captureRegion, picturefolder::path(), m_pictures);
}

void CaptureArea::resizeWorkingCanvases()
{
    m_canvases = WorkingCanvases::forFrame(m_video.deviceFrameSize(), m_workstation.settings.captureRegion);
    m_deviceCanvas->resize(m_video.deviceFrameSize());
    m_snapshotCanvas->resize(m_canvases.snapshot);
    emit canvasesResized(m_canvases);
}
