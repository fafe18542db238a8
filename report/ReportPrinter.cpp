#include "ReportPrinter.h"

#include "ReportRenderer.h"

#include <QThread>

ReportPrinter::ReportPrinter(QObject *parent)
    : QObject(parent)
{
}

ReportPrinter::~ReportPrinter()
{
    for (const QPointer<QThread> &thread : std::as_const(m_threads)) {
        if (thread)
            thread->wait();
    }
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
    QThread *thread = QThread::create([this, data = std::move(data), paper] {
        const QByteArray pdf = ReportRenderer(data, paper).pdf(jobTitle());
        const printqueue::Outcome outcome = printqueue::printPdf(pdf, jobTitle(), media(paper));
        QMetaObject::invokeMethod(this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
    m_threads.removeAll(nullptr);
    m_threads.append(thread);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

int ReportPrinter::running() const
{
    int count = 0;
    for (const QPointer<QThread> &thread : m_threads)
        count += thread && thread->isRunning();
    return count;
}
