#pragma once

#include "WorkbookExport.h"

#include <QObject>

#include <memory>

class QThread;
class RecordStore;

// One workbook export at a time, on a thread of its own so that the window stays
// live with a large archive. The store is read through its own connection in short
// runs; before the store closes or opens another file the export is cancelled and
// waited for, and so it is when the job is destroyed.
class WorkbookExportJob : public QObject
{
    Q_OBJECT

public:
    explicit WorkbookExportJob(RecordStore &store, QObject *parent = nullptr);
    ~WorkbookExportJob() override;

    bool isRunning() const { return m_thread != nullptr; }
    // False when an export runs already.
    bool start(const ExaminationFilter &filter, const QString &path);
    // Asks the running export to stop; it ends with Cancelled and leaves no file.
    void cancel();

    // What the running export has done so far, read from any thread.
    int found() const { return m_progress ? m_progress->found.load() : -1; }
    int written() const { return m_progress ? m_progress->written.load() : 0; }

signals:
    void finished(const workbookexport::Outcome &outcome);

private:
    void stopAndWait();

    RecordStore &m_store;
    std::unique_ptr<workbookexport::Progress> m_progress;
    QThread *m_thread = nullptr;
    workbookexport::Outcome m_outcome;
};
