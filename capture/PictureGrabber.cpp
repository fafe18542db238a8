#include "PictureGrabber.h"

#include "PictureFolder.h"
#include "PictureList.h"
#include "PrivateFiles.h"
#include "VideoCapture.h"
#include "WorkingCanvases.h"

std::optional<GrabbedPicture> grabPicture(VideoCapture &video, const QRect &region, const QString &pictureFolder,
                                          PictureList &pictures, const QDateTime &now)
{
    const QImage still = video.stillFrame();
    if (still.isNull())
        return std::nullopt;
    const QSize frame = video.deviceFrameSize();
    const QSize snapshot = WorkingCanvases::forFrame(frame, region).snapshot;
    if (snapshot.isEmpty())
        return std::nullopt;
    // Parts of the region beyond the frame (a region stored wider than the label)
    // come out black.
    GrabbedPicture grabbed{still.copy(snapshotSourceRect(frame, region, snapshot)), {}};

    if (picturefolder::ensure(pictureFolder)) {
        const QString path = picturefolder::freePath(pictureFolder, now);
        if (privatefiles::write(path, [&](QIODevice &file) { return grabbed.picture.save(&file, "BMP"); })) {
            grabbed.path = path;
            pictures.append(path, grabbed.picture);
        }
    }
    return grabbed;
}
