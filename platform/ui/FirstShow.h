#pragma once

#include <functional>

class QWidget;

// Calls `then` once, just before the widget is first shown (and so before it is
// first painted). Work only a visible control needs, such as looking up an icon
// in the desktop's icon theme (hundreds of folders searched for each name), waits
// for this instead of slowing the start of the program.
void onFirstShow(QWidget &widget, std::function<void()> then);
