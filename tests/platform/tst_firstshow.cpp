#include "FirstShow.h"

#include <QTabWidget>
#include <QTest>

struct PaintCount : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// A control on a page the doctor has not opened yet does its first-show work only
// when the page opens, once, and before it is painted.
class FirstShowTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOnceWhenTheControlFirstShows()
    {
        QTabWidget window;
        auto *front = new QWidget;
        auto *later = new QWidget;
        window.addTab(front, QStringLiteral("登录"));
        window.addTab(later, QStringLiteral("诊断"));
        auto *control = new QWidget(later);
        PaintCount paints;
        control->installEventFilter(&paints);
        int calls = 0;
        int paintsBefore = -1;
        onFirstShow(*control, [&] {
            ++calls;
            paintsBefore = paints.count;
        });

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(calls, 0);

        window.setCurrentWidget(later);
        QCOMPARE(calls, 1);
        QCOMPARE(paintsBefore, 0);

        window.setCurrentWidget(front);
        window.setCurrentWidget(later);
        control->hide();
        control->show();
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(FirstShowTest)
#include "tst_firstshow.moc"
