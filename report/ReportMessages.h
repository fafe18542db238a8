#pragma once

#include "PrintQueue.h"

#include <QString>

// What the doctor is told when a report does not come out, titled "提示". Each
// says what did not happen and why, in the words the system gave.
namespace reportmessages {

inline const QString kTitle = QStringLiteral("提示");

QString printFailed(const printqueue::Outcome &outcome);
QString nothingShown();
QString pdfNotSaved(const QString &path, const QString &reason);
QString pictureNotExported(const QString &reason);

} // namespace reportmessages
