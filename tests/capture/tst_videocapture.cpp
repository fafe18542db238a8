#include "FileMode.h"
#include "FrameSource.h"
#include "PictureGrabber.h"
#include "PictureList.h"
#include "Thumbnail.h"
#include "TestFolder.h"
#include "VideoCapture.h"
#include "VideoSources.h"

#include <QDir>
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

// One grab, waiting for its outcome.
GrabbedPicture grabAndWait(PictureGrabber &grabber, const QRect &region, const QString &folder,
                           const QDateTime &time = QDateTime::currentDateTime())
{
    QSignalSpy finished(&grabber, &PictureGrabber::grabFinished);
    const quint64 grab = grabber.grab(region, folder, false, time);
    if (grab == 0 || !finished.wait(10000) || finished.first().at(0).toULongLong() != grab)
        return {};
    return finished.first().at(1).value<GrabbedPicture>();
}

} // namespace

class VideoCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    void testPictureRunsAtTheChosenSize_data()
    {
        // clang-format off
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QString() << QSize(640, 480);
        QTest::newRow("chosen") << QStringLiteral("1280x720 YUY2 30/1") << QSize(1280, 720);
        QTest::newRow("unreadable setting") << QStringLiteral("1280x720;rm") << QSize(640, 480);
        // clang-format on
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
        // clang-format off
        QTest::addColumn<QString>("choice");
        QTest::newRow("named device not present") << QStringLiteral("不存在的采集卡");
        if (videosources::devices().isEmpty())
            QTest::newRow("first device, none present") << QString();
        // clang-format on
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
        // clang-format off
        QTest::addColumn<bool>("videoBox");
        QTest::addColumn<QSize>("picture");
        // 1280 * 200 / 458 = 558.9, 720 * 250 / 343 = 524.8
        QTest::newRow("card") << false << QSize(558, 524);
        QTest::newRow("video box") << true << QSize(200, 250);
        // clang-format on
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
        PictureGrabber grabber(video, list);
        const QString pictures = folder.file("desktop/超声检查图片");
        const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 30));

        const GrabbedPicture grabbed = grabAndWait(grabber, QRect(10, 20, 200, 250), pictures, time);
        QCOMPARE(grabbed.path, pictures + "/2024-3-5 9-7-30.bmp");
        QVERIFY(grabbed.failure.isEmpty());
        QCOMPARE(QImageReader(grabbed.path).format(), QByteArray("bmp"));
        const QImage written(grabbed.path);
        QCOMPARE(written.size(), picture);
        QCOMPARE(list.paths(), QStringList{grabbed.path});
        QCOMPARE(list.thumbnail(0), makeThumbnail(written));
        QVERIFY(QFile::exists(pictures + "/说明.txt"));

        // The test picture's seven bars are 65.4 label pixels wide: the region
        // starts in the grey first bar, and label column 100 is in the yellow second.
        const QRgb corner = written.pixel(0, 0);
        QVERIFY2(qRed(corner) > 150 && qGreen(corner) > 150 && qBlue(corner) > 150, "not the grey bar");
        const QRgb yellow = written.pixel(written.width() * 90 / 200, 0);
        QVERIFY2(qRed(yellow) > 150 && qGreen(yellow) > 150 && qBlue(yellow) < 80, "not the yellow bar");

        const GrabbedPicture again = grabAndWait(grabber, QRect(10, 20, 200, 250), pictures, time);
        QCOMPARE(again.path, pictures + "/2024-3-5 9-7-30(2).bmp");
        QCOMPARE(list.count(), 2);
    }

    // Grabs come back in the order they were taken, however quickly they follow
    // each other, and the report's copy is the file's own bytes.
    void grabsKeepTheirOrder()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, QStringLiteral("1920x1080 YUY2 30/1")));
        QVERIFY(waitForFrame(video));
        PictureList list;
        PictureGrabber grabber(video, list);
        QSignalSpy finished(&grabber, &PictureGrabber::grabFinished);
        const QString pictures = folder.file("pictures");
        const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 30));
        QList<quint64> grabs;
        for (int i = 0; i < 6; ++i)
            grabs.append(grabber.grab(QRect(0, 0, 458, 343), pictures, i == 5, time));
        QCOMPARE(list.count(), 0); // nothing is written on the window's thread
        QCOMPARE(grabber.pending(), 6);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 6, 10000);
        QCOMPARE(grabber.pending(), 0);

        QStringList expected{pictures + "/2024-3-5 9-7-30.bmp"};
        for (int counter = 2; counter <= 6; ++counter)
            expected.append(pictures + QStringLiteral("/2024-3-5 9-7-30(%1).bmp").arg(counter));
        QCOMPARE(list.paths(), expected);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(finished.at(i).at(0).toULongLong(), grabs.at(i));
        const GrabbedPicture last = finished.last().at(1).value<GrabbedPicture>();
        QFile file(last.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(last.bitmap, file.readAll());
        QCOMPARE(QImage::fromData(last.bitmap).size(), QSize(1920, 1080));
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
        {
            PictureGrabber grabber(video, list);
            const GrabbedPicture grabbed = grabAndWait(grabber, QRect(0, 0, 200, 150), pictures);
            QVERIFY(!grabbed.path.isEmpty());
            QCOMPARE(fileMode(grabbed.path), 0600);
        } // the frame file is written once the grab is done
        QCOMPARE(fileMode(pictures), 0700);
        QCOMPARE(fileMode(pictures + "/说明.txt"), 0600);
        QCOMPARE(fileMode(frameFile), 0600);
        QCOMPARE(QImageReader(frameFile).size(), QSize(640, 480));
        // No working file is left beside the frame file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"临时图片.bmp"});
        // The desktop around the folder is the user's own business.
        QCOMPARE(fileMode(folder.file("desktop")), 0755);
    }

    void noGrabWithoutVideo()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        PictureList list;
        PictureGrabber grabber(video, list);
        QCOMPARE(grabber.grab(QRect(0, 0, 458, 343), folder.file("pictures")), 0u);
        QCOMPARE(grabber.pending(), 0);
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFile::exists(folder.file("pictures")));
    }

    // A picture that cannot be written is reported with the reason and listed
    // nowhere, so that the list never shows a picture that is not on disk; the
    // report still gets its bitmap, and the grabs after it are not held up.
    void failedWriteIsReported_data()
    {
        // clang-format off
        QTest::addColumn<QString>("blocker");
        QTest::newRow("a file where the folder should be") << QStringLiteral("pictures");
        // Even the superuser cannot make a file there.
        QTest::newRow("a folder that takes no files") << QStringLiteral("/proc");
        // clang-format on
    }

    void failedWriteIsReported()
    {
        QFETCH(QString, blocker);
        TestFolder folder;
        if (blocker.startsWith(u'/'))
            QVERIFY(QFile::link(blocker, folder.file("pictures")));
        else
            folder.write(blocker, "a file where the folder should be");
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, {}));
        QVERIFY(waitForFrame(video));
        PictureList list;
        PictureGrabber grabber(video, list);
        const QDateTime time(QDate(2024, 3, 5), QTime(9, 7, 30));
        QSignalSpy finished(&grabber, &PictureGrabber::grabFinished);
        grabber.grab(QRect(0, 0, 458, 343), folder.file("pictures"), true, time);
        grabber.grab(QRect(0, 0, 458, 343), folder.file("elsewhere"), false, time);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);

        const GrabbedPicture failed = finished.at(0).at(1).value<GrabbedPicture>();
        QVERIFY(failed.path.isEmpty());
        QVERIFY2(!failed.failure.isEmpty(), "no reason given");
        QCOMPARE(QImage::fromData(failed.bitmap).size(), QSize(640, 480));
        const GrabbedPicture written = finished.at(1).at(1).value<GrabbedPicture>();
        QCOMPARE(written.path, folder.file("elsewhere/2024-3-5 9-7-30.bmp"));
        QCOMPARE(list.paths(), QStringList{written.path});
    }

    // The window closing while a grab is being written waits for it: the picture
    // is on disk whole, and nothing is called on what is gone.
    void closingWhileWritingKeepsThePicture()
    {
        TestFolder folder;
        VideoCapture video(folder.file("临时图片.bmp"));
        QVERIFY(video.connectVideo(videosources::kTestPicture, QStringLiteral("1920x1080 YUY2 30/1")));
        QVERIFY(waitForFrame(video));
        const QString pictures = folder.file("pictures");
        {
            PictureList list;
            PictureGrabber grabber(video, list);
            for (int i = 0; i < 3; ++i)
                QVERIFY(grabber.grab(QRect(0, 0, 458, 343), pictures) != 0);
            video.stopVideo();
        }
        QCoreApplication::processEvents();
        const QStringList written = QDir(pictures).entryList({"*.bmp"}, QDir::Files);
        QCOMPARE(written.size(), 3);
        for (const QString &name : written)
            QCOMPARE(QImageReader(pictures + u'/' + name).size(), QSize(1920, 1080));
    }
};

QTEST_MAIN(VideoCaptureTest)
#include "tst_videocapture.moc"
