#include "ReportPictureCanvas.h"

#include "Geometry.h"
#include "ReportPicture.h"

ReportPictureCanvas::ReportPictureCanvas(QWidget *page, const ReportPicture &report)
    : QWidget(page)
    , m_report(report)
{
    placed(this, QStringLiteral("模拟诊断画板"), 2000, 0, 0, 0);
    hide();
    follow();
}

QImage ReportPictureCanvas::picture() const
{
    return m_report.composition();
}

void ReportPictureCanvas::follow()
{
    resize(m_report.showsNothing() ? m_report.reportSize() : m_report.composition().size());
}
