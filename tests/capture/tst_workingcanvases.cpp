/*
 * Checks the sizes WorkingCanvases::forFrame derives from a device frame and a region given in 458
 * x 343 label coordinates. It also checks the device-frame rectangle that snapshotSourceRect picks
 * for that region. Each data function feeds rows to its test slot through QFETCH. Rows whose frame
 * is 458 x 343 expect the region to pass through unscaled, while larger frames expect it scaled up
 * and truncated.
 */
#include "WorkingCanvases.h"

#include <QTest>

class WorkingCanvasesTest : public QObject
{
    Q_OBJECT

private slots:
    // Every row expects reportPicture to have the same height as halfPicture; only the widths
    // differ.
    void sizes_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("deviceFrame");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QSize>("snapshot");
        QTest::addColumn<QSize>("halfPicture");
        QTest::addColumn<QSize>("reportPicture");

        QTest::newRow("video box, whole label") << QSize(458, 343) << QRect(0, 0, 458, 343)
                                                << QSize(458, 343) << QSize(457, 358) << QSize(918, 358);
        QTest::newRow("640x480 card, whole label") << QSize(640, 480) << QRect(0, 0, 458, 343)
                                                   << QSize(640, 480) << QSize(639, 501) << QSize(1285, 501);
        QTest::newRow("video box, tall region") << QSize(458, 343) << QRect(100, 50, 200, 250)
                                                << QSize(200, 250) << QSize(319, 250) << QSize(641, 250);
        // 1920 * 200 / 458 = 838.4 and 1080 * 100 / 343 = 314.9, both cut.
        QTest::newRow("1080p card, wide region") << QSize(1920, 1080) << QRect(10, 20, 200, 100)
                                                 << QSize(838, 314) << QSize(837, 656) << QSize(1682, 656);
        // The region sits at the label's bottom-right corner (443 + 15 = 458 and 328 + 15 = 343),
        // so it ends exactly on the edge.
        QTest::newRow("smallest region") << QSize(458, 343) << QRect(443, 328, 15, 15)
                                         << QSize(15, 15) << QSize(19, 15) << QSize(38, 15);
        // A width or height below zero, as a hand-edited settings file may hold,
        // gives empty canvases rather than negative ones.
        QTest::newRow("negative width") << QSize(458, 343) << QRect(0, 0, -5, 343)
                                        << QSize(0, 343) << QSize(438, 343) << QSize(879, 343);
        // clang-format on
    }

    void sizes()
    {
        QFETCH(QSize, deviceFrame);
        QFETCH(QRect, region);
        QFETCH(QSize, snapshot);
        QFETCH(QSize, halfPicture);
        QFETCH(QSize, reportPicture);
        // All three sizes come from one forFrame call, so each row checks them together for the
        // same frame and region.
        const WorkingCanvases canvases = WorkingCanvases::forFrame(deviceFrame, region);
        QCOMPARE(canvases.snapshot, snapshot);
        QCOMPARE(canvases.halfPicture, halfPicture);
        QCOMPARE(canvases.reportPicture, reportPicture);
    }

    // Rows expect an identity map when the frame equals the 458 x 343 label, and scaled
    // coordinates cut toward zero otherwise.
    void sourceRect_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("deviceFrame");
        QTest::addColumn<QRect>("region");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("video box") << QSize(458, 343) << QRect(100, 50, 200, 250) << QRect(100, 50, 200, 250);
        // 640 * 100 / 458 = 139.7, 480 * 50 / 343 = 69.97; 640 * 200 / 458 = 279.5, 480 * 250 / 343 = 349.9
        QTest::newRow("640x480 card") << QSize(640, 480) << QRect(100, 50, 200, 250) << QRect(139, 69, 279, 349);
        // clang-format on
    }

    void sourceRect()
    {
        QFETCH(QSize, deviceFrame);
        QFETCH(QRect, region);
        QFETCH(QRect, expected);
        // The snapshot size passed in is the one forFrame computes, so this also checks that the
        // two functions agree for the same frame and region.
        const QSize snapshot = WorkingCanvases::forFrame(deviceFrame, region).snapshot;
        QCOMPARE(snapshotSourceRect(deviceFrame, region, snapshot), expected);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(WorkingCanvasesTest)
#include "tst_workingcanvases.moc"
