#pragma once

#include <functional>

class QMenu;

// The submenu "字体大小" that the input boxes' menus share: "小五9磅", "默认10磅",
// "五号11磅", "小四12磅" and "四号14磅", each choosing its size in points.
QMenu *addFontSizeMenu(QMenu *menu, const std::function<void(int points)> &chosen);
