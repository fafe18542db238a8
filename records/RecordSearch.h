#pragma once

#include "SearchCriteria.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <vector>

class RecordStore;

namespace search {

// One row of the result list: which record, and its running number. What the
// row shows of the record is read when the list shows it (ResultRows).
struct Hit
{
    // The record, by its id: it stays the same record when records before it are
    // deleted, where its position moves.
    qint64 id = 0;
    int number = 0; // running number, from 1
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
};

} // namespace search
