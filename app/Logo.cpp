#include "Logo.h"

#include "AppPaths.h"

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

QImage load(LogoMode mode, const AppPaths &paths)
{
    switch (mode) {
    case LogoMode::BuiltIn: return builtIn();
    case LogoMode::Custom: return QImage(paths.customLogoFile());
    case LogoMode::Off:
    case LogoMode::Other: break;
    }
    return {};
}

} // namespace logo
