/*
 * Derives the hidden canvas sizes from the device frame size and the capture region, which is
 * given in video-label pixels: the region is scaled into frame pixels, then fitted to the
 * proportions of one half of the report canvas.
 */
#include "WorkingCanvases.h"

#include "CaptureGeometry.h"

#include <algorithm>

namespace {

// Truncation toward zero, as every canvas figure is an integer taken from a real.
int whole(double value)
{
    return static_cast<int>(value);
}

// A canvas can be no smaller than nothing, whatever region a settings file holds.
QSize nonNegative(int width, int height)
{
    return QSize(std::max(width, 0), std::max(height, 0));
}

} // namespace

WorkingCanvases WorkingCanvases::forFrame(QSize deviceFrame, const QRect &region)
{
    using namespace measuredsize;
    const double labelWidth = kVideoLabel.width();
    const double labelHeight = kVideoLabel.height();
    const double canvasWidth = kReportCanvas.width();
    const double canvasHeight = kReportCanvas.height();

    const int snapshotWidth = whole(deviceFrame.width() * double(region.width()) / labelWidth);
    const int snapshotHeight = whole(deviceFrame.height() * double(region.height()) / labelHeight);
    // Width of one half in report-canvas units: the canvas less two columns, halved.
    const double half = (canvasWidth - 2) / 2;

    int pictureHeight = 0;
    int pictureWidth = 0;
    // Cross-multiplied aspect test: true when snapshotWidth / snapshotHeight exceeds half /
    // canvasHeight, with no division by a zero snapshot height.
    if (double(snapshotHeight) * half < double(snapshotWidth) * canvasHeight) {
        // Wider than a half picture: the width decides.
        pictureHeight = whole(snapshotWidth * (canvasHeight / half));
        pictureWidth = whole(pictureHeight * (half / canvasHeight));
    } else {
        pictureHeight = snapshotHeight;
        pictureWidth = whole(snapshotHeight * (half / canvasHeight));
    }

    WorkingCanvases canvases;
    canvases.snapshot = nonNegative(snapshotWidth, snapshotHeight);
    // The report keeps the report canvas's proportions at the picture's height.
    canvases.reportPicture = nonNegative(whole((canvasWidth / canvasHeight) * pictureHeight), pictureHeight);
    canvases.halfPicture = nonNegative(pictureWidth, pictureHeight);
    return canvases;
}

QRect snapshotSourceRect(QSize deviceFrame, const QRect &region, QSize snapshot)
{
    using namespace measuredsize;
    // The region's corner is scaled like its size; the snapshot size is taken as given rather than
    // computed again.
    const int left = whole(deviceFrame.width() * double(region.x()) / kVideoLabel.width());
    const int top = whole(deviceFrame.height() * double(region.y()) / kVideoLabel.height());
    return QRect(QPoint(left, top), snapshot);
}
