// Live video and grabbing with a 1920 x 1080 test source at 30 frames a second, in
// the card's own YUY2 format: frames painted per second in the preview with the
// process's CPU load while it runs, and the time from the grab call to the
// thumbnail painted in the picture list in both capture modes, with the time the
// window's thread spends on each grab.
#include "AppPaths.h"
#include "CaptureArea.h"
#include "GbkText.h"
#include "PictureGrabber.h"
#include "PictureListView.h"
#include "VideoPanel.h"
#include "VideoPreview.h"
#include "shared/Settings.h"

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

// Where the outcome of a grab reaches the window's thread: the grabber is sent
// one queued call per grab.
class ArrivalClock : public QObject
{
public:
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            clock.start();
        return false;
    }
};

struct GrabTimes
{
    QList<double> toThumbnail; // from the grab call until the thumbnail is painted
    QList<double> blocked;     // the window's thread busy with the grab: the call, then adding and painting
    int failed = 0;

    static double mean(const QList<double> &millis)
    {
        double sum = 0;
        for (double ms : millis)
            sum += ms;
        return millis.isEmpty() ? 0 : sum / double(millis.size());
    }
    static double worst(const QList<double> &millis) { return millis.isEmpty() ? 0 : *std::max_element(millis.begin(), millis.end()); }
};

// Grabs one after another, each once the thumbnail of the one before is painted,
// with a pause of `pauseMs` in between in which the video runs on.
GrabTimes timeGrabs(CaptureArea &capture, int grabs, int pauseMs)
{
    ArrivalClock arrival;
    capture.grabber().installEventFilter(&arrival);
    GrabTimes times;
    for (int i = 0; i < grabs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const int before = capture.pictures().count();
        if (!capture.grabPicture()) {
            ++times.failed;
            continue;
        }
        const double callMs = double(clock.nsecsElapsed()) / 1e6;
        QEventLoop loop;
        bool painted = false;
        const QMetaObject::Connection done = QObject::connect(&capture.grabber(), &PictureGrabber::grabFinished, &loop, [&] {
            capture.pictureView()->viewport()->repaint();
            painted = capture.pictures().count() == before + 1;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(done);
        if (!painted) {
            ++times.failed;
            continue;
        }
        times.toThumbnail.append(double(clock.nsecsElapsed()) / 1e6);
        times.blocked.append(callMs + double(arrival.clock.nsecsElapsed()) / 1e6);
        runFor(pauseMs);
    }
    capture.grabber().removeEventFilter(&arrival);
    return times;
}

void printGrabs(const char *mode, const GrabTimes &times)
{
    std::printf("grab to thumbnail, %s: mean %.1f ms, worst %.1f ms over %lld grabs; window's thread blocked "
                "mean %.1f ms, worst %.1f ms; %d not shown\n",
                mode, GrabTimes::mean(times.toThumbnail), GrabTimes::worst(times.toThumbnail), qlonglong(times.toThumbnail.size()),
                GrabTimes::mean(times.blocked), GrabTimes::worst(times.blocked), times.failed);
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
    QFile settingsFile(paths.settingsFile());
    settingsFile.open(QIODevice::WriteOnly);
    settingsFile.write(gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\nspgs=1920x1080 YUY2 30/1\r\n")));
    settingsFile.close();
    Settings settings(paths.settingsFile());

    QWidget page;
    page.resize(1002, 687);
    CaptureArea capture(&page, settings, paths.frameFile());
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

    // A doctor grabs a few times a second at the most.
    const int pauseMs = 200;
    const GrabTimes card = timeGrabs(capture, 100, pauseMs);
    printGrabs("card mode (1920x1080 frame)", card);
    settings.setCaptureMode(CaptureMode::VideoBox);
    const GrabTimes videoBox = timeGrabs(capture, 20, pauseMs);
    printGrabs("video-box mode", videoBox);

    const bool fullRate = shownRate >= 0.95 * 30;
    const bool withinCpu = cpuLoad <= 0.5;
    const double cardWorst = GrabTimes::worst(card.toThumbnail);
    const double cardMean = GrabTimes::mean(card.toThumbnail);
    const double blockedWorst = std::max(GrabTimes::worst(card.blocked), GrabTimes::worst(videoBox.blocked));
    const bool grabsWithin = card.failed == 0 && videoBox.failed == 0 && cardWorst <= 100 && cardMean <= 40
                             && GrabTimes::worst(videoBox.toThumbnail) <= 100 && blockedWorst <= 20;
    std::printf("preview %.1f of 30 frames/s at %.0f%% CPU (target 30, 50%%); card grab mean %.1f ms, worst %.1f ms "
                "(targets 40, 100); window's thread blocked worst %.1f ms (target 20): %s\n",
                shownRate, cpuLoad * 100, cardMean, cardWorst, blockedWorst,
                fullRate && withinCpu && grabsWithin ? "within targets" : "OUT OF TARGET");
    return 0;
}
