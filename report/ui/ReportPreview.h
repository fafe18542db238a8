#pragma once

#include "ReportRenderer.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

// "打印预览": the exact pages of a report as they will print. Its print button
// prints these pages on the default printer like "打印报告" does (no dialog; the
// paper stays the one previewed); another paper has no place here, so the page
// setup is not offered.
class ReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    ReportPreview(ReportRenderer renderer, QWidget *parent);

    const ReportRenderer &renderer() const { return m_renderer; }

signals:
    // The print button: print what is shown.
    void printRequested();

private:
    // The dialog borrows its printer, which must exist before the dialog does.
    ReportPreview(std::unique_ptr<QPrinter> printer, ReportRenderer renderer, QWidget *parent);
    void takeOverToolBar();

    std::unique_ptr<QPrinter> m_printer;
    ReportRenderer m_renderer;
};
