#include "ReportPrinter.h"

#include "ReportRenderer.h"
#include "SupportLog.h"

namespace {

// A print that did not reach the printer, for support: the printer and what CUPS
// said; the report itself is never written there.
void noteFailure(const printqueue::Outcome &outcome)
{
    using Result = printqueue::Outcome::Result;
    const char *what = outcome.result == Result::NoPrinter        ? "no default printer"
                       : outcome.result == Result::PrinterStopped ? "printer stopped"
                                                                  : "job refused";
    supportlog::note(QStringLiteral("print job"), QStringLiteral("%1 %2: %3").arg(QLatin1String(what), outcome.printer, outcome.reason));
}

} // namespace

ReportPrinter::ReportPrinter(QObject *parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

ReportPrinter::~ReportPrinter()
{
    m_worker.waitForDone();
}

QString ReportPrinter::media(Paper paper)
{
    if (paper == Paper::A4)
        return QStringLiteral("A4");
    const PaperGeometry g = PaperGeometry::of(paper);
    return QStringLiteral("Custom.%1x%2mm").arg(g.widthMm).arg(g.heightMm);
}

void ReportPrinter::print(ReportData data, Paper paper)
{
    m_worker.start([this, data = std::move(data), paper] {
        const QByteArray pdf = ReportRenderer(data, paper).pdf(jobTitle());
        const printqueue::Outcome outcome = printqueue::printPdf(pdf, jobTitle(), media(paper));
        if (!outcome.queued())
            noteFailure(outcome);
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
}
