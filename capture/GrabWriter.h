#pragma once

#include "StillFrame.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// What a grab took at its moment: the still frame and what it is to be cut and
// written with.
struct GrabRequest
{
    StillFrame still;
    QSize deviceFrameSize; // the still is brought to this size first
    QRect region;          // the capture region, in video label pixels
    QString pictureFolder;
    QDateTime time;    // names the picture file
    QString frameFile; // the working file that keeps the whole frame
    bool keepBitmap = false;
};

// What came of a grab.
struct GrabbedPicture
{
    QString path;      // the bitmap file written; empty when none could be
    QImage thumbnail;  // the list's 64 x 64 thumbnail
    QByteArray bitmap; // the file's bytes when asked for, kept even when the file failed
    QString failure;   // why no file was written
};

// Writes grabs, one after another on one thread: cuts the capture region from the
// still frame, writes it as a bitmap named by the time into the picture folder
// (made with its note when missing; a name already taken gets a counter), and
// makes its thumbnail. The whole frame is kept in the frame file afterwards, apart,
// as nobody waits for it. The frame's memory serves one grab after another.
class GrabWriter
{
public:
    GrabbedPicture write(const GrabRequest &request);
    // Writes the frame of the last write() into the frame file.
    void keepFrame(const QString &frameFile);

private:
    QImage m_frame; // BGR888
};
