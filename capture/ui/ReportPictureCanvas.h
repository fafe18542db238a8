#pragma once

#include <QImage>
#include <QWidget>

class ReportPicture;

// The hidden canvas `模拟诊断画板`: the report picture at full resolution, which
// printing and archiving take from here. It is never shown; its size follows the
// composition. The picture is read from the report when asked for rather than
// copied, so the composition's memory can be reused for the next one.
class ReportPictureCanvas : public QWidget
{
    Q_OBJECT

public:
    ReportPictureCanvas(QWidget *page, const ReportPicture &report);

    QImage picture() const;
    // Takes the size of the composition after a change.
    void follow();

private:
    const ReportPicture &m_report;
};
