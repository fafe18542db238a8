#pragma once

#include <QByteArray>

struct AppPaths;

namespace startup {

// Lays out the attached folder: creates it, moves in the settings, template and
// logo files that older installations kept beside the program, removes their
// stale working files, and writes the default template file when there is none.
void prepareFolders(const AppPaths &paths, const QByteArray &defaultTemplateFile);

// Removes the staging databases an upgrade may leave behind.
void removeStagingFiles(const AppPaths &paths);

} // namespace startup
