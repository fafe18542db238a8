#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Whether a text on the screen can be read: every character drawn from a font
// that has it (no boxes), drawn whole, and dark enough against its ground.
namespace screentext {

// What the window shows now, as the X server holds it.
inline QImage shotOf(const QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// A control's rectangle in the shot of its window.
inline QRect onWindow(const QWidget *control)
{
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The part of a control's rectangle in the shot that no later sibling covers at
// its right: a label a little wider than its text reaches under the box beside it.
inline QRect ownArea(const QWidget *control)
{
    QRect own(QPoint(0, 0), control->size());
    const QWidget *parent = control->parentWidget();
    for (const QWidget *other : parent ? parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly) : QList<QWidget *>()) {
        const QRect overlap = other->geometry().translated(-control->pos()) & own;
        if (other != control && other->isVisible() && !overlap.isEmpty() && overlap.left() > 0)
            own.setRight(overlap.left() - 1);
    }
    return own.translated(onWindow(control).topLeft());
}

// The most frequent colour of the area (its ground) and the colour furthest from
// it in luminance (its text).
struct Colours
{
    QRgb ground = 0;
    QRgb text = 0;
};

inline double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline Colours coloursOf(const QImage &area)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y)];
    Colours c;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(c.ground))
            c.ground = it.key();
    const double ground = luminance(c.ground);
    c.text = c.ground;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(luminance(it.key()) - ground) > std::abs(luminance(c.text) - ground))
            c.text = it.key();
    return c;
}

// The WCAG contrast ratio of the two colours.
inline double contrast(const Colours &c)
{
    const double a = luminance(c.ground);
    const double b = luminance(c.text);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The number of pixels that differ clearly from the ground.
inline int inkOf(const QImage &area, QRgb ground)
{
    int ink = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb p = area.pixel(x, y);
            ink += qAbs(qRed(p) - qRed(ground)) + qAbs(qGreen(p) - qGreen(ground)) + qAbs(qBlue(p) - qBlue(ground)) > 120;
        }
    return ink;
}

// The ink of the text drawn freely in the same colours, where nothing can cut it.
inline int freeInk(const QString &text, const QFont &font, const Colours &colours)
{
    const QFontMetrics metrics(font);
    QImage free(metrics.horizontalAdvance(text) + 40, metrics.height() + 40, QImage::Format_RGB32);
    free.fill(colours.ground);
    QPainter painter(&free);
    painter.setFont(font);
    painter.setPen(QColor(colours.text));
    // From a whole pixel, as a control draws it, so that the glyphs fall on the same subpixels.
    painter.drawText(QPoint(20, 20 + metrics.ascent()), text);
    painter.end();
    return inkOf(free, colours.ground);
}

// Why the text shown in that area of the shot cannot be read; empty when it can.
// The area holds the text and nothing else that draws.
inline QString unreadable(const QImage &shot, const QRect &area, const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    for (QChar c : text)
        if (!c.isSpace() && !metrics.inFont(c))
            return QStringLiteral("%1: no glyph for %2").arg(text, c);
    const QImage shown = shot.copy(area);
    const Colours colours = coloursOf(shown);
    if (contrast(colours) < 4.5)
        return QStringLiteral("%1: contrast %2").arg(text).arg(contrast(colours));
    // Cut, covered or drawn in another font, the ink differs from the free drawing.
    const double share = double(inkOf(shown, colours.ground)) / freeInk(text, font, colours);
    if (share < 0.95 || share > 1.05)
        return QStringLiteral("%1: %2 of its ink").arg(text).arg(share);
    return {};
}

} // namespace screentext
