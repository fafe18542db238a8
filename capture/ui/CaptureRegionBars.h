#pragma once

#include "EdgeBars.h"

#include <QObject>

class QLabel;
class QPushButton;
class QWidget;
class Settings;

// The four blue bars `上标签`, `下标签`, `左标签` and `右标签` on the diagnosis page
// with which the doctor drags the capture region into place, and the region-setting
// toggle of `采集区域按钮`. A drag changes the region as the bar moves and its end
// stores the region in the settings. While a bar is pressed it keeps the mouse
// (Qt's implicit grab), so the drag follows the mouse outside the window too.
class CaptureRegionBars : public QObject
{
    Q_OBJECT

public:
    CaptureRegionBars(QWidget *page, Settings &settings);

    QLabel *bar(EdgeBar which) const;

    // Sets the bars' positions from the capture region.
    void place();

    // A click of the region button: shows the bars ("确认设置") or hides them again
    // ("采集区域"). Showing needs running video.
    void toggle(QPushButton *regionButton, bool videoConnected);

signals:
    void hint(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EdgeBarPositions currentPositions() const;
    void moveBar(EdgeBar which, int position);
    void endDrag();

    Settings &m_settings;
    QWidget *m_page;
    QLabel *m_bars[4];
    EdgeBarDrag m_drag;
    QRect m_draggedRegion; // the region as the bar being dragged makes it
};
