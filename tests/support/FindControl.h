#pragma once

#include <QString>
#include <QWidget>

// The control of that name below the root; a test cannot go on without it.
template <typename T = QWidget>
T *findControl(const QObject *root, const QString &name)
{
    T *control = root->findChild<T *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}
