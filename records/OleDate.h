#pragma once

#include <QDateTime>

// Dates in the record database count days since 30 December 1899, the fraction
// being the time of day (the OLE date). Local wall-clock time, no time zone.
namespace oledate {

double fromDateTime(const QDateTime &dateTime);
// Invalid for a number that is no date from the year 100 to 9999.
QDateTime toDateTime(double days);
// The same wall-clock date and time held as UTC: no zone rule is looked up or
// shifts it, which matters where many are read (an export of every examination).
QDateTime toWallClock(double days);

} // namespace oledate
