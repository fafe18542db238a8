#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

class QWidget;

// A function key that works system-wide: on X11 it is grabbed on the root window,
// so it reaches the workstation while another program has the focus. Num Lock and
// Caps Lock do not matter; any other modifier makes it an ordinary key again.
// Where there is no X11 display (or another program holds the key already) it
// falls back to a shortcut of the application's own windows.
class GlobalHotKey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // key: one of Qt::Key_F1 to Qt::Key_F35. window: whose shortcut it becomes in
    // the fallback.
    GlobalHotKey(int key, QWidget *window);
    ~GlobalHotKey() override;

    bool isSystemWide() const { return !m_grabbedKeycodes.isEmpty(); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The key was pressed. Delivered after the native event is done with.
    void activated();

private:
    bool grabOnX11(int key);
    void ungrab();

    QList<quint8> m_grabbedKeycodes;
    quint16 m_ignoredModifiers = 0;
};
