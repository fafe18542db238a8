#pragma once

#include <QByteArray>
#include <QString>

// Printing on the CUPS default printer without a dialog. The document is handed
// over whole as a PDF; every way it can fail to reach the queue is reported with
// the reason CUPS gave, never swallowed. Any thread may print; each call opens its
// own connection to the scheduler.
namespace printqueue {

struct Outcome
{
    enum class Result {
        Queued,         // the printer has the job
        NoPrinter,      // no default printer, or no print service to ask
        PrinterStopped, // the default printer is paused or halted by an error
        JobRefused,     // the printer does not accept jobs, or refused this one
    };

    Result result = Result::Queued;
    QString printer; // the default printer's name, when there is one
    QString reason;  // what CUPS said, as it said it; may be empty
    int job = 0;     // the job's number when queued

    bool queued() const { return result == Result::Queued; }
};

// Prints the PDF under the title on paper of the named media (a PWG or PPD media
// name, such as "iso_a4_210x297mm" or "Custom.197x271mm"), at its own size: never
// scaled to fit.
Outcome printPdf(const QByteArray &pdf, const QString &title, const QString &media);

} // namespace printqueue
