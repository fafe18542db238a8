#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// A canvas of that size painted white; null for an empty size.
QImage whiteCanvas(QSize size);

// Where a picture stands when it is fitted into a canvas: as wide as the canvas when
// it is relatively wider, else as high, centred along the other axis. Sizes and
// offsets are truncated toward zero, so the same picture always lands on the same
// pixels of the report.
QRect fittedRect(QSize picture, QSize canvas);

// Paints the area of the canvas white and draws the picture into it, stretched to
// its fitted rectangle within the area. A null picture leaves the area white.
void fitPicture(QImage &canvas, const QRect &area, const QImage &picture);

// The picture as the diagnosis canvas shows it: centred on white, reduced with its
// proportions kept when it is larger than the canvas in either direction, at its
// own size otherwise. Null for a null picture.
QImage shownOnCanvas(const QImage &picture, QSize canvas);
