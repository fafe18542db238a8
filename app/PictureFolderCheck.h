#pragma once

#include <QString>
#include <QTime>

// The desktop folder of grabbed pictures fills up over months; before the day's
// work starts (before 10 o'clock) the doctor is reminded to tidy it.
namespace startup {

bool pictureFolderCheckDue(const QTime &now);
// Size in MB rounded to one decimal place reaches 150.
bool pictureFolderTooLarge(qint64 bytes);
QString pictureFolderWarning();

} // namespace startup
