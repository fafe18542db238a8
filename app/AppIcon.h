#pragma once

#include <QIcon>
#include <QString>

// The workstation's own icon: one drawing (an SVG in the program's resources),
// drawn into PNGs of the usual sizes at build time. The window and the task bar
// show the PNGs; the desktop launcher's icon theme gets the SVG and the PNGs.
namespace appicon {

// The icon for windows, at every size drawn.
QIcon icon();

// $XDG_DATA_HOME/icons.
QString defaultIconsFolder();

// Puts the icon into the user's hicolor icon theme under iconsFolder, named as the
// launcher's "Icon=" names it: the SVG and PNGs of the usual sizes. An icon
// already installed is left alone. False when something could not be written.
bool install(const QString &iconsFolder = defaultIconsFolder());

} // namespace appicon
