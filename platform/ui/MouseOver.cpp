#include "MouseOver.h"

#include <QMouseEvent>
#include <QWidget>

MouseOver::MouseOver(QObject *parent)
    : QObject(parent)
{}

void MouseOver::follow(QWidget *widget, Action action, Reach reach)
{
    const Followed followed{widget, std::move(action), reach};
    add(widget, followed);
    if (reach == Reach::OwnSurface)
        return;
    for (QWidget *inside : widget->findChildren<QWidget *>()) {
        if (!inside->isWindow())
            add(inside, followed);
    }
}

void MouseOver::add(QWidget *widget, const Followed &followed)
{
    if (!m_followed.contains(widget)) {
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this](QObject *gone) { m_followed.remove(gone); });
    }
    // Qt tells a widget of moves without a button only when it asks for them.
    widget->setMouseTracking(true);
    m_followed.insert(widget, followed);
}

bool MouseOver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto found = m_followed.constFind(watched);
    if (found == m_followed.cend())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QPoint position = static_cast<QMouseEvent *>(event)->position().toPoint();
    // A move a child did not take comes up to its parent; it belongs to whichever
    // followed widget lies innermost under the mouse.
    if (QWidget *under = widget->childAt(position)) {
        if (found->reach == Reach::OwnSurface)
            return false;
        for (QWidget *w = under; w && w != widget; w = w->parentWidget()) {
            const auto inner = m_followed.constFind(w);
            if (inner != m_followed.cend()) {
                if (inner->owner != found->owner)
                    return false;
                break;
            }
        }
    }
    found->action(widget->mapTo(found->owner, position));
    return false;
}
