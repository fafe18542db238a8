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

// The one part of that kind below the root (a panel, a canvas, a printer's
// front); a test cannot go on without it, nor guess between two.
template <typename T>
T *findPart(const QObject *root)
{
    const QList<T *> parts = root->findChildren<T *>();
    if (parts.size() != 1)
        qFatal("%lld parts of kind %s", qint64(parts.size()), T::staticMetaObject.className());
    return parts.first();
}
