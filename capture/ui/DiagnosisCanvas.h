#pragma once

#include "ReportPicture.h"

#include <QObject>

class QLabel;
class QMenu;
class QWidget;
class ReportPictureCanvas;
struct WorkingCanvases;

// The diagnosis canvas `诊断画板` and the report picture behind it: shows what
// ReportPicture composed, keeps the full-resolution composition on the hidden
// canvas `模拟诊断画板`, takes drops through `拖放对象1`, removes the picture under
// a double-click and offers "清空图片" on a right-button press.
class DiagnosisCanvas : public QObject
{
    Q_OBJECT

public:
    // canvas: the label `诊断画板`; page: where the hidden canvases stand.
    DiagnosisCanvas(QLabel *canvas, QWidget *page);

    const ReportPicture &reportPicture() const { return m_picture; }
    // The report picture at full resolution, for printing and archiving.
    QImage composition() const { return m_picture.composition(); }

    // See ReportPicture; each shows its outcome on the canvases.
    bool dropPicture(const QByteArray &bytes, int canvasX);
    bool setSinglePicture(const QByteArray &bytes);
    void clearPicture();
    void removePictureAt(int canvasX);
    void forgetEarlier() { m_picture.forgetEarlier(); }

    void setCanvasSizes(const WorkingCanvases &canvases);

signals:
    // A drop changed the report picture.
    void pictureDropped();
    // The report picture changed in any way.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropFiles(const QStringList &paths, int canvasX);
    void refresh();

    ReportPicture m_picture;
    QLabel *m_canvas;
    ReportPictureCanvas *m_reportCanvas;
    QWidget *m_halfCanvas;
    QMenu *m_menu; // 图片框右键
};
