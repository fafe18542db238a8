#include "GlobalHotKey.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// A window of another X client, holding the input focus, as another program's
// window would while the doctor works in it.
class ForeignWindow
{
public:
    ForeignWindow()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 200, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        takeFocus();
    }
    ~ForeignWindow()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_disconnect(m_connection);
    }

    xcb_window_t focused() const
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const xcb_window_t focus = reply ? reply->focus : 0;
        free(reply);
        return focus;
    }

    xcb_window_t id() const { return m_window; }

private:
    // Gives this window the focus and waits until the server has done so.
    void takeFocus()
    {
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

void press(const char *keys)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}), 0);
}

} // namespace

class GlobalHotKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void reachesUsWhileAnotherProgramHasTheFocus()
    {
        QWidget window;
        window.show();
        GlobalHotKey hotKey(Qt::Key_F4, &window);
        QVERIFY(hotKey.isSystemWide());
        ForeignWindow other;
        QCOMPARE(other.focused(), other.id());

        QSignalSpy activated(&hotKey, &GlobalHotKey::activated);
        // A modified F4 is not the hot key: it reaches the focused program. It is sent
        // first, so by the time the plain F4 has arrived it would have been seen.
        press("shift+F4");
        press("F4");
        QVERIFY(activated.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(activated.size(), 1);
    }

    void locksDoNotMatter()
    {
        QWidget window;
        window.show();
        GlobalHotKey hotKey(Qt::Key_F4, &window);
        ForeignWindow other;
        QSignalSpy activated(&hotKey, &GlobalHotKey::activated);
        press("Num_Lock");
        press("F4");
        press("Num_Lock");
        press("Caps_Lock");
        press("F4");
        press("Caps_Lock");
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 2, 5000);
    }

    void givenBackWhenDestroyed()
    {
        QWidget window;
        {
            GlobalHotKey first(Qt::Key_F4, &window);
            QVERIFY(first.isSystemWide());
        }
        GlobalHotKey second(Qt::Key_F4, &window);
        QVERIFY(second.isSystemWide());
    }

    void pressedInOurOwnWindow()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        GlobalHotKey hotKey(Qt::Key_F4, &window);
        window.activateWindow();
        QSignalSpy activated(&hotKey, &GlobalHotKey::activated);
        press("F4");
        QVERIFY(activated.wait(5000));
    }
};

QTEST_MAIN(GlobalHotKeyTest)
#include "xtst_globalhotkey.moc"
