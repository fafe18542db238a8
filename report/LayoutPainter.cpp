#include "LayoutPainter.h"

#include "ReportTypeface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

QRectF LayoutPainter::onDevice(const QRectF &box) const
{
    return QRectF((origin + box.topLeft()) * devicePerUnit, box.size() * devicePerUnit);
}

// A picture stretched into the box, first reduced to what the device or the finest
// useful resolution can show of it.
QImage LayoutPainter::fitted(const QImage &image, const QRectF &box) const
{
    const QSizeF onPaper = box.size() * devicePerUnit;
    const QSizeF finest = unitsPerInch > 0 ? box.size() / unitsPerInch * finestPixelsPerInch : onPaper;
    const int width = int(std::ceil(std::min(onPaper.width(), finest.width())));
    const int height = int(std::ceil(std::min(onPaper.height(), finest.height())));
    if (image.width() <= width && image.height() <= height)
        return image;
    return image.scaled(std::max(width, 1), std::max(height, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void LayoutPainter::paint(QPainter &painter, int page, const QImage &picture, const QImage &logo) const
{
    if (page < 0 || page >= layout.pages.size())
        return;
    const ReportPage &content = layout.pages.at(page);
    const double dpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    if (page == 0) {
        if (!picture.isNull())
            painter.drawImage(onDevice(layout.pictureBox), fitted(picture, layout.pictureBox));
        if (!logo.isNull() && !layout.logoBox.isEmpty())
            painter.drawImage(onDevice(layout.logoBox), fitted(logo, layout.logoBox));
    }

    // Rules are crisp on every device: a one-pixel rule on a picture stays one row.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, layout.ruleWidth * devicePerUnit, Qt::SolidLine, Qt::FlatCap));
    for (const ReportRule &rule : content.rules) {
        const QPointF from = (origin + QPointF(rule.span.from, rule.y)) * devicePerUnit;
        const QPointF to = (origin + QPointF(rule.span.to, rule.y)) * devicePerUnit;
        painter.drawLine(from, to);
    }

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    for (const ReportText &text : content.texts) {
        const double ascent = reporttypeface::emBox(text.style.bold).ascent * text.style.points * dpi / 72;
        const QPointF topLeft = (origin + text.at) * devicePerUnit;
        QPointF pen(topLeft.x(), topLeft.y() + ascent);
        for (const reporttypeface::Run &run : reporttypeface::runs(text.text)) {
            const QFont font = reporttypeface::font(run.family, text.style.points, text.style.bold);
            painter.setFont(font);
            painter.drawText(pen, run.text);
            pen.rx() += QFontMetricsF(font, painter.device()).horizontalAdvance(run.text);
        }
    }
    painter.restore();
}
