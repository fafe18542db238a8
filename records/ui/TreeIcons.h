#pragma once

#include <QIcon>
#include <QPixmap>

// The eight 30 x 30 pictures of the record tree, by index: 0 male patient,
// 1 male selected, 2 other patient, 3 other selected, 4 closed folder, 5 closed
// folder selected, 6 open folder, 7 open folder selected. Drawn once.
namespace treeicons {

inline constexpr int kSize = 30;

// A null pixmap for an index outside 0 to 7.
QPixmap pixmap(int index);

// The icon of an item: its picture, and the selected picture while selected.
QIcon icon(int index, int selectedIndex);

} // namespace treeicons
