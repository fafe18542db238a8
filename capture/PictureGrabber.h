#pragma once

#include "GrabWriter.h"

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QString>
#include <QThreadPool>

class PictureList;
class VideoCapture;

// Grabs the capture region of the live video. The window's thread only takes the
// still frame; cutting it, writing the bitmap into the picture folder and making
// the thumbnail happen on a thread of the grabber's own, one grab after another in
// the order they were asked for, and each picture joins the list once its file is
// written. A file that cannot be written lists nothing, so that the list never
// shows a picture that is not on disk; the reason goes to the support log.
class PictureGrabber : public QObject
{
    Q_OBJECT

public:
    PictureGrabber(VideoCapture &video, PictureList &pictures, QObject *parent = nullptr);
    // Waits for the grabs still being written: closing never loses a picture taken.
    ~PictureGrabber() override;

    // Takes a still frame for a grab: nothing without video, without a frame yet or
    // for a region that covers no pixel. Returns the number that names the grab in
    // grabFinished, 0 when nothing was taken. keepBitmap: the file's bytes come
    // back too (for the report picture).
    quint64 grab(const QRect &region, const QString &pictureFolder, bool keepBitmap = false,
                 const QDateTime &now = QDateTime::currentDateTime());

    // Grabs taken whose outcome has not come back yet.
    int pending() const { return m_pending; }

signals:
    // The grab's outcome, in the order of the grabs, after a written picture was
    // added to the list.
    void grabFinished(quint64 grab, const GrabbedPicture &picture);

private:
    void finish(quint64 grab, const GrabbedPicture &picture);

    VideoCapture &m_video;
    PictureList &m_pictures;
    quint64 m_lastGrab = 0;
    int m_pending = 0;
    // Used on the worker's thread only.
    GrabWriter m_writer;
    QThreadPool m_worker;
};
