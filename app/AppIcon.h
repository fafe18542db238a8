#pragma once

#include <QIcon>
#include <QString>

// The workstation's own icon: one drawing (an SVG in the program's resources) for
// the window, the task bar and the desktop launcher.
namespace appicon {

// The icon for windows, drawn at every size.
QIcon icon();

// Puts the icon into the user's hicolor icon theme under iconsFolder (by default
// $XDG_DATA_HOME/icons), named as the launcher's "Icon=" names it: the SVG and
// PNGs of the usual sizes. Files already there
// with the same content are left alone. False when something could not be written.
QString defaultIconsFolder();
bool install(const QString &iconsFolder = defaultIconsFolder());

} // namespace appicon
