#include "WindowShown.h"

#include <QTest>
#include <QWidget>

namespace {

class PaintedWindow : public QWidget
{
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override { painted = true; }
};

} // namespace

class WindowShownTest : public QObject
{
    Q_OBJECT

private slots:
    // The deferred work runs once, after the window was painted on the X server's
    // screen, never from inside show().
    void runsOnceAfterTheFirstPaint()
    {
        PaintedWindow window;
        window.resize(300, 200);
        window.show();
        int calls = 0;
        bool paintedFirst = false;
        whenShown(window, [&] {
            ++calls;
            paintedFirst = window.painted;
        });
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QVERIFY(paintedFirst);

        window.hide();
        window.show();
        QTest::qWait(100);
        QCOMPARE(calls, 1);
    }

    // A window already on the screen, or one never shown, does not keep the work
    // waiting: it runs from the event loop.
    void runsAtOnceForAWindowAlreadyShownOrNeverShown()
    {
        PaintedWindow shown;
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        QWidget never;
        int calls = 0;
        whenShown(shown, [&] { ++calls; });
        whenShown(never, [&] { ++calls; });
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 2);
    }
};

QTEST_MAIN(WindowShownTest)
#include "xtst_windowshown.moc"
