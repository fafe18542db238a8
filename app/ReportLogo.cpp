#include "ReportLogo.h"

#include "Logo.h"
#include "shared/Settings.h"

ReportLogo::ReportLogo(const Settings &settings, const AppPaths &paths)
    : m_settings(settings)
    , m_paths(paths)
{}

const QImage &ReportLogo::picture()
{
    if (!m_picture)
        m_picture = logo::load(m_settings.logoMode(), m_paths);
    return *m_picture;
}
