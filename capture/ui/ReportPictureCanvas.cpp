#include "ReportPictureCanvas.h"

#include "HiddenCanvas.h"
#include "ReportPicture.h"

ReportPictureCanvas::ReportPictureCanvas(QWidget *page, const ReportPicture &report)
    : QWidget(page)
    , m_report(report)
{
    hiddenCanvas(this, QStringLiteral("模拟诊断画板"));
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
