#pragma once

#include "SearchCriteria.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <vector>

class RecordStore;

namespace search {

// One row of the result list.
struct Hit
{
    // The record, by its id: it stays the same record when records before it are
    // deleted, where its position moves.
    qint64 id = 0;
    int position = -1; // when it was found
    QString text;      // the patient's name, or the caption of a year or month
    QString sexText;   // "男", "女" or empty
    int icon = 0;      // of the record tree: 0 male, 2 other patient, 4 folder
    QString path;      // captions from the year down, joined by "\"
    int number = 0;    // running number, from 1
};

// The search over the record store, run on the window's thread in short steps
// between which the window handles its events: the scan goes range by range in
// record order, and a step ends after a few milliseconds. Found rows come in
// batches. Stopping takes effect at once: no step runs after stop() returns. A
// new start() ends the search that runs.
//
// A name or doctor criterion narrows the scan to the records the name index
// gives for it; everything else scans every record.
class RecordSearch : public QObject
{
    Q_OBJECT

public:
    explicit RecordSearch(RecordStore &store, QObject *parent = nullptr);

    // Criteria without spaces that passed check().
    void start(const Criteria &criteria);
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void found(const QList<search::Hit> &hits);
    // After the last batch; stopped when it ended before the last record.
    void finished(bool stopped);

private:
    void step();
    void finish(bool stopped);
    // Scans the next positions; false when nothing is left.
    bool scanSome(int count, QList<Hit> &out);
    Hit hitFor(int position, const QVariantList &values);
    QString pathOf(int position, const QString &caption);
    const QString &folderPathOf(int position);
    void recordsRemoved(int first, int last);

    RecordStore &m_store;
    QTimer m_timer;
    bool m_running = false;
    quint64 m_run = 0; // changes whenever a search ends
    RecordCondition m_condition;
    // Narrowed by the name index: the ids still to test, from m_nextCandidate on.
    bool m_narrowed = false;
    std::vector<qint64> m_candidates;
    size_t m_nextCandidate = 0;
    // Otherwise the next position to scan.
    int m_next = 0;
    int m_chunk = 0;
    int m_count = 0;
    // The path of each folder above the hits, with the separator after it.
    QHash<qint64, QString> m_folderPaths;
};

} // namespace search
