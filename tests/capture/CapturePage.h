#pragma once

#include "CaptureArea.h"
#include "FindControl.h"
#include "TestFolder.h"
#include "shared/Settings.h"
#include "shared/SettingsFile.h"

#include <QByteArray>
#include <QWidget>

// The diagnosis page's capture area on a page of its own, over a settings file
// (holding the given text, when given) and a frame file in a folder of the test's own.
struct CapturePage
{
    explicit CapturePage(const QByteArray &settingsText = {})
        : settings(settingsText.isEmpty() ? folder.file("set.dll") : folder.write("set.dll", settingsText))
    {
        page.resize(1002, 687);
        area = new CaptureArea(&page, settings, folder.file("临时图片.bmp"));
    }

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return findControl<T>(&page, name);
    }

    // What the settings file holds under the key of section "set"; "absent" when nothing.
    QString stored(const char *key) const { return SettingsFile(folder.file("set.dll")).readValue("set", key, "absent"); }

    TestFolder folder;
    Settings settings;
    QWidget page;
    CaptureArea *area;
};
