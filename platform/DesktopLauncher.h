#pragma once

#include <QString>

// The freedesktop counterpart of a desktop shortcut: a launcher file on the
// desktop whose Exec line starts the program.
namespace launcher {

inline const QString kFileName = QStringLiteral("岚析超声工作站.desktop");

// The program named by a launcher file's Exec line, or "" when it has none.
QString programOf(const QString &launcherPath);

// Leaves the desktop alone when one of its launchers already starts the program;
// otherwise writes our launcher. Returns false when writing fails (not reported).
bool ensureOnDesktop(const QString &desktopFolder, const QString &programPath, const QString &programFolder);

} // namespace launcher
