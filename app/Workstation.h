#pragma once

#include "AppPaths.h"
#include "Logo.h"
#include "records/RecordStore.h"
#include "shared/Settings.h"

#include <QImage>

// The state of the running workstation: the fixed paths, the settings, the record
// database, and whether the user is logged in. One instance lives for the whole
// run; the main window hands each window the part it uses, by reference.
struct Workstation
{
    explicit Workstation(const AppPaths &paths)
        : paths(paths)
        , settings(paths.settingsFile())
        , logoPicture(logo::load(settings.logoMode(), paths))
    {
    }

    AppPaths paths;
    Settings settings;
    QImage logoPicture; // the logo the report prints; null when none
    RecordStore records; // "超声库": opened at login, open until the program ends
    bool loggedIn = false;
};
