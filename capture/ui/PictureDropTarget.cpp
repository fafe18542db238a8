#include "PictureDropTarget.h"

#include "PictureList.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QStringList localFiles(const QMimeData *mime)
{
    QStringList files;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// A thumbnail dragged out of the picture list.
bool isListPicture(const QDropEvent *event)
{
    return event->mimeData()->hasFormat(PictureList::kPathMimeType);
}

bool isWelcome(const QDropEvent *event)
{
    return isListPicture(event) || !localFiles(event->mimeData()).isEmpty();
}

// A drop is only ever taken as a copy: a file manager told that its file was
// moved here would delete the doctor's original.
bool acceptAsCopy(QDropEvent *event)
{
    if (!isWelcome(event) || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

} // namespace

PictureDropTarget::PictureDropTarget(QWidget *canvas)
    : QObject(canvas)
{
    setObjectName(QStringLiteral("拖放对象1"));
    canvas->setAcceptDrops(true);
    canvas->installEventFilter(this);
}

bool PictureDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: acceptAsCopy(static_cast<QDropEvent *>(event)); return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!acceptAsCopy(drop))
            return true;
        const QMimeData *mime = drop->mimeData();
        const QStringList files = isListPicture(drop) ? QStringList{QString::fromUtf8(mime->data(PictureList::kPathMimeType))}
                                                      : localFiles(mime);
        emit filesDropped(files, drop->position().toPoint().x());
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}
