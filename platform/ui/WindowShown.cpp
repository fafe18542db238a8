#include "WindowShown.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Qt paints an exposed window before it takes the next event, so a call queued
// when the first exposure arrives comes after the painting.
class FirstExposure : public QObject
{
public:
    FirstExposure(QWindow *window, QWidget *owner, std::function<void()> then)
        : QObject(window)
        , m_owner(owner)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, m_owner, std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_owner;
    std::function<void()> m_then;
};

} // namespace

void whenShown(QWidget &window, std::function<void()> then)
{
    QWindow *handle = window.windowHandle();
    if (!handle || handle->isExposed())
        QTimer::singleShot(0, &window, std::move(then));
    else
        new FirstExposure(handle, &window, std::move(then));
}
