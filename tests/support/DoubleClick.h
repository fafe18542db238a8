#pragma once

#include <QTest>
#include <QWidget>

// A double-click as the window system delivers it to a widget: press, release,
// press, the double-click, release. (QTest::mouseDClick alone sends only the
// double-click event.)
inline void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}
