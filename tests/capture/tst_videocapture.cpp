#include "FileMode.h"
#include "FrameSource.h"
#include "PictureGrabber.h"
#include "PictureList.h"
#include "TestFolder.h"
#include "VideoCapture.h"
#include "VideoSources.h"

#include <QImageReader>
#include <QSignalSpy>
#include <QTest>

#include <gst/gst.h>

namespace {

// A frame from the running test picture, waiting for one when none came yet.
bool waitForFrame(VideoCapture &video)
{
    QSignalSpy frames(&video, &VideoCapture::frameArrived);
    return !video.previewFrame().isNull() || frames.wait(5000);
}

// What a capture device does when it is unplugged: its source element reports a
// read error on the bus.
void failSource(FrameSource &source)
{
    GstElement *element = gst_bin_get_by_name(GST_BIN(source.pipeline()), "source");
    GError *error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "device gone");
    gst_element_post_message(element, gst_message_new_error(GST_OBJECT(element), error, nullptr));
    g_error_free(error);
    gst_object_unref(element);
}

} // namespace

class VideoCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void testPictureRunsAtTheChosenSize_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QString() << QSize(640, 480);
        QTest::newRow("chosen") << QStringLiteral("1280x720 YUY2 30/1") << QSize(1280, 720);
        QTest::newRow("unreadable setting") << QStringLiteral("1280x720;rm") << QSize(640, 480);
    }

    void testPictureRunsAtTheChosenSize()
    {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, format));
        QVERIFY(video.isConnected());
        QVERIFY(waitForFrame(video));
        QCOMPARE(video.fullFrame().size(), size);
        QCOMPARE(video.previewFrame().size(), QSize(458, 343));
        // Card mode: the frame size is that of the frame file just written.
        QCOMPARE(video.deviceFrameSize(), size);
        QCOMPARE(QImageReader(folder.file("临时图片.bmp")).size(), size);
    }

    void absentDeviceDoesNotConnect_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("named device not present") << QStringLiteral("不存在的采集卡");
        if (videosources::devices().isEmpty())
            QTest::newRow("first device, none present") << QString();
    }

    void absentDeviceDoesNotConnect()
    {
        QFETCH(QString, choice);
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(!video.connectVideo(choice, {}));
        QVERIFY(!video.isConnected());
        QVERIFY(video.stillFrame().isNull());
    }

    void refusedFormatDoesNotConnect()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        // The test picture sends no JPEG frames.
        QVERIFY(!video.connectVideo(videosources::kTestPicture, QStringLiteral("640x480 MJPG 30/1")));
        QVERIFY(!video.isConnected());
        QVERIFY(!video.source().isRunning());
        // The next try with a format it offers connects.
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
    }

    void failureWhileRunningStops()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
        QSignalSpy stopped(&video, &VideoCapture::stoppedByFailure);
        failSource(video.source());
        QVERIFY(stopped.wait(5000));
        QVERIFY(!video.isConnected());
        QVERIFY(!video.source().isRunning());
        QVERIFY(!video.stopVideo());
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
    }

    void stopKeepsThePictureShown()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
        QVERIFY(waitForFrame(video));
        QVERIFY(video.stopVideo());
        QVERIFY(!video.isConnected());
        QVERIFY(!video.previewFrame().isNull());
        QVERIFY(video.fullFrame().isNull());
        QVERIFY(video.stillFrame().isNull());
    }

    void modesSetTheDeviceFrameSize()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, QStringLiteral("800x600 YUY2 30/1")));
        QVERIFY(waitForFrame(video));
        QCOMPARE(video.deviceFrameSize(), QSize(800, 600));
        video.setVideoBoxMode(true);
        QCOMPARE(video.deviceFrameSize(), QSize(458, 343));
        QCOMPARE(video.stillFrame().size(), QSize(458, 343));
        video.setVideoBoxMode(false);
        video.refreshDeviceFrameSize();
        QCOMPARE(video.deviceFrameSize(), QSize(800, 600));
    }

    void cardModeWithoutVideoReadsTheOldFrameFile()
    {
        TestFolder folder;
        QImage old(720, 576, QImage::Format_RGB32);
        old.fill(Qt::gray);
        QVERIFY(old.save(folder.file("临时图片.bmp"), "BMP"));
        VideoCapture video(folder.file("临时图片.bmp"));
        video.refreshDeviceFrameSize();
        QCOMPARE(video.deviceFrameSize(), QSize(720, 576));
    }

    void grabCutsTheRegion_data()
    {
        QTest::addColumn<bool>("videoBox");
        QTest::addColumn<QSize>("picture");
        // 1280 * 200 / 458 = 558.9, 720 * 250 / 343 = 524.8
        QTest::newRow("card") << false << QSize(558, 524);
        QTest::newRow("video box") << true << QSize(200, 250);
    }

    void grabCutsTheRegion()
    {
        QFETCH(bool, videoBox);
        QFETCH(QSize, picture);
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        video.setVideoBoxMode(videoBox);
        QVERIFY(video.connectVideo(videosources::kTestPicture, QStringLiteral("1280x720 YUY2 30/1")));
        QVERIFY(waitForFrame(video));
        PictureList list;
        const QString pictures = folder.file("desktop/超声检查图片");
        const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 30));

        const auto grabbed = grabPicture(video, QRect(10, 20, 200, 250), pictures, list, time);
        QVERIFY(grabbed);
        QCOMPARE(grabbed->path, pictures + "/2024-3-5 9-7-30.bmp");
        QCOMPARE(grabbed->picture.size(), picture);
        QCOMPARE(QImageReader(grabbed->path).size(), picture);
        QCOMPARE(QImageReader(grabbed->path).format(), QByteArray("bmp"));
        QCOMPARE(list.paths(), QStringList{grabbed->path});
        QVERIFY(QFile::exists(pictures + "/说明.txt"));

        // The test picture's seven bars are 65.4 label pixels wide: the region
        // starts in the grey first bar, and label column 100 is in the yellow second.
        const QRgb corner = grabbed->picture.pixel(0, 0);
        QVERIFY2(qRed(corner) > 150 && qGreen(corner) > 150 && qBlue(corner) > 150, "not the grey bar");
        const QRgb yellow = grabbed->picture.pixel(grabbed->picture.width() * 90 / 200, 0);
        QVERIFY2(qRed(yellow) > 150 && qGreen(yellow) > 150 && qBlue(yellow) < 80, "not the yellow bar");

        const auto again = grabPicture(video, QRect(10, 20, 200, 250), pictures, list, time);
        QVERIFY(again);
        QCOMPARE(again->path, pictures + "/2024-3-5 9-7-30(2).bmp");
        QCOMPARE(list.count(), 2);
    }

    // Grabbed pictures show patients: the folder, its note, the pictures and the
    // working frame are the user's alone, even a frame file left open by an older
    // version.
    void grabbedPicturesAreReadableByTheUserAlone()
    {
        useCommonUmask();
        TestFolder folder;
        const QString frameFile = folder.write("临时图片.bmp", "BM");
        QCOMPARE(fileMode(frameFile), 0644);
        VideoCapture video(frameFile);
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
        QVERIFY(waitForFrame(video));
        PictureList list;
        const QString pictures = folder.file("desktop/超声检查图片");
        const auto grabbed = grabPicture(video, QRect(0, 0, 200, 150), pictures, list);
        QVERIFY(grabbed && !grabbed->path.isEmpty());

        QCOMPARE(fileMode(pictures), 0700);
        QCOMPARE(fileMode(pictures + "/说明.txt"), 0600);
        QCOMPARE(fileMode(grabbed->path), 0600);
        QCOMPARE(fileMode(frameFile), 0600);
        QCOMPARE(QImageReader(frameFile).size(), QSize(640, 480));
        // The desktop around the folder is the user's own business.
        QCOMPARE(fileMode(folder.file("desktop")), 0755);
    }

    void noGrabWithoutVideo()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        PictureList list;
        QVERIFY(!grabPicture(video, QRect(0, 0, 458, 343), folder.file("pictures"), list));
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFile::exists(folder.file("pictures")));
    }

    void unwritableFolderListsNothing()
    {
        TestFolder folder;
        folder.write("pictures", "a file where the folder should be");
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
        QVERIFY(waitForFrame(video));
        PictureList list;
        const auto grabbed = grabPicture(video, QRect(0, 0, 458, 343), folder.file("pictures"), list);
        QVERIFY(grabbed);
        QCOMPARE(grabbed->picture.size(), QSize(640, 480));
        QVERIFY(grabbed->path.isEmpty());
        QCOMPARE(list.count(), 0);
    }
};

QTEST_MAIN(VideoCaptureTest)
#include "tst_videocapture.moc"
