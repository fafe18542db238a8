#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The mouse and the keyboard of the X server, driven by xdotool: the events reach
// the program the way a doctor's clicks and keys do, through the window system.
// The program keeps running while the tool works, so a click that opens a modal
// box returns only once the box is closed.
namespace realinput {

inline bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 10000)) {
        qWarning("xdotool did not finish");
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Moves the mouse there, lets the program see it arrive, and clicks (1 left, 3 right).
inline bool clickAt(QPoint global, int button = 1)
{
    const bool done = xdotool(
        {"mousemove", QString::number(global.x()), QString::number(global.y()), "sleep", "0.2", "click", QString::number(button)});
    QTest::qWait(50);
    return done;
}

inline bool click(const QWidget *control, int button = 1)
{
    return clickAt(control->mapToGlobal(control->rect().center()), button);
}

// Text typed on the keyboard into the control that has the focus. Only what the
// keyboard map holds (Latin letters, digits, signs): xdotool lends other
// characters a key for the moment, and the program may read the key before the
// loan, so Chinese arrives only in part.
inline bool type(const QString &text)
{
    const bool done = xdotool({"type", "--delay", "40", text});
    QTest::qWait(50);
    return done;
}

// Keys by their X names: "Escape", "ctrl+a", "BackSpace".
inline bool key(const QString &keys)
{
    const bool done = xdotool({"key", keys});
    QTest::qWait(50);
    return done;
}

// Chooses an item of a list box as the doctor does: a click opens the list, a
// click on the item chooses it.
inline bool chooseItem(QComboBox *combo, const QString &item)
{
    const int row = combo->findText(item);
    if (row < 0 || !click(combo))
        return false;
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
        return false;
    // The list opens with its items laid out; give it the moment a person takes.
    QTest::qWait(200);
    const QRect itemRect = list->visualRect(list->model()->index(row, combo->modelColumn()));
    return clickAt(list->viewport()->mapToGlobal(itemRect.center())) && QTest::qWaitFor([list] { return !list->isVisible(); }, 5000);
}

} // namespace realinput
