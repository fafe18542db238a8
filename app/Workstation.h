#pragma once

#include "AppPaths.h"
#include "ReportLogo.h"
#include "records/RecordStore.h"
#include "shared/Settings.h"

// The state of the running workstation: the fixed paths, the settings, the record
// database, and whether the user is logged in. One instance lives for the whole
// run; the main window hands each window the part it uses, by reference.
struct Workstation
{
    explicit Workstation(const AppPaths &paths)
        : paths(paths)
        , settings(paths.settingsFile())
        , logoPicture(settings, paths)
    {}

    AppPaths paths;
    Settings settings;
    ReportLogo logoPicture; // the logo the report prints, read when first needed
    RecordStore records;    // "超声库": opened at login, open until the program ends
    bool loggedIn = false;
};
