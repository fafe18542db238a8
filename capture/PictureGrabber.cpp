#include "PictureGrabber.h"

#include "PictureList.h"
#include "SupportLog.h"
#include "VideoCapture.h"
#include "WorkingCanvases.h"

PictureGrabber::PictureGrabber(VideoCapture &video, PictureList &pictures, QObject *parent)
    : QObject(parent)
    , m_video(video)
    , m_pictures(pictures)
{
    // One thread keeps the grabs in order and the "(2)" of a second grab in the
    // same second right: each name is chosen once the grab before is on disk.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

PictureGrabber::~PictureGrabber()
{
    m_worker.waitForDone();
}

quint64 PictureGrabber::grab(const QRect &region, const QString &pictureFolder, bool keepBitmap, const QDateTime &now)
{
    GrabRequest request{m_video.stillFrame(), m_video.deviceFrameSize(), region, pictureFolder, now, m_video.frameFile(), keepBitmap};
    if (request.still.isNull() || WorkingCanvases::forFrame(request.deviceFrameSize, region).snapshot.isEmpty())
        return 0;
    const quint64 grab = ++m_lastGrab;
    ++m_pending;
    m_worker.start([this, grab, request = std::move(request)] {
        const GrabbedPicture picture = m_writer.write(request);
        QMetaObject::invokeMethod(
            this, [this, grab, picture] { finish(grab, picture); }, Qt::QueuedConnection);
        m_writer.keepFrame(request.frameFile);
    });
    return grab;
}

void PictureGrabber::finish(quint64 grab, const GrabbedPicture &picture)
{
    --m_pending;
    if (picture.path.isEmpty())
        supportlog::note(QStringLiteral("picture file"), picture.failure);
    else
        m_pictures.appendWithThumbnail(picture.path, picture.thumbnail);
    emit grabFinished(grab, picture);
}
