#pragma once

#include <functional>

class MainWindow;

// Starts the workstation: the single-instance lock, the attached folder, the
// settings, the main window; then runs it until it is closed. `shown`, when given,
// is called once the main window is on screen (the start-up benchmark uses it).
int runWorkstation(int argc, char *argv[], const std::function<void(MainWindow &)> &shown = {});
