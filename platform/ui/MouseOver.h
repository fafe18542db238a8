#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

// Calls back on every move of the mouse over a widget, the way the workstation's
// hint lines and hover rules want it: no tooltip, no delay, even when nothing
// changed. A widget is followed with the widgets inside it (a combo box's edit
// field, a text box's viewport), or, for a surface that holds other controls, on
// its own surface only. Where followed widgets lie inside each other, only the
// innermost one under the mouse is called.
class MouseOver : public QObject
{
public:
    // The mouse's position in the followed widget's coordinates.
    using Action = std::function<void(QPoint position)>;
    enum class Reach { WithInside, OwnSurface };

    explicit MouseOver(QObject *parent);

    // A later call for a widget inside an earlier one takes that part over.
    void follow(QWidget *widget, Action action, Reach reach = Reach::WithInside);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Followed
    {
        QWidget *owner;
        Action action;
        Reach reach;
    };

    void add(QWidget *widget, const Followed &followed);

    QHash<const QObject *, Followed> m_followed;
};
