#include "ReportPreview.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QPainter>

namespace {

std::unique_ptr<QPrinter> previewPrinter(Paper paper)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The preview needs no printer of the system: it draws the pages itself.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(ReportRenderer::pageLayout(paper));
    printer->setFullPage(true);
    return printer;
}

} // namespace

ReportPreview::ReportPreview(ReportRenderer renderer, QWidget *parent)
    : ReportPreview(previewPrinter(renderer.paper()), std::move(renderer), parent)
{}

ReportPreview::ReportPreview(std::unique_ptr<QPrinter> printer, ReportRenderer renderer, QWidget *parent)
    : QPrintPreviewDialog(printer.get(), parent)
    , m_printer(std::move(printer))
    , m_renderer(std::move(renderer))
{
    setObjectName(QStringLiteral("打印预览窗口"));
    setWindowTitle(QStringLiteral("打印预览"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        QPainter painter(target);
        m_renderer.render(painter, *target);
    });
    takeOverToolBar();
}

// The dialog's own print button would print through a dialog of its own, where a
// refused job goes unnoticed; it prints as "打印报告" does instead.
void ReportPreview::takeOverToolBar()
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QString pageSetup = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    for (QActionGroup *group : findChildren<QActionGroup *>()) {
        for (QAction *action : group->actions()) {
            if (action->text() == print) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this, [this] {
                    emit printRequested();
                    accept();
                });
            } else if (action->text() == pageSetup) {
                action->setVisible(false);
            }
        }
    }
}
