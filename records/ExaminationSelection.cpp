#include "ExaminationSelection.h"

#include "OleDate.h"

namespace {

// Records per statement run: a run holds the one connection, and the window's
// reads wait for it. With each examination's picture beside its texts, 512 records
// held it for up to 0.7 s on this kind of machine, 64 for about 0.15 s, at the
// same speed of the whole export.
constexpr qint64 kIdsPerRun = 64;

} // namespace

ExaminationSelection::ExaminationSelection(const sql::Connection &db, const QString &columns, const QString &where, QVariantList values,
                                           qint64 lastId)
    : m_db(db)
    , m_columns(columns)
    , m_where(where)
    , m_values(std::move(values))
    , m_lastId(lastId)
{}

void ExaminationSelection::bind(sql::Statement &statement, qint64 after, qint64 upTo) const
{
    statement.reset();
    statement.bind(1, after).bind(2, upTo);
    for (int i = 0; i < m_values.size(); ++i)
        statement.bind(i + 3, m_values.at(i));
}

std::optional<int> ExaminationSelection::count(const std::atomic_bool &stop) const
{
    sql::Statement s(m_db, QStringLiteral("SELECT count(*) FROM records WHERE ") + m_where);
    if (!s.isValid())
        return std::nullopt;
    int total = 0;
    for (qint64 after = 0; after < m_lastId; after += kIdsPerRun) {
        if (stop)
            return std::nullopt;
        bind(s, after, after + kIdsPerRun);
        if (!s.next())
            return std::nullopt;
        total += s.integer(0);
    }
    return total;
}

ExaminationSelection::Walk ExaminationSelection::forEach(const std::function<bool(const ExaminationRow &)> &take) const
{
    sql::Statement s(m_db, QStringLiteral("SELECT %1 FROM records WHERE %2 ORDER BY node_id").arg(m_columns, m_where));
    if (!s.isValid())
        return Walk::Failed;
    ExaminationRow row;
    for (qint64 after = 0; after < m_lastId; after += kIdsPerRun) {
        bind(s, after, after + kIdsPerRun);
        while (s.next()) {
            row.time = s.isNull(0) ? QDateTime() : oledate::toWallClock(s.real(0));
            row.name = s.text(1);
            row.sex = s.integer(2);
            row.ageUnit = s.integer(3);
            row.age = s.text(4);
            row.addressKind = s.integer(5);
            row.address = s.text(6);
            row.impression = s.text(7);
            row.department = s.text(8);
            row.referringDoctor = s.text(9);
            row.examiningDoctor = s.text(10);
            if (!take(row))
                return Walk::Stopped;
        }
        if (!s.ok())
            return Walk::Failed;
    }
    return Walk::Finished;
}
