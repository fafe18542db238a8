#pragma once

#include "AppPaths.h"
#include "RecordStore.h"
#include "Settings.h"
#include "SettingsFile.h"

#include <QImage>

// The state every window of the workstation shares: the fixed paths, the settings
// file with its in-memory mirror, the record database, and whether the user is
// logged in. One instance lives for the whole run; windows receive it by reference.
struct Workstation
{
    explicit Workstation(const AppPaths &paths)
        : paths(paths)
        , settingsFile(paths.settingsFile())
    {
    }

    AppPaths paths;
    SettingsFile settingsFile;
    Settings settings;
    QImage logoPicture; // the logo the report prints; null when none
    RecordStore records; // "超声库": opened at login, open until the program ends
    bool loggedIn = false;
};
