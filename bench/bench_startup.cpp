// Start-up of the workstation: time from process start to the main window painted
// on the screen, and resident memory at that moment, beside the same for a bare Qt
// window of the same size, measured in turns in the same run. The program runs
// itself as a child process (in a fresh program folder) so that every run pays for
// loading and linking.
#include "BenchMemory.h"
#include "MainWindow.h"
#include "WindowShown.h"
#include "WorkstationApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr QSize kWindowSize(1002, 687);

void reportShown()
{
    std::printf("shown %ld\n", residentKilobytes());
    std::fflush(stdout);
}

int workstationChild(int argc, char *argv[])
{
    return runWorkstation(argc, argv, [](MainWindow &window) {
        reportShown();
        window.close();
    });
}

int bareChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(kWindowSize);
    window.show();
    whenShown(window, [&window] {
        reportShown();
        window.close();
    });
    return app.exec();
}

struct Runs
{
    QList<double> millis;
    QList<double> megabytes;

    static double median(QList<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    }
};

// One start of the program in the mode given; false when no window came.
bool startOnce(const QString &program, const QProcessEnvironment &env, const char *mode, Runs &runs)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QString::fromLatin1(mode)});
    while (process.waitForReadyRead(30000) && !process.canReadLine()) {
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    const QByteArray line = process.readLine().trimmed();
    process.waitForFinished(30000);
    if (!line.startsWith("shown ")) {
        std::fprintf(stderr, "%s: the window was not shown (%s)\n", mode, process.readAllStandardError().constData());
        return false;
    }
    runs.millis.append(elapsed);
    runs.megabytes.append(line.mid(6).toDouble() / 1024.0);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--workstation") == 0)
        return workstationChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return bareChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = 10;
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("bench_startup"));
    QFile::copy(QCoreApplication::applicationFilePath(), program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    // The instance lock and its socket go into a runtime folder of the benchmark's
    // own (QTemporaryDir makes it private), never into a running workstation's.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("home/.local/share")));

    // The first start of each fills the disk cache and is not counted.
    Runs warmUp;
    if (!startOnce(program, env, "--bare", warmUp) || !startOnce(program, env, "--workstation", warmUp))
        return 1;
    // In turns, so that a busy moment of the machine falls on both alike.
    Runs bare;
    Runs workstation;
    for (int i = 0; i < runs; ++i) {
        if (!startOnce(program, env, "--bare", bare) || !startOnce(program, env, "--workstation", workstation))
            return 1;
        std::printf("run %d: workstation %.1f ms to the window, %.1f MB resident; bare window %.1f ms, %.1f MB\n", i + 1,
                    workstation.millis.last(), workstation.megabytes.last(), bare.millis.last(), bare.megabytes.last());
    }
    const double medianMs = Runs::median(workstation.millis);
    const double medianMb = Runs::median(workstation.megabytes);
    const double bareMs = Runs::median(bare.millis);
    const double ratio = medianMs / bareMs;
    std::printf("bare Qt window %dx%d: median %.1f ms, %.1f MB\n", kWindowSize.width(), kWindowSize.height(), bareMs,
                Runs::median(bare.megabytes));
    std::printf("start-up median %.1f ms (target 300), %.2fx the bare window (target 1.6), memory median %.1f MB "
                "(target 120): %s\n",
                medianMs, ratio, medianMb, medianMs <= 300 && ratio <= 1.6 && medianMb <= 120 ? "within targets" : "OUT OF TARGET");
    return 0;
}
