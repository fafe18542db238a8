/*
 * Drives the capture page's video panel through its widgets, each found by its object name. The
 * tests connect and stop the test picture source, choose source, format and capture mode through
 * scripted choice dialogs and a context menu, show and drag the four region bars, and grab
 * pictures into a desktop folder under a home directory owned by the test. Page builds a
 * CapturePage from settings bytes, brings it to its start-up state and shows it; stored() reads
 * back what the page wrote. Dialogs run scripted, so message boxes are recorded rather than shown,
 * and init clears the record before each test.
 */
#include "CapturePage.h"
#include "CaptureRegionBars.h"
#include "ChoiceDialog.h"
#include "Dialogs.h"
#include "GbkText.h"
#include "PictureFolder.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "VideoSources.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gst/gst.h>

namespace {

// Settings naming the test picture under spsb, encoded with gbk::encode because the page reads
// settings as GBK bytes.
const QByteArray kTestPicture = gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\n"));
// Object names of the five video buttons, in layout order; shownButtons() returns a subset in this
// same order.
const QStringList kVideoButtons{"采集图像按钮", "采集区域按钮", "视频格式按钮", "视频设备按钮", "启动视频按钮"};

// The capture area as start-up leaves it, shown.
struct Page : CapturePage
{
    explicit Page(const QByteArray &settings = {})
        : CapturePage(settings)
    {
        // Brings the area to its start-up state before showing the page, so each test starts where
        // the real program would.
        area->restoreAtStartUp();
        page.show();
    }

    // The group box title is what the tests use to tell not started, running and stopped apart.
    QString title() const { return find<QGroupBox>("视频分组框")->title(); }

    // Names of the video buttons not hidden, in layout order.
    QStringList shownButtons() const
    {
        QStringList shown;
        for (const QString &name : kVideoButtons) {
            // isHidden reports the panel's own hide calls, independent of whether the ancestors
            // are visible.
            if (!find(name)->isHidden())
                shown.append(name);
        }
        return shown;
    }
};

void rightRelease(QWidget *widget)
{
    // The start button stops the video on a right-button release, and the grab button opens its
    // mode menu the same way.
    QTest::mouseRelease(widget, Qt::RightButton, {}, widget->rect().center());
}

// Sends the press, moves and release of a left-button drag to a bar, in screen
// coordinates measured from where the press happened.
void dragBar(QWidget *bar, const QList<QPoint> &moves)
{
    // The press lands two pixels inside the bar; every move is an offset from that screen point.
    const QPointF start = bar->mapToGlobal(QPointF(2, 2));
    auto send = [bar](QEvent::Type type, QPointF global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // The local position is worked out again for each event because the bar moves during the
        // drag while the screen start point stays fixed.
        QMouseEvent event(type, bar->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint &move : moves)
        send(QEvent::MouseMove, start + move, Qt::NoButton, Qt::LeftButton);
    // The release repeats the last move's position, so moves must not be empty.
    send(QEvent::MouseButtonRelease, start + moves.last(), Qt::LeftButton, Qt::NoButton);
}

// Picks the row showing the text in the next choice dialog once it is open.
void pickInNextDialog(const QString &text)
{
    // A zero-time timer fires only once the dialog's own event loop runs, so it must be queued
    // before the click that opens the dialog.
    QTimer::singleShot(0, [text] {
        auto *dialog = qobject_cast<ChoiceDialog *>(QApplication::activeModalWidget());
        // A failed check here only leaves the lambda; the failure is still recorded against the
        // running test.
        QVERIFY(dialog);
        const auto items = dialog->list()->findItems(text, Qt::MatchExactly);
        // The text must match exactly one row, so the wrong format or source cannot be picked by
        // accident.
        QCOMPARE(items.size(), 1);
        dialog->list()->setCurrentItem(items.first());
        dialog->accept();
    });
}

void failSource(VideoCapture &video)
{
    // Posts a read error from the pipeline element named source, as an unplugged device would. The
    // unref at the end releases the reference that gst_bin_get_by_name returned.
    GstElement *element = gst_bin_get_by_name(GST_BIN(video.source().pipeline()), "source");
    GError *error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, "device gone");
    gst_element_post_message(element, gst_message_new_error(GST_OBJECT(element), error, nullptr));
    g_error_free(error);
    gst_object_unref(element);
}

} // namespace

class VideoPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Scripted message boxes close at once and are kept for takeMessages().
        dialogs::setScripted(true);
        // Grabs go to the desktop: let it be one of the test's own.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.file(".config").toUtf8());
    }

    // Drops messages left by the previous test, so each test sees only its own.
    void init() { dialogs::takeMessages(); }

    void designState()
    {
        Page p;
        QCOMPARE(p.title(), QStringLiteral("视频未启动"));
        QCOMPARE(p.find("视频标签")->geometry(), QRect(1, 14, 458, 343));
        QCOMPARE(p.find("外形框2")->geometry().topLeft(), QPoint(10, 431));
        QCOMPARE(p.find("截图超级列表框")->geometry(), QRect(5, 1, 342, 82));
        // The four bars belong to the page itself, not to the video label, and start hidden.
        for (const char *bar : {"上标签", "下标签", "左标签", "右标签"}) {
            QCOMPARE(p.find(bar)->parentWidget(), &p.page);
            QVERIFY(p.find(bar)->isHidden());
        }
        QCOMPARE(p.find<QPushButton>("启动视频按钮")->text(), QStringLiteral("启动/停止"));
    }

    void noSourceAtAll()
    {
        // With a real device present, connecting with no chosen source would find it, so this test
        // applies only without one.
        if (!videosources::devices().isEmpty())
            QSKIP("a video device is present");
        Page p;
        QVERIFY(!p.area->videoPanel()->connectVideo());
        QCOMPARE(p.title(), QStringLiteral("视频未启动"));
        QVERIFY(p.find("视频标签")->isHidden());
        QVERIFY(!p.find("无法连接标签")->isHidden());
        QVERIFY(!p.find("无法连接原因标签")->isHidden());
        // The source stays choosable, so that the test picture can be chosen.
        QCOMPARE(p.shownButtons(), (QStringList{"视频设备按钮", "启动视频按钮"}));
        // Nothing to stop.
        rightRelease(p.find("启动视频按钮"));
        QCOMPARE(p.title(), QStringLiteral("视频未启动"));

        // The dialog answer is queued before the click, because the click blocks until the dialog
        // closes.
        pickInNextDialog(videosources::kTestPicture);
        p.find<QPushButton>("视频设备按钮")->click();
        QCOMPARE(p.title(), QStringLiteral("视频"));
        QCOMPARE(p.shownButtons(), kVideoButtons);
    }

    void chosenSourceAbsentKeepsTheSourceButton()
    {
        Page p(gbk::encode(QStringLiteral("[set]\r\nspsb=不存在的采集卡\r\n")));
        QVERIFY(!p.area->videoPanel()->connectVideo());
        QCOMPARE(p.title(), QStringLiteral("视频未启动"));
        QVERIFY(!p.find("无法连接原因标签")->isHidden());
        QCOMPARE(p.shownButtons(), (QStringList{"视频设备按钮", "启动视频按钮"}));
    }

    void testPictureConnectsAndStops()
    {
        Page p;
        pickInNextDialog(videosources::kTestPicture);
        p.find<QPushButton>("视频设备按钮")->click();
        // Choosing a source stores it under spsb and connects at once.
        QCOMPARE(p.stored("spsb"), videosources::kTestPicture);
        QCOMPARE(p.title(), QStringLiteral("视频"));
        QVERIFY(p.area->video().isConnected());
        QCOMPARE(p.shownButtons(), kVideoButtons);
        QVERIFY(!p.find("视频标签")->isHidden());
        QVERIFY(p.find("无法连接标签")->isHidden());
        QVERIFY(p.find("无法连接原因标签")->isHidden());

        // Stopping gives the stopped title but keeps the video label visible, with its last
        // picture.
        rightRelease(p.find("启动视频按钮"));
        QCOMPARE(p.title(), QStringLiteral("视频已停止"));
        QVERIFY(!p.area->video().isConnected());
        QCOMPARE(p.shownButtons(), (QStringList{"视频设备按钮", "启动视频按钮"}));
        QVERIFY(!p.find("视频标签")->isHidden());

        // A left click starts the video again.
        p.find<QPushButton>("启动视频按钮")->click();
        QCOMPARE(p.title(), QStringLiteral("视频"));
    }

    void previewShowsTheVideo()
    {
        Page p(kTestPicture);
        QVERIFY(p.area->videoPanel()->connectVideo());
        QSignalSpy frames(&p.area->video(), &VideoCapture::frameArrived);
        QVERIFY(frames.wait(5000));
        // Grabbing the label captures what is on screen, not the frame data, so this checks the
        // preview as painted.
        const QImage shown = p.find("视频标签")->grab().toImage();
        QCOMPARE(shown.size(), QSize(458, 343));
        // The test picture's first bar is light grey at the top left.
        QVERIFY(qGray(shown.pixel(10, 10)) > 150);
    }

    void formatDialogAppliesTheFormat()
    {
        Page p(kTestPicture);
        QVERIFY(p.area->videoPanel()->connectVideo());
        QCOMPARE(p.area->video().deviceFrameSize(), QSize(640, 480));
        // Rows read differently from the stored form: the row text shown here is stored as
        // 1280x720 YUY2 30/1.
        pickInNextDialog(QStringLiteral("1280 x 720  YUY2  30 帧/秒"));
        p.find<QPushButton>("视频格式按钮")->click();
        QCOMPARE(p.stored("spgs"), QStringLiteral("1280x720 YUY2 30/1"));
        QCOMPARE(p.title(), QStringLiteral("视频"));
        QCOMPARE(p.area->video().deviceFrameSize(), QSize(1280, 720));
        // Both canvases take the device frame size in card mode.
        QCOMPARE(p.find("设备原始图片画板")->size(), QSize(1280, 720));
        QCOMPARE(p.find("截图画板")->size(), QSize(1280, 720));

        // Choosing the running source again keeps its format.
        pickInNextDialog(videosources::kTestPicture);
        p.find<QPushButton>("视频设备按钮")->click();
        QCOMPARE(p.stored("spgs"), QStringLiteral("1280x720 YUY2 30/1"));
    }

    void refusedFormatLeavesAWayOut()
    {
        // The test picture sends no JPEG frames, so the stored spgs format is refused at start-up.
        Page p(gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\nspgs=640x480 MJPG 30/1\r\n")));
        QVERIFY(!p.area->videoPanel()->connectVideo());
        QCOMPARE(p.title(), QStringLiteral("视频未启动"));
        QCOMPARE(p.shownButtons(), (QStringList{"视频设备按钮", "启动视频按钮"}));
        pickInNextDialog(videosources::kTestPicture);
        p.find<QPushButton>("视频设备按钮")->click();
        // Picking the source again clears spgs, and the connection then succeeds with the default
        // format.
        QCOMPARE(p.stored("spgs"), QString());
        QCOMPARE(p.title(), QStringLiteral("视频"));
    }

    void failureWhileRunningStops()
    {
        Page p(kTestPicture);
        QVERIFY(p.area->videoPanel()->connectVideo());
        QSignalSpy stopped(&p.area->video(), &VideoCapture::stoppedByFailure);
        failSource(p.area->video());
        QVERIFY(stopped.wait(5000));
        QCOMPARE(p.title(), QStringLiteral("视频已停止"));
        QCOMPARE(p.shownButtons(), (QStringList{"视频设备按钮", "启动视频按钮"}));
        // After a failure no grab starts until the video is started again.
        QVERIFY(!p.area->grabPicture());
        p.find<QPushButton>("启动视频按钮")->click();
        QCOMPARE(p.title(), QStringLiteral("视频"));
    }

    void captureModeFromTheMenu()
    {
        Page p;
        // The frame file an earlier run would have left, 720 x 576; card mode reads its size while
        // no video runs.
        QImage oldFrame(720, 576, QImage::Format_RGB32);
        oldFrame.fill(Qt::gray);
        oldFrame.save(p.folder.file("临时图片.bmp"), "BMP");
        QSignalSpy chosen(&p.settings, &Settings::captureModeChanged);

        rightRelease(p.find("采集图像按钮"));
        QMenu *menu = p.find<QMenu>("采集方式右键");
        QVERIFY(menu->isVisible());
        const QList<QAction *> items = menu->actions();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)->text(), QStringLiteral("通过采集卡取图"));
        QCOMPARE(items.at(1)->text(), QStringLiteral("通过视频框取图"));
        // Card mode, the first item, is checked when cjfs is not set.
        QVERIFY(items.at(0)->isChecked());
        // The menu is closed before its items are triggered directly, so the checks do not depend
        // on it staying open.
        menu->hide();

        items.at(1)->trigger();
        // Video box mode stores cjfs as 1, and the device canvas takes the preview size, 458 x
        // 343.
        QCOMPARE(p.stored("cjfs"), QStringLiteral("1"));
        QCOMPARE(p.settings.captureMode(), CaptureMode::VideoBox);
        QVERIFY(items.at(1)->isChecked() && !items.at(0)->isChecked());
        QCOMPARE(p.find("设备原始图片画板")->size(), QSize(458, 343));
        QCOMPARE(chosen.takeFirst().at(0).value<CaptureMode>(), CaptureMode::VideoBox);

        // Card mode without video takes the frame size from the file an earlier run left.
        items.at(0)->trigger();
        // Card mode stores cjfs as an empty value and takes its frame size from the old frame
        // file.
        QCOMPARE(p.stored("cjfs"), QString());
        QCOMPARE(p.settings.captureMode(), CaptureMode::Card);
        QVERIFY(items.at(0)->isChecked() && !items.at(1)->isChecked());
        QCOMPARE(p.find("设备原始图片画板")->size(), QSize(720, 576));
        QCOMPARE(p.find("截图画板")->size(), QSize(720, 576));
        QCOMPARE(chosen.takeFirst().at(0).value<CaptureMode>(), CaptureMode::Card);
    }

    void captureModeRestored_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("videoBox");
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("video box") << QByteArray("[set]\r\ncjfs=1\r\n") << true;
        // Any cjfs text other than nothing selects video box mode, not only 1.
        QTest::newRow("any other text") << QByteArray("[set]\r\ncjfs=x\r\n") << true;
        // clang-format on
    }

    void captureModeRestored()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, videoBox);
        Page p(settings);
        const QList<QAction *> items = p.find<QMenu>("采集方式右键")->actions();
        QCOMPARE(items.at(0)->isChecked(), !videoBox);
        QCOMPARE(items.at(1)->isChecked(), videoBox);
        QCOMPARE(p.area->video().isVideoBoxMode(), videoBox);
    }

    void regionToggle()
    {
        Page p(kTestPicture);
        QPushButton *button = p.find<QPushButton>("采集区域按钮");
        QSignalSpy hints(p.area, &CaptureArea::hint);

        // Without video the click shows an information message and changes neither the button text
        // nor the bars.
        button->click();
        const auto messages = dialogs::takeMessages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("提示："));
        QCOMPARE(messages.first().text, QStringLiteral("显示视频后才能设置采集区域"));
        QCOMPARE(messages.first().icon, dialogs::Icon::Information);
        QCOMPARE(button->text(), QStringLiteral("采集区域"));
        QVERIFY(p.find("左标签")->isHidden());

        QVERIFY(p.area->videoPanel()->connectVideo());
        button->click();
        QCOMPARE(button->text(), QStringLiteral("确认设置"));
        for (const char *bar : {"上标签", "下标签", "左标签", "右标签"})
            QVERIFY(!p.find(bar)->isHidden());
        // The hint tells the user to drag the blue bars and press the confirm button; confirming
        // sends an empty hint.
        QCOMPARE(hints.takeLast().at(0).toString(),
                 QStringLiteral("拖动蓝条可设置采集区域（即4根蓝条包围的区域），设置完毕点击<确认设置>按钮将蓝条隐藏。"));

        // Confirming works even after the video stopped meanwhile.
        p.area->videoPanel()->stopVideo();
        button->click();
        QCOMPARE(button->text(), QStringLiteral("采集区域"));
        QVERIFY(p.find("左标签")->isHidden());
        QCOMPARE(hints.takeLast().at(0).toString(), QString());
        QVERIFY(dialogs::takeMessages().isEmpty());
    }

    void barsFollowTheStoredRegion()
    {
        // With the region stored as left 100, top 50, width 200, height 250, the left and top bars
        // end just before the region and the right and bottom bars start just after it. The
        // label's origin sits at page point (11, 42), so the left bar is at 100 + 11 - 5 = 106 and
        // the right bar at 300 + 11 = 311.
        Page p("[set]\r\njtqzb=100\r\njtqdb=50\r\njtqkd=200\r\njtqgd=250\r\n");
        QCOMPARE(p.find("上标签")->geometry(), QRect(0, 87, 482, 5));
        QCOMPARE(p.find("下标签")->geometry(), QRect(0, 342, 482, 5));
        QCOMPARE(p.find("左标签")->geometry(), QRect(106, 22, 5, 382));
        QCOMPARE(p.find("右标签")->geometry(), QRect(311, 22, 5, 382));
    }

    void draggingBarsStoresTheRegion()
    {
        // Video box mode, so the region starts as the whole 458 x 343 label.
        Page p("[set]\r\ncjfs=1\r\n");
        QSignalSpy canvases(p.area, &CaptureArea::canvasesResized);

        // Only the last offset counts, and a left bar uses only x: the region's left edge moves
        // from 0 to 30, its width becomes 458 - 30 = 428, and the bar sits at 30 + 6 = 36.
        dragBar(p.find("左标签"), {{10, 0}, {40, 7}, {30, -3}});
        QCOMPARE(p.find("左标签")->x(), 36);
        QCOMPARE(p.settings.captureRegion(), QRect(30, 0, 428, 343));
        QCOMPARE(p.stored("jtqzb"), QStringLiteral("30"));
        QCOMPARE(p.stored("jtqkd"), QStringLiteral("428"));
        // Only the values that changed are written; the top edge, jtqdb, stays unwritten.
        QCOMPARE(p.stored("jtqdb"), QStringLiteral("absent"));
        QCOMPARE(p.find("截图画板")->size(), QSize(428, 343));
        // The canvases are resized once per drag, on release, not once per move.
        QCOMPARE(canvases.size(), 1);

        // Far past the right bar: the region keeps 15 pixels.
        dragBar(p.find("左标签"), {{900, 0}});
        QCOMPARE(p.find("左标签")->x(), 449);
        QCOMPARE(p.settings.captureRegion(), QRect(443, 0, 15, 343));

        // Moving the bottom bar up by 100 gives a height of 343 - 100 = 243, so the bar sits at
        // 243 + 42 = 285.
        dragBar(p.find("下标签"), {{0, -100}});
        QCOMPARE(p.find("下标签")->y(), 285);
        QCOMPARE(p.stored("jtqgd"), QStringLiteral("243"));
        QCOMPARE(p.stored("jtqdb"), QStringLiteral("absent"));
        QCOMPARE(p.area->canvases().snapshot, QSize(15, 243));

        // A drag ended twice (release seen again) stores once.
        canvases.clear();
        // A release with no press before it must not store the region or resize the canvases
        // again.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p.find("下标签"), &release);
        QCOMPARE(canvases.size(), 0);
    }

    void grabButtonAddsAPicture()
    {
        // The region is in label coordinates and is scaled to the 640 x 480 frame when grabbed.
        Page p(gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\njtqzb=100\r\njtqdb=50\r\njtqkd=200\r\njtqgd=250\r\n")));
        QVERIFY(p.area->videoPanel()->connectVideo());
        QSignalSpy frames(&p.area->video(), &VideoCapture::frameArrived);
        QVERIFY(!p.area->video().previewFrame().isNull() || frames.wait(5000));
        QSignalSpy hints(p.area, &CaptureArea::hint);

        p.find<QPushButton>("采集图像按钮")->click();
        QCOMPARE(hints.takeLast().at(0).toString(), QStringLiteral("如果对所采集的图像位置不满意，可点击<采集区域>按钮重新设置。"));
        PictureList &pictures = p.area->pictures();
        // Pictures are written on another thread, so the list is polled until the picture appears.
        QTRY_COMPARE(pictures.count(), 1);
        const QString path = pictures.paths().first();
        // Grabs go to the named folder on the Desktop under the test's HOME.
        QCOMPARE(QFileInfo(path).absolutePath(), m_home.file("Desktop/超声检查图片"));
        // 640 * 200 / 458 = 279.5, 480 * 250 / 343 = 349.9
        QCOMPARE(QImage(path).size(), QSize(279, 349));
        QCOMPARE(p.find<QListView>("截图超级列表框")->model()->rowCount(), 1);
        // Alongside the first picture, the grab writes a note file of 200 bytes into the folder.
        QCOMPARE(QFile(m_home.file("Desktop/超声检查图片/说明.txt")).size(), 200);
        QVERIFY(dialogs::takeMessages().isEmpty());
    }

    // Grabs that cannot be written say so, once while the message is open, and
    // list nothing.
    void unsavedGrabsAreReported()
    {
        // A home of its own, where a plain file blocks the pictures folder from being created.
        TestFolder home;
        qputenv("HOME", home.path().toUtf8());
        home.write("Desktop/超声检查图片", "a file where the folder should be");
        Page p(kTestPicture);
        QVERIFY(p.area->videoPanel()->connectVideo());
        QSignalSpy frames(&p.area->video(), &VideoCapture::frameArrived);
        QVERIFY(!p.area->video().previewFrame().isNull() || frames.wait(5000));
        QSignalSpy finished(&p.area->grabber(), &PictureGrabber::grabFinished);
        QVERIFY(p.area->grabPicture());
        QVERIFY(p.area->grabPicture());
        QTRY_COMPARE(finished.count(), 2);
        // HOME is restored only after both grabs have finished, since each grab finds the desktop
        // when it is written.
        qputenv("HOME", m_home.path().toUtf8());

        const QList<dialogs::ShownMessage> shown = dialogs::takeMessages();
        // Each scripted box is closed before the next failure arrives, so both failures show a
        // message.
        QCOMPARE(shown.size(), 2); // scripted boxes close at once
        QCOMPARE(shown.first().title, QStringLiteral("提示"));
        QCOMPARE(shown.first().text, QStringLiteral("采集的图像未能保存到桌面“超声检查图片”文件夹，请检查该文件夹和磁盘空间。"));
        // Failed grabs are never listed.
        QCOMPARE(p.area->pictures().count(), 0);
    }

private:
    // The home folder shared by all tests; initTestCase points HOME and the configuration folder
    // at it.
    TestFolder m_home;
};

// The page's widgets need a full QApplication, hence QTEST_MAIN.
QTEST_MAIN(VideoPanelTest)
#include "tst_videopanel.moc"
