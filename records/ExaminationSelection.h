#pragma once

#include "Sqlite.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <optional>

// Which examinations a workbook export takes: those dated within the period (the
// two dates in either order, both days included), of one patient when asked (same
// name and sex code), and of one referring department when one is given.
struct ExaminationFilter
{
    struct Patient
    {
        QString name;
        int sex = 0; // the stored code: 1 男, 2 女, 0 neither
    };

    QDate first;
    QDate last;
    std::optional<Patient> patient;
    QString department; // empty: every department
};

// The fields of an examination that a workbook row shows.
struct ExaminationRow
{
    QDateTime time;
    QString name;
    int sex = 0;
    int ageUnit = 0;
    QString age;
    int addressKind = 0;
    QString address;
    QString impression;
    QString department;
    QString referringDoctor;
    QString examiningDoctor;
};

// The examinations a filter selects, read with one statement whose values are all
// bound. The statement runs over a few dozen records at a time, so that it holds
// the store's connection only briefly: an export reads on its own thread while the
// window keeps using the store. The store must stay open while it is read.
class ExaminationSelection
{
public:
    enum class Walk { Finished, Stopped, Failed };

    // The number of examinations selected; nullopt when the store could not be
    // read or `stop` was set.
    std::optional<int> count(const std::atomic_bool &stop) const;
    // Hands every selected examination to `take`, in record order, until `take`
    // returns false (Stopped).
    Walk forEach(const std::function<bool(const ExaminationRow &)> &take) const;

private:
    friend class RecordStore;
    ExaminationSelection(const sql::Connection &db, const QString &columns, const QString &where, QVariantList values, qint64 lastId);

    // Binds the filter's values and the id range (after, upTo].
    void bind(sql::Statement &statement, qint64 after, qint64 upTo) const;

    const sql::Connection &m_db;
    QString m_columns;
    QString m_where;
    QVariantList m_values; // from parameter 3 on
    qint64 m_lastId = 0;
};
