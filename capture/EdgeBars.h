#pragma once

#include <QRect>

#include <optional>

// The four thin bars that frame the capture region on the diagnosis page while the
// region is being set. Positions are page coordinates: the y of the top and bottom
// bars, the x of the left and right bars.
enum class EdgeBar { Top, Bottom, Left, Right };

inline bool isVertical(EdgeBar bar)
{
    return bar == EdgeBar::Left || bar == EdgeBar::Right;
}

struct EdgeBarPositions
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;

    // Where the bars stand around a region given in video-label pixels.
    static EdgeBarPositions forRegion(const QRect &region);

    int of(EdgeBar bar) const;

    friend bool operator==(const EdgeBarPositions &, const EdgeBarPositions &) = default;
};

// One bar drag: the bar follows the mouse along its axis, clamped so that the region
// stays inside the video label and at least 15 pixels wide and high; dragging the
// left or top bar keeps the opposite edge where it was.
class EdgeBarDrag
{
public:
    // A press on the bar: remembers the bar's position, the mouse coordinate along
    // the bar's axis and the region's extent along it.
    void begin(EdgeBar bar, int barPosition, int mouse, const QRect &region);

    bool isActive() const { return m_active; }
    EdgeBar bar() const { return m_bar; }

    // The bar's clamped position for the mouse coordinate, with the region updated
    // to match. `bars` gives where the other bars stand now.
    int follow(int mouse, const EdgeBarPositions &bars, QRect &region) const;

    // Ends the drag; the bar that was dragged, or nothing when none was.
    std::optional<EdgeBar> end();

private:
    bool m_active = false;
    EdgeBar m_bar = EdgeBar::Top;
    int m_startBar = 0;
    int m_startMouse = 0;
    int m_startExtent = 0;
};
