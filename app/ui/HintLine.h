#pragma once

#include "ControlHints.h"

#include <QObject>

class MainWindow;
class QLabel;

// Writes each control's hint into the main window's hint line whenever the mouse
// moves over it, even when the line already says it; nothing clears the line
// by time. The controls are found by name once, when the window is built.
class HintLine : public QObject
{
public:
    explicit HintLine(MainWindow &window);

private:
    hints::HintState state() const;
    void say(const hints::ControlHint &entry);

    MainWindow &m_window;
    QLabel *m_line;
    QLabel *m_addressLabel;
    QLabel *m_scopeLabel;
};
