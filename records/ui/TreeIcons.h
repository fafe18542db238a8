#pragma once

#include <QIcon>
#include <QPixmap>

// The 30 x 30 pictures of the record tree, by the icon indices of the record
// fields (a male patient, another patient, a closed folder, an open folder, each
// followed by its selected form). Drawn once.
namespace treeicons {

inline constexpr int kSize = 30;

// A null pixmap for an index outside 0 to 7.
QPixmap pixmap(int index);

// The icon of an item: its picture, and the selected picture while selected.
QIcon icon(int index, int selectedIndex);

} // namespace treeicons
