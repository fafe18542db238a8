// Start-up of the workstation: time from process start to the main window shown,
// and resident memory at that moment. The program runs itself as a child process
// (in a fresh program folder) so that every run pays for loading and linking.
#include "BenchMemory.h"
#include "MainWindow.h"
#include "WorkstationApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

int child(int argc, char *argv[])
{
    return runWorkstation(argc, argv, [](MainWindow &window) {
        std::printf("shown %ld\n", residentKilobytes());
        std::fflush(stdout);
        window.close();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);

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

    QList<double> millis;
    QList<double> megabytes;
    for (int i = 0; i < runs; ++i) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {QStringLiteral("--child")});
        while (process.waitForReadyRead(30000) && !process.canReadLine()) {
        }
        const double elapsed = double(clock.nsecsElapsed()) / 1e6;
        const QByteArray line = process.readLine().trimmed();
        process.waitForFinished(30000);
        if (!line.startsWith("shown ")) {
            std::fprintf(stderr, "run %d: the window was not shown (%s)\n", i, process.readAllStandardError().constData());
            return 1;
        }
        millis.append(elapsed);
        megabytes.append(line.mid(6).toDouble() / 1024.0);
        std::printf("run %d: %.1f ms to the window, %.1f MB resident\n", i + 1, elapsed, megabytes.last());
    }
    std::sort(millis.begin(), millis.end());
    std::sort(megabytes.begin(), megabytes.end());
    const double medianMs = millis.at(runs / 2);
    const double medianMb = megabytes.at(runs / 2);
    std::printf("start-up median %.1f ms (target 300), memory median %.1f MB (target 120): %s\n", medianMs, medianMb,
                medianMs <= 300 && medianMb <= 120 ? "within targets" : "OUT OF TARGET");
    return 0;
}
