#include "OleDate.h"

#include <cmath>

namespace oledate {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;
} // namespace

double fromDateTime(const QDateTime &dateTime)
{
    const double days = double(kEpoch.daysTo(dateTime.date()));
    return days + dateTime.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime toDateTime(double days)
{
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * kMsecsPerDay);
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime(0, 0)).addMSecs(msecs);
}

} // namespace oledate
