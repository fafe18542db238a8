#pragma once

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

class PictureList;
class VideoCapture;

struct GrabbedPicture
{
    QImage picture; // the capture region of the still frame, in device-frame pixels
    QString path;   // the bitmap file it was written to
};

// Grabs the capture region of the live video: cuts it from a still frame, writes it
// as a bitmap named by the time into the picture folder (made with its note when
// missing) and adds it to the picture list. Nothing happens without video, without
// a frame, or for a region that covers no pixel. When the file cannot be written
// the picture is still returned (for the report) but not listed, so that the list
// never shows a picture that is not on disk.
std::optional<GrabbedPicture> grabPicture(VideoCapture &video, const QRect &region, const QString &pictureFolder,
                                          PictureList &pictures, const QDateTime &now = QDateTime::currentDateTime());
