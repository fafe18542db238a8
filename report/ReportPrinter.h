#pragma once

#include "PrintQueue.h"
#include "ReportData.h"
#include "ReportDesign.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QThread;

// Prints reports on the default printer, each on a thread of its own that lays the
// page out, makes its PDF and hands it to CUPS. The caller gives a copy of the
// values and goes on at once; a second report while the first is still on its way
// is a second job, sharing nothing with it. Jobs still running when the printer
// object goes are waited for: a report that was asked for is never dropped.
class ReportPrinter : public QObject
{
    Q_OBJECT

public:
    explicit ReportPrinter(QObject *parent = nullptr);
    ~ReportPrinter() override;

    void print(ReportData data, Paper paper);
    int running() const;

    // The job's title in the queue; it names no patient.
    static QString jobTitle() { return QStringLiteral("超声报告"); }
    // The media name CUPS is given for the paper.
    static QString media(Paper paper);

signals:
    // On the printer object's thread, once per print, when CUPS has the job or refused it.
    void finished(const printqueue::Outcome &outcome);

private:
    QList<QPointer<QThread>> m_threads;
};
