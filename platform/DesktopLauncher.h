#pragma once

#include <QString>

// The freedesktop counterpart of a desktop shortcut: a launcher file on the
// desktop whose Exec line starts the program.
namespace launcher {

inline const QString kFileName = QStringLiteral("岚析超声工作站.desktop");
// The icon the launcher names, looked up in the user's icon theme.
inline const QString kIconName = QStringLiteral("lanxi-workstation");

// The program named by a launcher file's Exec line, or "" when it has none.
QString programOf(const QString &launcherPath);

// Leaves the desktop alone when one of its launchers already starts the program
// and names an icon; a launcher that starts it without an icon (an older version
// wrote it) is written again under its name; otherwise writes our launcher.
// Returns false when writing fails (not reported).
bool ensureOnDesktop(const QString &desktopFolder, const QString &programPath, const QString &programFolder);

} // namespace launcher
