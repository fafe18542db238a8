#include "OleDate.h"

#include <cmath>

namespace oledate {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;
// The dates an OLE date may hold: 1 January 100 to 31 December 9999.
constexpr double kFirstDay = -657434.0;
constexpr double kDayAfterLast = 2958466.0;
} // namespace

double fromDateTime(const QDateTime &dateTime)
{
    const double days = double(kEpoch.daysTo(dateTime.date()));
    return days + dateTime.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

namespace {

QDateTime fromDays(double days, Qt::TimeSpec timeSpec)
{
    // A stored number beyond them (or no number at all) is no date.
    if (!(days >= kFirstDay && days < kDayAfterLast))
        return {};
    const double whole = std::floor(days);
    const qint64 msecs = std::llround((days - whole) * kMsecsPerDay);
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime(0, 0), timeSpec).addMSecs(msecs);
}

} // namespace

QDateTime toDateTime(double days)
{
    return fromDays(days, Qt::LocalTime);
}

QDateTime toWallClock(double days)
{
    return fromDays(days, Qt::UTC);
}

} // namespace oledate
