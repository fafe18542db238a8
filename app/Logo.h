#pragma once

#include <QImage>

struct AppPaths;
struct Settings;

namespace logo {

// The picture the report prints as the hospital's logo: the built-in red cross for
// "默认", the user's picture for "自选", none for anything else.
QImage load(const Settings &settings, const AppPaths &paths);
QImage builtIn();

} // namespace logo
