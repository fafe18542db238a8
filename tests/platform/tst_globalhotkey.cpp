#include "GlobalHotKey.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

// Without an X11 display the hot key is a shortcut of the application's windows.
class GlobalHotKeyFallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void shortcutOfTheWindow()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        GlobalHotKey hotKey(Qt::Key_F4, &window);
        QVERIFY(!hotKey.isSystemWide());
        QSignalSpy activated(&hotKey, &GlobalHotKey::activated);
        QTest::keyClick(&window, Qt::Key_F4, Qt::ShiftModifier);
        QCOMPARE(activated.size(), 0);
        QTest::keyClick(&window, Qt::Key_F4);
        QCOMPARE(activated.size(), 1);
    }
};

QTEST_MAIN(GlobalHotKeyFallbackTest)
#include "tst_globalhotkey.moc"
