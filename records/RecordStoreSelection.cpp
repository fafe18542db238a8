// Selecting the examinations of a period for a workbook export.

#include "RecordStore.h"

#include "OleDate.h"

namespace {

// A stored date-time shows as the day it rounds to at the millisecond; the
// bounds are moved by half a millisecond so that the selection agrees with it.
constexpr double kHalfMillisecond = 0.5 / 86400000.0;

double startOfDay(const QDate &day)
{
    return oledate::fromDateTime(QDateTime(day, QTime(0, 0))) - kHalfMillisecond;
}

} // namespace

ExaminationSelection RecordStore::selectExaminations(const ExaminationFilter &filter) const
{
    const QStringList fields{field::time,           field::name,    field::sex,        field::ageUnit,    field::age,
                             field::addressKind,    field::address, field::impression, field::department, field::referringDoctor,
                             field::examiningDoctor};
    QStringList columns;
    for (const QString &name : fields)
        columns.append(columnOrNull(name));

    // One text for every filter: a condition left out is a NULL parameter.
    const QString where = QStringLiteral("node_id > ?1 AND node_id <= ?2 AND %1 BETWEEN %2 AND %3 AND %4 >= ?3 AND %4 < ?4"
                                         " AND (?5 IS NULL OR (%5 = ?5 AND %6 = ?6)) AND (?7 IS NULL OR %7 = ?7)")
                              .arg(columnOrNull(field::icon))
                              .arg(treeicons::kMale)
                              .arg(treeicons::kClosedFolder - 1)
                              .arg(columnOrNull(field::time), columnOrNull(field::name), columnOrNull(field::sex),
                                   columnOrNull(field::department));

    const auto [first, last] = std::minmax(filter.first, filter.last);
    QVariantList values{startOfDay(first), startOfDay(last.addDays(1))};
    if (filter.patient)
        values << filter.patient->name << filter.patient->sex;
    else
        values << QVariant() << QVariant();
    values << (filter.department.isEmpty() ? QVariant() : QVariant(filter.department));
    return ExaminationSelection(m_db, columns.join(u','), where, values, isOpen() ? m_shape.lastId() : 0);
}
