#pragma once

#include "ReportData.h"
#include "ReportDesign.h"
#include "ReportLayout.h"

#include <QByteArray>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// ReportRenderer: the report page on any QPainter device, from one layout. The
// printer, the preview and the PDF file all get their pages from here, so what
// the doctor previews is what the printer prints.
//
// The painter's device must have its (0, 0) at the paper's top-left corner (a
// full page without margins); the page's origin lies inside the paper by the
// paper's offsets.
class ReportRenderer
{
public:
    ReportRenderer(ReportData data, Paper paper);

    const ReportData &data() const { return m_data; }
    Paper paper() const { return m_paper; }
    const ReportLayout &layout() const { return m_layout; }
    int pageCount() const { return int(m_layout.pages.size()); }

    // Portrait, the paper's size, no margins.
    static QPageLayout pageLayout(Paper paper);

    // Every page, a new one begun on the device between two.
    void render(QPainter &painter, QPagedPaintDevice &device) const;
    void paintPage(QPainter &painter, int page) const;

    // The pages as a PDF file: vector text with the fonts embedded, the picture at
    // no more than print resolution.
    QByteArray pdf(const QString &documentTitle) const;

private:
    ReportData m_data;
    Paper m_paper;
    ReportLayout m_layout;
};
