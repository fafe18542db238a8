#pragma once

#include "PrintQueue.h"
#include "ReportData.h"
#include "ReportDesign.h"

#include <QObject>
#include <QThreadPool>

// Prints reports on the default printer from a worker thread that lays the page
// out, makes its PDF and hands it to CUPS. The caller gives a copy of the values
// and goes on at once; a report asked for while another is still on its way is a
// job of its own, queued behind it and sharing nothing with it. The worker stays
// for the next job, its fonts loaded. Jobs still waiting when the printer object
// goes are finished first: a report that was asked for is never dropped.
class ReportPrinter : public QObject
{
    Q_OBJECT

public:
    explicit ReportPrinter(QObject *parent = nullptr);
    ~ReportPrinter() override;

    void print(ReportData data, Paper paper);

    // The job's title in the queue; it names no patient.
    static QString jobTitle() { return QStringLiteral("超声报告"); }
    // The media name CUPS is given for the paper.
    static QString media(Paper paper);

signals:
    // On the printer object's thread, once per print, when CUPS has the job or refused it.
    void finished(const printqueue::Outcome &outcome);

private:
    QThreadPool m_worker;
};
