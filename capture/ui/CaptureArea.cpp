#include "CaptureArea.h"

#include "CaptureRegionBars.h"
#include "DiagnosisCanvas.h"
#include "HiddenCanvas.h"
#include "PictureFolder.h"
#include "PictureListActions.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "Workstation.h"

#include <QBuffer>
#include <QPushButton>

namespace {

const QString kRegionHint = QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。");

} // namespace

CaptureArea::CaptureArea(QWidget *page, Workstation &workstation)
    : QObject(page)
    , m_workstation(workstation)
    , m_video(workstation.paths.frameFile())
    , m_page(page)
{
    m_videoPanel = new VideoPanel(page, workstation, m_video);
    m_pictureView = PictureListView::inFrame(m_pictures, page);
    m_pictureActions = new PictureListActions(m_pictureView, m_pictures, page);
    m_regionBars = new CaptureRegionBars(page, workstation);
    m_deviceCanvas = hiddenCanvas(new QWidget(page), QStringLiteral("设备原始图片画板"));
    m_snapshotCanvas = hiddenCanvas(new QWidget(page), QStringLiteral("截图画板"));

    connect(m_videoPanel->grabButton(), &QPushButton::clicked, this, [this] {
        grabPicture();
        emit hint(kRegionHint);
    });
    connect(m_pictureActions, &PictureListActions::hint, this, &CaptureArea::hint);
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

void CaptureArea::grabReportPicture()
{
    if (!m_video.isConnected())
        return;
    if (const std::optional<GrabbedPicture> grabbed = grabPicture(); grabbed && m_diagnosisCanvas) {
        // The report keeps the bitmap's bytes, as written to the picture folder.
        QBuffer bitmap;
        bitmap.open(QIODevice::WriteOnly);
        grabbed->picture.save(&bitmap, "BMP");
        m_diagnosisCanvas->setSinglePicture(bitmap.data());
    }
    emit hint(kRegionHint);
}

void CaptureArea::attachDiagnosisCanvas(QLabel *canvas)
{
    m_diagnosisCanvas = new DiagnosisCanvas(canvas, m_page);
    m_diagnosisCanvas->setCanvasSizes(m_canvases);
}

void CaptureArea::resizeWorkingCanvases()
{
    m_canvases = WorkingCanvases::forFrame(m_video.deviceFrameSize(), m_workstation.settings.captureRegion);
    m_deviceCanvas->resize(m_video.deviceFrameSize());
    m_snapshotCanvas->resize(m_canvases.snapshot);
    if (m_diagnosisCanvas)
        m_diagnosisCanvas->setCanvasSizes(m_canvases);
    emit canvasesResized(m_canvases);
}
