#pragma once

#include <functional>

class QWidget;

// Calls `then` once, from the event loop, as soon as the window stands painted on
// the screen for the first time: work the first sight of the window does not need
// waits for this instead of delaying it. Call it after show().
void whenShown(QWidget &window, std::function<void()> then);
