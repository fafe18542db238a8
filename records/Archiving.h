#pragma once

#include "ExaminationValues.h"
#include "StoredRecord.h"

#include <QImage>
#include <QStringList>
#include <QTime>

class RecordStore;

// Filing the examination of the diagnosis page in the record store.
namespace archiving {

// The archive button's caption once an archiving has begun and until it ends
// well, and once it has.
inline const QString kFailedCaption = QStringLiteral("记录失败！");
inline const QString kDoneCaption = QStringLiteral("记录成功！");

// The stored number of a sex text: 1 for exactly "男", 2 for anything else.
int sexCode(const QString &sexText);
// The stored number of the age unit's caption: "岁" 0, "月" 1, anything else 2.
int ageUnitCode(const QString &caption);
// The stored number of the address caption: "地址" 0 to "部位" 4; 0 for any other.
int addressKindCode(const QString &caption);

// The examination record of the form's values: names, age, address and doctors
// without spaces, the report texts as typed, the sex, age unit and address kind
// as numbers, the tree caption and icons; dated on the form's day at the given
// time of day.
StoredRecord recordFor(const ExaminationValues &values, QTime timeOfDay);

// The report picture as the archive keeps it: a colour JPEG of quality 75,
// encoded in memory. Empty for a null picture or when encoding fails.
QByteArray archivedPicture(const QImage &picture);
inline constexpr int kPictureQuality = 75;

// Files the examination with its report picture under the last year and month
// when they are those of its date, else under new year and month nodes at the
// end; all of it one transaction, so that a failure leaves the store as it was.
// Returns the examination's position, or -1 when nothing was stored (a picture
// that cannot be encoded stores nothing either).
int archive(RecordStore &store, const ExaminationValues &values, const QImage &picture, QTime timeOfDay = QTime::currentTime());

// Names typed for the first time join the lists of the settings on the way.
struct ListChanges
{
    QString department;         // the examination's department without spaces
    QString newDepartment;      // to append to the departments; empty: none
    QString newReferringDoctor; // to add to the department's doctors; empty: none
    QString newExaminingDoctor; // to append to the examining doctors; empty: none
};
// From the examination's department and doctors, the departments known, the
// referring doctors known in its department and the examining doctors known.
ListChanges listChangesFor(const ExaminationValues &values, const QStringList &departments, const QStringList &departmentDoctors,
                           const QStringList &examiningDoctors);

} // namespace archiving
