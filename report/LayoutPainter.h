#pragma once

#include "ReportLayout.h"

#include <QImage>
#include <QPointF>

class QPainter;

// Paints one page of a report layout. The design's units become device pixels by
// `devicePerUnit`, after `origin` (in design units) is added; fonts take their
// point sizes at the device's own resolution.
struct LayoutPainter
{
    const ReportLayout &layout;
    QPointF origin;
    double devicePerUnit = 1;
    // The picture and logo are never drawn finer than this many pixels per inch:
    // finer detail no printer shows only makes the output slow and large.
    double finestPixelsPerInch = 300;
    double unitsPerInch = 0;

    void paint(QPainter &painter, int page, const QImage &picture, const QImage &logo) const;

private:
    QRectF onDevice(const QRectF &box) const;
    QImage fitted(const QImage &image, const QRectF &box) const;
};
