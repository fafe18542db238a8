#pragma once

#include "WorkbookExportJob.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QTimer;
class QWidget;

// "导出全员" and "导出此人" as the records page offers them: the save dialog, the
// export on its own thread behind the progress dialog "正在导出…" with its cancel
// button, and the messages. One export at a time; a second is refused with a
// message.
class WorkbookExporter : public QObject
{
    Q_OBJECT

public:
    // What the records page shows when a button is pressed.
    struct Choice
    {
        QDate box1;
        QDate box2;
        QString department; // the department box's text
        QString shownName;  // "导出此人": the shown record's name and sex
        QString shownSex;
    };

    WorkbookExporter(RecordStore &store, QWidget *window);

    void exportAll(const Choice &choice);
    // Does nothing while no named patient is shown.
    void exportPatient(const Choice &choice);

    bool isRunning() const { return m_job.isRunning(); }
    QProgressDialog *progressDialog() const { return m_progress; }

signals:
    // An export has ended, however it ended.
    void finished(const workbookexport::Outcome &outcome);

private:
    void run(const ExaminationFilter &filter);
    void showProgress();
    void done(const workbookexport::Outcome &outcome);

    QWidget *m_window;
    WorkbookExportJob m_job;
    QPointer<QProgressDialog> m_progress;
    QTimer *m_updates;
    QString m_path;
};
