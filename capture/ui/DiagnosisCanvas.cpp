#include "DiagnosisCanvas.h"

#include "HiddenCanvas.h"
#include "PictureDecoder.h"
#include "PictureDropTarget.h"
#include "ReportPictureCanvas.h"
#include "WorkingCanvases.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>

DiagnosisCanvas::DiagnosisCanvas(QLabel *canvas, QWidget *page)
    : QObject(canvas)
    , m_canvas(canvas)
    , m_reportCanvas(new ReportPictureCanvas(page, m_picture))
    , m_halfCanvas(hiddenCanvas(new QWidget(page), QStringLiteral("合并图片画板")))
{
    m_menu = new QMenu(canvas);
    m_menu->setObjectName(QStringLiteral("图片框右键"));
    m_menu->addAction(QStringLiteral("清空图片"), this, &DiagnosisCanvas::clearPicture);

    canvas->installEventFilter(this);
    connect(new PictureDropTarget(canvas), &PictureDropTarget::filesDropped, this, &DiagnosisCanvas::dropFiles);
    refresh();
}

bool DiagnosisCanvas::dropPicture(const QByteArray &bytes, int canvasX)
{
    const bool changed = m_picture.dropPicture(bytes, canvasX);
    if (changed)
        refresh();
    return changed;
}

bool DiagnosisCanvas::setSinglePicture(const QByteArray &bytes)
{
    const bool changed = m_picture.setSinglePicture(bytes);
    if (changed)
        refresh();
    return changed;
}

void DiagnosisCanvas::clearPicture()
{
    m_picture.clearPicture();
    refresh();
}

void DiagnosisCanvas::removePictureAt(int canvasX)
{
    m_picture.removePictureAt(canvasX);
    refresh();
}

void DiagnosisCanvas::setCanvasSizes(const WorkingCanvases &canvases)
{
    m_picture.setCanvasSizes(canvases.reportPicture, canvases.halfPicture);
    m_halfCanvas->resize(canvases.halfPicture);
    m_reportCanvas->follow();
}

void DiagnosisCanvas::dropFiles(const QStringList &paths, int canvasX)
{
    bool changed = false;
    for (const QString &path : paths)
        changed = dropPicture(PictureDecoder::readFile(path), canvasX) || changed;
    if (changed)
        emit pictureDropped();
}

bool DiagnosisCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto *click = static_cast<QMouseEvent *>(event);
            if (click->button() == Qt::LeftButton)
                removePictureAt(click->position().toPoint().x());
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto *press = static_cast<QMouseEvent *>(event);
            if (press->button() == Qt::RightButton)
                m_menu->popup(press->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

void DiagnosisCanvas::refresh()
{
    const QImage &shown = m_picture.shown();
    if (shown.isNull())
        m_canvas->clear();
    else
        m_canvas->setPixmap(QPixmap::fromImage(shown));
    m_reportCanvas->follow();
    emit changed();
}
