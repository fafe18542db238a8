/*
 * Turns a capture region, held in video-label pixels, into page positions of the four bars framing
 * it, and turns bar drags back into region changes. forRegion() places the bars around a region.
 * EdgeBarDrag::begin() records a drag's start, follow() is called for each mouse move with the
 * current bar positions and rewrites the region in place, and end() closes the drag and names the
 * bar. Clamping is done against the video label's fixed size and place on the page.
 */
#include "EdgeBars.h"

#include "CaptureGeometry.h"

namespace {

using capturegeometry::kVideoLabelOnPage;
using measuredsize::kVideoLabel;

// Page coordinates of the video label's edges, as the bars see them: a bar is five
// pixels thick and sits just outside the region's edge.
constexpr int kBarThickness = 5;
constexpr int kTopBarOffset = kVideoLabelOnPage.y() - kBarThickness;
constexpr int kBottomBarOffset = kVideoLabelOnPage.y();
constexpr int kLeftBarOffset = kVideoLabelOnPage.x() - kBarThickness;
constexpr int kRightBarOffset = kVideoLabelOnPage.x();
constexpr int kLowestBottomBar = kVideoLabelOnPage.y() + kVideoLabel.height();
constexpr int kRightmostRightBar = kVideoLabelOnPage.x() + kVideoLabel.width();
// The region keeps at least this width and height.
constexpr int kSmallestExtent = 15;
// The closest a left or top bar comes to its opposite bar.
constexpr int kNearestBars = kSmallestExtent + kBarThickness;

} // namespace

EdgeBarPositions EdgeBarPositions::forRegion(const QRect &region)
{
    // Example: with the label at (11, 42), region (0, 0, 100, 50) gives top 37, bottom 92, left 6
    // and right 111.
    return {region.y() + kTopBarOffset, region.y() + region.height() + kBottomBarOffset, region.x() + kLeftBarOffset,
            region.x() + region.width() + kRightBarOffset};
}

int EdgeBarPositions::of(EdgeBar bar) const
{
    switch (bar) {
    case EdgeBar::Top: return top;
    case EdgeBar::Bottom: return bottom;
    case EdgeBar::Left: return left;
    case EdgeBar::Right: return right;
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

void EdgeBarDrag::begin(EdgeBar bar, int barPosition, int mouse, const QRect &region)
{
    m_active = true;
    m_bar = bar;
    m_startBar = barPosition;
    m_startMouse = mouse;
    // Left and right bars move along x, so dragging them changes the width; top and bottom bars
    // change the height.
    m_startExtent = isVertical(bar) ? region.width() : region.height();
}

int EdgeBarDrag::follow(int mouse, const EdgeBarPositions &bars, QRect &region) const
{
    // The bar moves by the mouse's travel since the press, not to the mouse itself, so where on
    // the five-pixel bar it was grabbed does not matter.
    int position = m_startBar + (mouse - m_startMouse);
    switch (m_bar) {
    case EdgeBar::Left:
        // The right bar minus the left bar is width + 5, so keeping the left bar at least 20
        // before the right one keeps the width at least 15; the lower clamp keeps region.x at
        // least 0.
        if (position > bars.right - kNearestBars)
            position = bars.right - kNearestBars;
        else if (position < kLeftBarOffset)
            position = kLeftBarOffset;
        // The width shrinks by as much as the bar moved right: moving from 6 to 16 with start
        // width 100 gives x 10 and width 90, so the right edge stays at 100.
        region.setRect(position - kLeftBarOffset, region.y(), m_startExtent - (position - m_startBar), region.height());
        break;
    case EdgeBar::Top:
        if (position > bars.bottom - kNearestBars)
            position = bars.bottom - kNearestBars;
        else if (position < kTopBarOffset)
            position = kTopBarOffset;
        region.setRect(region.x(), position - kTopBarOffset, region.width(), m_startExtent - (position - m_startBar));
        break;
    case EdgeBar::Right:
        // Keeps the right edge at least 15 pixels past region.x and no further than the label's
        // right edge.
        if (position < region.x() + kRightBarOffset + kSmallestExtent)
            position = region.x() + kRightBarOffset + kSmallestExtent;
        else if (position > kRightmostRightBar)
            position = kRightmostRightBar;
        region.setWidth(m_startExtent + (position - m_startBar));
        break;
    case EdgeBar::Bottom:
        if (position < region.y() + kBottomBarOffset + kSmallestExtent)
            position = region.y() + kBottomBarOffset + kSmallestExtent;
        else if (position > kLowestBottomBar)
            position = kLowestBottomBar;
        region.setHeight(m_startExtent + (position - m_startBar));
        break;
    }
    // The clamped position is returned so the caller can place the bar where the region really
    // ends, not under the mouse.
    return position;
}

std::optional<EdgeBar> EdgeBarDrag::end()
{
    if (!m_active)
        return std::nullopt;
    // Clearing the flag makes a second end() return nothing, so a release without a drag can be
    // told apart.
    m_active = false;
    return m_bar;
}
