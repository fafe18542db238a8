#include "PrintQueue.h"

#include <cups/cups.h>

#include <memory>

namespace printqueue {

namespace {

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

struct DestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

struct OptionsFree
{
    int count = 0;
    cups_option_t *options = nullptr;
    ~OptionsFree() { cupsFreeOptions(count, options); }
};

QString option(const cups_dest_t *dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest->num_options, dest->options));
}

// Why the printer stands still, as whoever stopped it wrote (cupsdisable -r,
// cupsreject -r) or as CUPS noted it.
QString stateMessage(const char *printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s", printer);
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        message = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    ippDelete(response);
    return message;
}

Outcome failed(Outcome::Result result, const QString &printer, const QString &reason)
{
    Outcome outcome;
    outcome.result = result;
    outcome.printer = printer;
    outcome.reason = reason;
    return outcome;
}

} // namespace

Outcome printPdf(const QByteArray &pdf, const QString &title, const QString &media)
{
    const std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest)
        return failed(Outcome::Result::NoPrinter, {}, lastError());
    const QString printer = QString::fromUtf8(dest->name);

    // A paused queue would keep the job until someone resumes it, out of sight.
    if (option(dest.get(), "printer-state").toInt() == IPP_PSTATE_STOPPED)
        return failed(Outcome::Result::PrinterStopped, printer, stateMessage(dest->name));
    if (option(dest.get(), "printer-is-accepting-jobs") == QStringLiteral("false"))
        return failed(Outcome::Result::JobRefused, printer, stateMessage(dest->name));

    OptionsFree options;
    options.count = cupsAddOption("media", media.toUtf8().constData(), options.count, &options.options);
    options.count = cupsAddOption("print-scaling", "none", options.count, &options.options);

    const QByteArray name = dest->name;
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), options.count, options.options);
    if (job <= 0)
        return failed(Outcome::Result::JobRefused, printer, lastError());

    const auto refuse = [&] {
        const QString reason = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return failed(Outcome::Result::JobRefused, printer, reason);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return refuse();
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE)
        return refuse();
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return refuse();

    Outcome outcome;
    outcome.printer = printer;
    outcome.job = job;
    return outcome;
}

} // namespace printqueue
