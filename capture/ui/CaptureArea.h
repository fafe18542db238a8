#pragma once

#include "PictureGrabber.h"
#include "PictureList.h"
#include "VideoCapture.h"
#include "WorkingCanvases.h"

#include <QObject>

class CaptureRegionBars;
class DiagnosisCanvas;
class PictureListActions;
class PictureListView;
class QLabel;
class QWidget;
class Settings;
class VideoPanel;

// Everything of the diagnosis page that acquires pictures: the video panel, the
// capture region bars, the picture list under the video with its actions, the
// hidden working canvases and, once attached, the report picture on the diagnosis
// canvas, around one live video and one picture list.
class CaptureArea : public QObject
{
    Q_OBJECT

public:
    // frameFile: where a frame of the video is written on its way to a picture.
    CaptureArea(QWidget *page, Settings &settings, const QString &frameFile);

    VideoCapture &video() { return m_video; }
    PictureList &pictures() { return m_pictures; }
    PictureGrabber &grabber() { return m_grabber; }
    VideoPanel *videoPanel() const { return m_videoPanel; }
    PictureListView *pictureView() const { return m_pictureView; }
    PictureListActions *pictureActions() const { return m_pictureActions; }
    // nullptr until attachDiagnosisCanvas.
    DiagnosisCanvas *diagnosisCanvas() const { return m_diagnosisCanvas; }
    const WorkingCanvases &canvases() const { return m_canvases; }

    // Start-up, after the settings are read: the bars follow the region and the
    // stored capture mode is put on the controls.
    void restoreAtStartUp();
    // The first activation of the main window connects the video.
    void connectAtFirstActivation();
    // The window is closing: the video stops.
    void disconnectForClose();

    // Grabs the capture region into the picture folder and the list (see
    // PictureGrabber); false when nothing was taken (no video). A picture that
    // could not be written is reported by a message.
    bool grabPicture();
    // The grab that also makes the picture the single report picture once it is
    // written, followed by the hint about the capture region; nothing without
    // video. A report picture changed by other means meanwhile stays.
    void grabReportPicture();

    // Puts the report picture on the diagnosis canvas `诊断画板` of the form.
    void attachDiagnosisCanvas(QLabel *canvas);

    // Recomputes the working canvases from the device frame size and the region.
    void resizeWorkingCanvases();

signals:
    void hint(const QString &text);
    void canvasesResized(const WorkingCanvases &canvases);

private:
    void onGrabFinished(quint64 grab, const GrabbedPicture &picture);

    Settings &m_settings;
    VideoCapture m_video;
    PictureList m_pictures;
    PictureGrabber m_grabber;
    // The grab that is to become the report picture; 0 when none is awaited.
    quint64 m_reportGrab = 0;
    bool m_reportingFailure = false;
    WorkingCanvases m_canvases;
    VideoPanel *m_videoPanel;
    CaptureRegionBars *m_regionBars;
    PictureListView *m_pictureView;
    PictureListActions *m_pictureActions;
    DiagnosisCanvas *m_diagnosisCanvas = nullptr;
    QWidget *m_page;
    QWidget *m_deviceCanvas;
    QWidget *m_snapshotCanvas;
};
