#include "WorkstationApp.h"

#include "AppPaths.h"
#include "Appearance.h"
#include "DefaultTemplates.h"
#include "DesktopLauncher.h"
#include "FileSystem.h"
#include "InstanceLock.h"
#include "Logo.h"
#include "MainWindow.h"
#include "StartupFolders.h"
#include "SupportLog.h"
#include "Workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

int runWorkstation(int argc, char *argv[], const std::function<void(MainWindow &)> &shown)
{
    QApplication app(argc, argv);

    // A second copy ends here, silently, before any window exists.
    InstanceLock lock(InstanceLock::defaultPath());
    if (!lock.tryLock())
        return 0;

    const AppPaths paths = AppPaths::forProgramFolder(QCoreApplication::applicationDirPath());
    startup::prepareFolders(paths, defaultTemplateFile());
    supportlog::start(paths.supportLogFile(), QStringLiteral(LANXI_VERSION));

    Workstation workstation(paths);
    workstation.settings = Settings::load(workstation.settingsFile);
    workstation.logoPicture = logo::load(workstation.settings, paths);

    appearance::apply(app);
    MainWindow window(workstation);
    launcher::ensureOnDesktop(fs::desktopFolder(), QCoreApplication::applicationFilePath(), paths.programFolder);
    window.show();
    if (shown)
        QTimer::singleShot(0, &window, [&] { shown(window); });
    window.checkPictureFolder(QDateTime::currentDateTime());

    const int code = app.exec();
    startup::removeStagingFiles(paths);
    return code;
}
