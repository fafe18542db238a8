#pragma once

#include "AppPaths.h"
#include "Logo.h"
#include "ReportLogo.h"

#include <QImage>

class Settings;

// The choice of the report's logo: the built-in picture, the user's picture
// (kept as "标志图片.bmp" in the attached folder) or none. Each step stores the
// logo keys and replaces the picture the report prints.
class LogoSelection
{
public:
    LogoSelection(Settings &settings, const AppPaths &paths, ReportLogo &reportLogo);

    // The logo comes back with the picture last chosen (the choice window opens).
    void reopen();
    void useBuiltIn();
    // Without a stored picture of the user's, the built-in one stays in use.
    void useCustom();
    // Stores a copy of the file's bytes as the user's picture and uses it. Anything
    // but a usable picture changes nothing; so does a copy that cannot be written.
    enum class Outcome { Used, Unreadable, NotAPicture, TooLarge, NotStored };
    Outcome useNewPicture(const QString &file);
    // The report prints no logo; the choice is kept for the next reopen().
    void switchOff();

    // Whether the picture last chosen is the user's.
    bool customChosen() const;
    // What the choice window shows: the picture in use, or the one last chosen.
    const QImage &shownPicture() const { return m_shown; }

private:
    void show(const QImage &picture);

    Settings &m_settings;
    AppPaths m_paths;
    ReportLogo &m_reportLogo;
    QImage m_shown;
};
