#pragma once

#include "AppPaths.h"

#include <QImage>

#include <optional>

class Settings;

// The logo the report prints (null when none), read from the settings' choice when
// a report first needs it: decoding a picture loads Qt's image-format plugins,
// which the login page has no use for. Only the window's thread uses it.
class ReportLogo
{
public:
    ReportLogo(const Settings &settings, const AppPaths &paths);

    const QImage &picture();
    // A new choice: the report prints this from now on.
    void set(const QImage &picture) { m_picture = picture; }

private:
    const Settings &m_settings;
    AppPaths m_paths;
    std::optional<QImage> m_picture;
};
