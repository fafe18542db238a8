#include "ForeignWindow.h"
#include "GlobalHotKey.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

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
