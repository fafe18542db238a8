#pragma once

#include <QString>
#include <QWidget>

// Controls stand at designed places and sizes, in the coordinates of their parent,
// and carry their designed names as objectName.
template <typename W>
W *placed(W *widget, const QString &name, int x, int y, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, width, height);
    return widget;
}
