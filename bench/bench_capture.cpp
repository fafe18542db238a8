// Live video and grabbing with a 1920 x 1080 test source at 30 frames a second, in
// the card's own YUY2 format: frames painted per second in the preview with the
// process's CPU load while it runs, and the time from the grab call to the
// thumbnail painted in the picture list, in both capture modes.
#include "AppPaths.h"
#include "CaptureArea.h"
#include "GbkText.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "VideoPreview.h"
#include "Workstation.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop, idle between events, for the time given.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct GrabTimes
{
    double mean = 0;
    double worst = 0;
};

// Time from the grab call until the list view has painted the new thumbnail.
GrabTimes timeGrabs(CaptureArea &capture, int grabs)
{
    QList<double> millis;
    for (int i = 0; i < grabs; ++i) {
        QElapsedTimer clock;
        clock.start();
        capture.grabPicture();
        capture.pictureView()->viewport()->repaint();
        millis.append(double(clock.nsecsElapsed()) / 1e6);
        QCoreApplication::processEvents();
    }
    GrabTimes times;
    for (double ms : millis)
        times.mean += ms / grabs;
    times.worst = *std::max_element(millis.begin(), millis.end());
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    // Grabbed pictures go to a desktop of the benchmark's own.
    qputenv("HOME", folder.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("home/.config")).toUtf8());
    QApplication app(argc, argv);

    const AppPaths paths = AppPaths::forProgramFolder(folder.path());
    QDir().mkpath(paths.attachedFolder);
    QFile settings(paths.settingsFile());
    settings.open(QIODevice::WriteOnly);
    settings.write(gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\nspgs=1920x1080 YUY2 30/1\r\n")));
    settings.close();
    Workstation workstation(paths);
    workstation.settings = Settings::load(workstation.settingsFile);

    QWidget page;
    page.resize(1002, 687);
    CaptureArea capture(&page, workstation);
    capture.restoreAtStartUp();
    page.show();
    if (!capture.videoPanel()->connectVideo()) {
        std::fprintf(stderr, "the test source did not start\n");
        return 1;
    }

    PaintCounter counter;
    capture.videoPanel()->videoLabel()->findChild<VideoPreview *>()->installEventFilter(&counter);
    int frames = 0;
    QObject::connect(&capture.video(), &VideoCapture::frameArrived, [&frames] { ++frames; });
    // Settle, then measure a stretch of live video.
    runFor(1000);
    frames = 0;
    counter.paints = 0;
    const double cpuStart = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(10000);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpuLoad = (processCpuSeconds() - cpuStart) / seconds;
    const double sourceRate = frames / seconds;
    const double shownRate = counter.paints / seconds;
    std::printf("source: %.1f frames/s delivered at %dx%d\n", sourceRate, capture.video().fullFrame().width(),
                capture.video().fullFrame().height());
    std::printf("preview: %.1f frames/s painted\n", shownRate);
    std::printf("process CPU while showing video: %.0f%% of one core\n", cpuLoad * 100);

    const int grabs = 20;
    const GrabTimes card = timeGrabs(capture, grabs);
    std::printf("grab to thumbnail, card mode (1920x1080 frame): mean %.1f ms, worst %.1f ms\n", card.mean, card.worst);
    capture.videoPanel()->chooseCaptureMode(true, VideoPanel::ModeOrigin::Menu);
    const GrabTimes videoBox = timeGrabs(capture, grabs);
    std::printf("grab to thumbnail, video-box mode: mean %.1f ms, worst %.1f ms\n", videoBox.mean, videoBox.worst);

    const bool fullRate = shownRate >= 0.95 * 30;
    const bool withinCpu = cpuLoad <= 0.5;
    const double worstGrab = std::max(card.worst, videoBox.worst);
    std::printf("preview %.1f of 30 frames/s at %.0f%% CPU (target 30, 50%%), grab worst %.1f ms (target 100): %s\n",
                shownRate, cpuLoad * 100, worstGrab,
                fullRate && withinCpu && worstGrab <= 100 ? "within targets" : "OUT OF TARGET");
    return 0;
}
