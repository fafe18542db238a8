#pragma once

#include <QString>
#include <QTime>

// The desktop folder of grabbed pictures fills up over months; before the day's
// work starts (before 10 o'clock) the doctor is reminded to tidy it.
namespace picturefoldercheck {

bool isDue(const QTime &now);
// Size in MB rounded to one decimal place reaches 150.
bool isTooLarge(qint64 bytes);
QString warning();

} // namespace picturefoldercheck
