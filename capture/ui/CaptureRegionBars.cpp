#include "CaptureRegionBars.h"

#include "Dialogs.h"
#include "Geometry.h"
#include "shared/Settings.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

struct BarDesign
{
    EdgeBar which;
    const char16_t *name;
    QRect place;
};

// Design places on the page; the bars are moved to the region by place().
const BarDesign kBars[] = {
    {EdgeBar::Top, u"上标签", {0, 37, 482, 5}},
    {EdgeBar::Bottom, u"下标签", {0, 361, 482, 5}},
    {EdgeBar::Left, u"左标签", {53, 22, 5, 382}},
    {EdgeBar::Right, u"右标签", {214, 22, 5, 382}},
};

int index(EdgeBar which)
{
    return static_cast<int>(which);
}

int along(EdgeBar which, const QPointF &point)
{
    return qRound(isVertical(which) ? point.x() : point.y());
}

} // namespace

CaptureRegionBars::CaptureRegionBars(QWidget *page, Settings &settings)
    : QObject(page)
    , m_settings(settings)
    , m_page(page)
{
    for (const BarDesign &design : kBars) {
        auto *bar = placed(new QLabel(page), QString::fromUtf16(design.name), design.place.x(), design.place.y(), design.place.width(),
                           design.place.height());
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        bar->setPalette(palette);
        bar->setCursor(isVertical(design.which) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        bar->hide();
        bar->installEventFilter(this);
        m_bars[index(design.which)] = bar;
    }
}

QLabel *CaptureRegionBars::bar(EdgeBar which) const
{
    return m_bars[index(which)];
}

void CaptureRegionBars::place()
{
    const EdgeBarPositions positions = EdgeBarPositions::forRegion(m_settings.captureRegion());
    for (EdgeBar which : {EdgeBar::Top, EdgeBar::Bottom, EdgeBar::Left, EdgeBar::Right})
        moveBar(which, positions.of(which));
}

EdgeBarPositions CaptureRegionBars::currentPositions() const
{
    return {bar(EdgeBar::Top)->y(), bar(EdgeBar::Bottom)->y(), bar(EdgeBar::Left)->x(), bar(EdgeBar::Right)->x()};
}

void CaptureRegionBars::moveBar(EdgeBar which, int position)
{
    QLabel *label = bar(which);
    if (isVertical(which))
        label->move(position, label->y());
    else
        label->move(label->x(), position);
}

void CaptureRegionBars::toggle(QPushButton *regionButton, bool videoConnected)
{
    if (regionButton->text() != QStringLiteral("采集区域")) {
        regionButton->setText(QStringLiteral("采集区域"));
        for (QLabel *label : m_bars)
            label->hide();
        emit hint(QString());
    } else if (!videoConnected) {
        dialogs::message(m_page, QStringLiteral("提示："), QStringLiteral("显示视频后才能设置采集区域"), dialogs::Icon::Information);
    } else {
        regionButton->setText(QStringLiteral("确认设置"));
        for (QLabel *label : m_bars) {
            label->show();
            label->raise();
        }
        emit hint(QStringLiteral("拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"));
    }
}

bool CaptureRegionBars::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(std::begin(m_bars), std::end(m_bars), watched);
    if (found == std::end(m_bars))
        return false;
    const auto which = static_cast<EdgeBar>(found - std::begin(m_bars));
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_draggedRegion = m_settings.captureRegion();
        m_drag.begin(which, currentPositions().of(which), along(which, mouse->globalPosition()), m_draggedRegion);
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_drag.isActive() || m_drag.bar() != which)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        moveBar(which, m_drag.follow(along(which, mouse->globalPosition()), currentPositions(), m_draggedRegion));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        endDrag();
        return true;
    default: return false;
    }
}

void CaptureRegionBars::endDrag()
{
    if (m_drag.end())
        m_settings.setCaptureRegion(m_draggedRegion);
}
