#include "LogoSelection.h"

#include "PrivateFiles.h"
#include "shared/Settings.h"

#include <QFile>

LogoSelection::LogoSelection(Settings &settings, const AppPaths &paths, QImage &reportLogo)
    : m_settings(settings)
    , m_paths(paths)
    , m_reportLogo(reportLogo)
{
}

void LogoSelection::reopen()
{
    if (customChosen()) {
        m_settings.setLogoMode(LogoMode::Custom);
        show(logo::custom(m_paths.customLogoFile()));
    } else {
        m_settings.setLogoMode(LogoMode::BuiltIn);
        show(logo::builtIn());
    }
}

void LogoSelection::useBuiltIn()
{
    m_settings.setLogoMode(LogoMode::BuiltIn);
    m_settings.setLogoChoice(LogoChoice::BuiltIn);
    show(logo::builtIn());
}

void LogoSelection::useCustom()
{
    if (!m_settings.customLogoStored()) {
        useBuiltIn();
        return;
    }
    m_settings.setLogoMode(LogoMode::Custom);
    m_settings.setLogoChoice(LogoChoice::Custom);
    show(logo::custom(m_paths.customLogoFile()));
}

LogoSelection::Outcome LogoSelection::useNewPicture(const QString &file)
{
    switch (logo::check(file)) {
    case logo::FileCheck::Picture: break;
    case logo::FileCheck::Unreadable: return Outcome::Unreadable;
    case logo::FileCheck::NotAPicture: return Outcome::NotAPicture;
    case logo::FileCheck::TooLarge: return Outcome::TooLarge;
    }
    // A header that promises a picture is not yet one: it is decoded before anything is stored.
    const QImage picture = logo::custom(file);
    if (picture.isNull())
        return Outcome::NotAPicture;
    QFile chosen(file);
    if (!chosen.open(QIODevice::ReadOnly))
        return Outcome::Unreadable;
    // The bytes are kept as they are, whatever the picture's kind; the report
    // tells the kind by the content. The old picture stays whole until the new one is.
    if (!privatefiles::writeAtomically(m_paths.customLogoFile(), chosen.readAll()))
        return Outcome::NotStored;
    m_settings.setLogoMode(LogoMode::Custom);
    m_settings.setLogoChoice(LogoChoice::Custom);
    m_settings.setCustomLogoStored();
    show(picture);
    return Outcome::Used;
}

void LogoSelection::switchOff()
{
    m_settings.setLogoMode(LogoMode::Off);
    m_reportLogo = QImage();
}

bool LogoSelection::customChosen() const
{
    return m_settings.logoChoice() == LogoChoice::Custom;
}

void LogoSelection::show(const QImage &picture)
{
    m_shown = picture;
    m_reportLogo = picture;
}
