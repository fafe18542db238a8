#include "RecordSearch.h"

#include "RecordStore.h"

#include <algorithm>

namespace search {

namespace {

// A step lets the window run again after this long; the first one ends early so
// that the first rows show at once.
constexpr qint64 kStepNanoseconds = 12'000'000;
constexpr qint64 kFirstStepNanoseconds = 4'000'000;
constexpr int kFirstChunk = 256;
constexpr int kLargestChunk = 16384;

// The positions whose records hold every name criterion given, through the name
// index; ascending.
std::vector<int> namedPositions(const RecordStore &store, const Criteria &c)
{
    std::vector<int> result;
    bool first = true;
    const std::pair<const QString &, RecordStore::NameField> names[] = {
        {c.name, RecordStore::NameField::Patient},
        {c.referringDoctor, RecordStore::NameField::ReferringDoctor},
        {c.examiningDoctor, RecordStore::NameField::ExaminingDoctor},
    };
    for (const auto &[text, field] : names) {
        if (text.isEmpty())
            continue;
        std::vector<int> positions = store.positionsWithName(field, text);
        if (first) {
            result = std::move(positions);
            first = false;
        } else {
            std::vector<int> both;
            std::set_intersection(result.begin(), result.end(), positions.begin(), positions.end(), std::back_inserter(both));
            result = std::move(both);
        }
    }
    return result;
}

} // namespace

RecordSearch::RecordSearch(RecordStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RecordSearch::step);
    connect(&m_store, &RecordStore::subtreeRemoved, this, &RecordSearch::recordsRemoved);
    // Another file, or the same one read again: the positions found mean nothing.
    connect(&m_store, &RecordStore::aboutToReload, this, [this] {
        if (m_running)
            finish(true);
    });
}

void RecordSearch::start(const Criteria &criteria)
{
    if (m_running)
        finish(true);
    m_condition = conditionFor(criteria);
    m_narrowed = !criteria.name.isEmpty() || !criteria.referringDoctor.isEmpty() || !criteria.examiningDoctor.isEmpty();
    m_candidates.clear();
    if (m_narrowed) {
        const TreeShape &shape = m_store.shape();
        for (const int position : namedPositions(m_store, criteria))
            m_candidates.push_back(shape.idAt(position));
    }
    m_nextCandidate = 0;
    m_next = 0;
    m_chunk = kFirstChunk;
    m_count = 0;
    m_running = true;
    m_timer.start();
}

void RecordSearch::stop()
{
    if (m_running)
        finish(true);
}

void RecordSearch::finish(bool stopped)
{
    m_timer.stop();
    m_running = false;
    ++m_run;
    m_candidates.clear();
    emit finished(stopped);
}

void RecordSearch::step()
{
    if (!m_running)
        return;
    QElapsedTimer clock;
    clock.start();
    const qint64 budget = m_count == 0 && m_next == 0 && m_nextCandidate == 0 ? kFirstStepNanoseconds : kStepNanoseconds;
    QList<Hit> hits;
    bool more = true;
    while (more && clock.nsecsElapsed() < budget) {
        const qint64 before = clock.nsecsElapsed();
        more = scanSome(m_chunk, hits);
        // Chunks grow while they are quick, so that a step holds few statements.
        if (clock.nsecsElapsed() - before < budget / 4)
            m_chunk = std::min(m_chunk * 2, kLargestChunk);
    }
    const quint64 run = m_run;
    if (!hits.isEmpty())
        emit found(hits);
    // A slot of found() may have stopped this search or started another.
    if (m_run != run)
        return;
    if (more)
        m_timer.start();
    else
        finish(false);
}

bool RecordSearch::scanSome(int count, QList<Hit> &out)
{
    std::vector<qint64> ids;
    if (m_narrowed) {
        // A candidate deleted meanwhile is no longer in the store: it is not found.
        const size_t end = std::min(m_nextCandidate + size_t(count), m_candidates.size());
        ids = m_store.idsWhere(std::span(m_candidates).subspan(m_nextCandidate, end - m_nextCandidate), m_condition);
        m_nextCandidate = end;
    } else {
        const int last = std::min(m_next + count, m_store.recordCount()) - 1;
        ids = m_store.idsWhere(m_next, last, m_condition);
        m_next = last + 1;
    }
    out.reserve(out.size() + qsizetype(ids.size()));
    for (const qint64 id : ids)
        out.append(Hit{id, ++m_count});
    return m_narrowed ? m_nextCandidate < m_candidates.size() : m_next < m_store.recordCount();
}

void RecordSearch::recordsRemoved(int first, int last)
{
    if (!m_running || m_narrowed)
        return;
    if (m_next > last)
        m_next -= last - first + 1;
    else if (m_next > first)
        m_next = first;
}

} // namespace search
