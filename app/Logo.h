#pragma once

#include "shared/SettingValues.h"

#include <QImage>

struct AppPaths;

namespace logo {

// The picture the report prints as the hospital's logo: the built-in red cross,
// the user's picture, or none.
QImage load(LogoMode mode, const AppPaths &paths);
QImage builtIn();

} // namespace logo
