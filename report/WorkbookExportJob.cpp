#include "WorkbookExportJob.h"

#include "BackgroundThread.h"
#include "RecordStore.h"

#include <QThread>

WorkbookExportJob::WorkbookExportJob(RecordStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    connect(&store, &RecordStore::aboutToReload, this, &WorkbookExportJob::stopAndWait);
}

WorkbookExportJob::~WorkbookExportJob()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool WorkbookExportJob::start(const ExaminationFilter &filter, const QString &path)
{
    if (m_thread || !m_store.isOpen())
        return false;
    m_progress = std::make_unique<workbookexport::Progress>();
    m_outcome = {};
    const ExaminationSelection selection = m_store.selectExaminations(filter);
    workbookexport::Progress *progress = m_progress.get();
    m_thread = QThread::create([this, selection, path, progress] {
        backgroundthread::yieldToWindow();
        m_outcome = workbookexport::write(selection, path, *progress);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        if (!m_thread)
            return; // already reported by stopAndWait
        m_thread->deleteLater();
        m_thread = nullptr;
        emit finished(m_outcome);
    });
    m_thread->start();
    return true;
}

void WorkbookExportJob::cancel()
{
    if (m_progress)
        m_progress->cancel = true;
}

void WorkbookExportJob::stopAndWait()
{
    if (!m_thread)
        return;
    cancel();
    m_thread->wait();
    QThread *thread = std::exchange(m_thread, nullptr);
    thread->deleteLater();
    emit finished(m_outcome);
}
