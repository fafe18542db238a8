#pragma once

#include <QObject>
#include <QPointer>

class ImageViewerWindow;
class PictureList;
class PictureListView;
class QMenu;
class QWidget;

// What the doctor does with the picture list besides dragging from it: the menu
// "图片列表右键" on an item (view, open with another program, remove the entry with
// or without its file), a double-click to view, the two clearing buttons under the
// list, and the hint when an item becomes current.
class PictureListActions : public QObject
{
    Q_OBJECT

public:
    PictureListActions(PictureListView *view, PictureList &pictures, QWidget *page);

    // The open viewer window, or nullptr.
    ImageViewerWindow *viewer() const;

    // Shows the picture in the viewer window, opening it when closed.
    // A file that is no picture opens nothing.
    void openViewer(const QString &path);
    // "打开方式": starts the program the doctor picks with the picture's path as its
    // one argument.
    void openWith(const QString &path);
    // Removes the selected entry; with deleteFile its file goes first.
    void removeSelected(bool deleteFile);
    // Empties the list; with deleteFiles every listed file is deleted first.
    void clearList(bool deleteFiles);

signals:
    void hint(const QString &text);

private:
    int currentRow() const;
    QString currentPath() const;
    void popUpMenu(const QPoint &position);

    PictureListView *m_view;
    PictureList &m_pictures;
    QMenu *m_menu; // 图片列表右键
    QPointer<ImageViewerWindow> m_viewer;
};
