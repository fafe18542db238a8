#include "CapturePage.h"
#include "DoubleClick.h"
#include "ImageViewerWindow.h"
#include "PictureBytes.h"
#include "PictureList.h"
#include "PictureListActions.h"
#include "PictureListView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>

// The picture viewer on a real screen smaller than a full-HD grab (Xvfb's
// 1280 x 1024): the whole window, its close button included, stays on the
// screen, and Escape closes it.
class ImageViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void largePictureFitsTheScreen()
    {
        CapturePage p;
        TestFolder &folder = p.folder;
        CaptureArea *area = p.area;
        p.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));

        const auto add = [&](const QString &name, QSize size) {
            QImage picture = filledPicture(size, Qt::blue);
            QPainter(&picture).fillRect(0, 0, 60, 60, Qt::red); // a corner that must stay in view
            const QString path = folder.write(name, pictureBytes(picture, "BMP"));
            area->pictures().append(path, picture);
        };
        add("2024-3-5 9-7-30.bmp", QSize(1920, 1080));
        add("2024-3-5 9-7-31.bmp", QSize(458, 343));
        PictureListView *view = area->pictureView();
        doubleClick(view->viewport(), view->visualRect(area->pictures().index(0)).center());

        ImageViewerWindow *viewer = area->pictureActions()->viewer();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QRect screen = viewer->screen()->availableGeometry();
        QVERIFY2(screen.contains(viewer->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                          .arg(viewer->frameGeometry().x())
                                                                          .arg(viewer->frameGeometry().y())
                                                                          .arg(viewer->frameGeometry().width())
                                                                          .arg(viewer->frameGeometry().height())));
        const QRect closeOnScreen(viewer->closeButton()->mapToGlobal(QPoint(0, 0)), viewer->closeButton()->size());
        QVERIFY(screen.contains(closeOnScreen));
        // Reduced with its proportions: 1920 x 1080 into 1280 wide.
        QCOMPARE(viewer->pictureBox()->size(), QSize(1280, 720));
        QCOMPARE(viewer->pictureBox()->pixmap().size(), QSize(1280, 720));
        QCOMPARE(viewer->size(), QSize(1280, 751));
        QCOMPARE(viewer->closeButton()->x(), 1280 - 26);
        const QImage shown = viewer->screen()->grabWindow(viewer->winId()).toImage();
        QVERIFY(nearColour(shown.pixel(0, 31), Qt::red));
        QVERIFY(nearColour(shown.pixel(1279, 750), Qt::blue));

        // A picture that fits is shown at its own size in the same window.
        area->pictureActions()->openViewer(area->pictures().paths().at(1));
        QCOMPARE(area->pictureActions()->viewer(), viewer);
        QCOMPARE(viewer->size(), QSize(458, 374));

        // Escape, pressed on the real keyboard, closes it.
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QProcess::execute("xdotool", {"key", "Escape"});
        QTRY_VERIFY(!area->pictureActions()->viewer());
    }
};

QTEST_MAIN(ImageViewerTest)
#include "xtst_imageviewer.moc"
