#include "CaptureArea.h"

#include "CaptureRegionBars.h"
#include "DiagnosisCanvas.h"
#include "Dialogs.h"
#include "HiddenCanvas.h"
#include "PictureFolder.h"
#include "PictureListActions.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "WindowShown.h"
#include "shared/Settings.h"

#include <QPointer>
#include <QPushButton>

namespace {

const QString kRegionHint = QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。");
const QString kNotSaved = QStringLiteral("采集的图像未能保存到桌面“超声检查图片”文件夹，请检查该文件夹和磁盘空间。");

} // namespace

CaptureArea::CaptureArea(QWidget *page, Settings &settings, const QString &frameFile)
    : QObject(page)
    , m_settings(settings)
    , m_video(frameFile)
    , m_grabber(m_video, m_pictures)
    , m_page(page)
{
    m_videoPanel = new VideoPanel(page, settings, m_video);
    m_pictureView = PictureListView::inFrame(m_pictures, page);
    m_pictureActions = new PictureListActions(m_pictureView, m_pictures, page);
    m_regionBars = new CaptureRegionBars(page, settings);
    m_deviceCanvas = hiddenCanvas(new QWidget(page), QStringLiteral("设备原始图片画板"));
    m_snapshotCanvas = hiddenCanvas(new QWidget(page), QStringLiteral("截图画板"));

    connect(m_videoPanel->grabButton(), &QPushButton::clicked, this, [this] {
        grabPicture();
        emit hint(kRegionHint);
    });
    connect(&m_grabber, &PictureGrabber::grabFinished, this, &CaptureArea::onGrabFinished);
    connect(m_pictureActions, &PictureListActions::hint, this, &CaptureArea::hint);
    connect(m_videoPanel->regionButton(), &QPushButton::clicked, this,
            [this] { m_regionBars->toggle(m_videoPanel->regionButton(), m_video.isConnected()); });
    connect(m_regionBars, &CaptureRegionBars::hint, this, &CaptureArea::hint);
    connect(&settings, &Settings::captureRegionChanged, this, &CaptureArea::resizeWorkingCanvases);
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
    // Starting the video (GStreamer and the pipeline) waits until the window is
    // on the screen: the doctor sees the login page first.
    whenShown(*m_page->window(), [panel = QPointer<VideoPanel>(m_videoPanel)] {
        if (panel)
            panel->connectVideo();
    });
}

void CaptureArea::disconnectForClose()
{
    m_video.stopVideo();
}

bool CaptureArea::grabPicture()
{
    return m_grabber.grab(m_settings.captureRegion(), picturefolder::path()) != 0;
}

void CaptureArea::grabReportPicture()
{
    if (!m_video.isConnected())
        return;
    // The report keeps the bitmap's bytes, as written to the picture folder.
    m_reportGrab = m_grabber.grab(m_settings.captureRegion(), picturefolder::path(), true);
    emit hint(kRegionHint);
}

void CaptureArea::onGrabFinished(quint64 grab, const GrabbedPicture &picture)
{
    if (grab == m_reportGrab) {
        m_reportGrab = 0;
        if (m_diagnosisCanvas)
            m_diagnosisCanvas->setSinglePicture(picture.bitmap);
    }
    // A doctor who grabs on while the desktop is full must not believe the
    // pictures are kept; one message at a time, however many grabs fail meanwhile.
    if (picture.path.isEmpty() && !m_reportingFailure) {
        m_reportingFailure = true;
        dialogs::message(m_page, QStringLiteral("提示"), kNotSaved, dialogs::Icon::Warning);
        m_reportingFailure = false;
    }
}

void CaptureArea::attachDiagnosisCanvas(QLabel *canvas)
{
    m_diagnosisCanvas = new DiagnosisCanvas(canvas, m_page);
    m_diagnosisCanvas->setCanvasSizes(m_canvases);
    // A picture dropped, removed or cleared while a fresh grab is being written
    // was the doctor's later word.
    connect(m_diagnosisCanvas, &DiagnosisCanvas::changed, this, [this] { m_reportGrab = 0; });
}

void CaptureArea::resizeWorkingCanvases()
{
    m_canvases = WorkingCanvases::forFrame(m_video.deviceFrameSize(), m_settings.captureRegion());
    m_deviceCanvas->resize(m_video.deviceFrameSize());
    m_snapshotCanvas->resize(m_canvases.snapshot);
    if (m_diagnosisCanvas)
        m_diagnosisCanvas->setCanvasSizes(m_canvases);
    emit canvasesResized(m_canvases);
}
