#pragma once

#include <QObject>
#include <QStringList>

class QWidget;

// The drop target `拖放对象1` of the diagnosis canvas: takes thumbnails dragged
// out of the picture list and picture files dropped from the desktop, a file
// manager or any other program, always as copies. It only tells which files came
// and where; x is the canvas column under the mouse.
class PictureDropTarget : public QObject
{
    Q_OBJECT

public:
    explicit PictureDropTarget(QWidget *canvas);

signals:
    void filesDropped(const QStringList &paths, int canvasX);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
