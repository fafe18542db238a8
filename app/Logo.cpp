#include "Logo.h"

#include "AppPaths.h"
#include "Settings.h"

// Resources of a static library must be registered by name before use.
static void registerResources()
{
    Q_INIT_RESOURCE(app);
}

namespace logo {

QImage builtIn()
{
    registerResources();
    return QImage(QStringLiteral(":/app/built-in-logo.jpg"));
}

QImage load(const Settings &settings, const AppPaths &paths)
{
    if (settings.logoMode == QStringLiteral("默认"))
        return builtIn();
    if (settings.logoMode == QStringLiteral("自选"))
        return QImage(paths.customLogoFile());
    return {};
}

} // namespace logo
