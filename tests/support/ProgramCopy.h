#pragma once

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// The built program copied into a folder of the test's own, with a runtime
// folder and a home of its own, so that its lock, socket and files meet no
// other run.
struct ProgramCopy
{
    explicit ProgramCopy(const QString &platform)
        : program(folder.file("program/lanxi-workstation"))
        , runtime(folder.file("run"))
        , environment(QProcessEnvironment::systemEnvironment())
    {
        QDir().mkpath(folder.file("program"));
        copied = QFile::copy(LANXI_BIN_DIR "/lanxi-workstation", program);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert("QT_QPA_PLATFORM", platform);
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("HOME", folder.file("home"));
        environment.insert("XDG_CONFIG_HOME", folder.file("home/.config"));
        environment.insert("XDG_DATA_HOME", folder.file("home/.local/share"));
    }

    TestFolder folder;
    QString program;
    QString runtime;
    QProcessEnvironment environment;
    bool copied = false;
};
