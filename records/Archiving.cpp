#include "Archiving.h"

#include "AddressKind.h"
#include "ExaminationRules.h"
#include "GbkText.h"
#include "JpegEncoder.h"
#include "RecordFields.h"
#include "RecordStore.h"

namespace archiving {

int sexCode(const QString &sexText)
{
    return sexText == QStringLiteral("男") ? 1 : 2;
}

int ageUnitCode(const QString &caption)
{
    const qsizetype unit = examination::ageUnits().indexOf(caption);
    return unit == 0 || unit == 1 ? int(unit) : 2;
}

int addressKindCode(const QString &caption)
{
    return int(std::max<qsizetype>(address::captions().indexOf(caption), 0));
}

StoredRecord recordFor(const ExaminationValues &values, QTime timeOfDay)
{
    StoredRecord r;
    r.name = gbk::removeSpaces(values.name);
    r.sex = sexCode(values.sex);
    r.icon = r.sex == 1 ? treeicons::kMale : treeicons::kOther;
    r.selectedIcon = r.icon + 1;
    r.caption = QString::number(values.date.day()) + QStringLiteral("—") + r.name;
    r.age = gbk::removeSpaces(values.age);
    r.ageUnit = ageUnitCode(values.ageUnit);
    r.addressKind = addressKindCode(values.addressCaption);
    r.address = gbk::removeSpaces(values.address);
    r.department = gbk::removeSpaces(values.department);
    r.findings = values.findings;
    r.impression = values.impression;
    r.remarks = values.remarks;
    r.referringDoctor = gbk::removeSpaces(values.referringDoctor);
    r.examiningDoctor = gbk::removeSpaces(values.examiningDoctor);
    r.time = QDateTime(values.date, timeOfDay);
    return r;
}

QByteArray archivedPicture(const QImage &picture)
{
    return jpegencoder::encode(picture, kPictureQuality);
}

int archive(RecordStore &store, const ExaminationValues &values, const QImage &picture, QTime timeOfDay)
{
    StoredRecord record = recordFor(values, timeOfDay);
    if (!record.time.isValid())
        return -1;
    if (!picture.isNull() && (record.picture = archivedPicture(picture)).isEmpty())
        return -1;
    const QList<int> appended = store.appendExamination(record);
    return appended.isEmpty() ? -1 : appended.last();
}

ListChanges listChangesFor(const ExaminationValues &values, const QStringList &departments, const QStringList &departmentDoctors,
                           const QStringList &examiningDoctors)
{
    ListChanges changes;
    const QString department = gbk::removeSpaces(values.department);
    changes.department = department;
    const QString referring = gbk::removeSpaces(values.referringDoctor);
    if (!department.isEmpty() && !departments.contains(department)) {
        changes.newDepartment = department;
        changes.newReferringDoctor = referring;
    } else if (!department.isEmpty() && !referring.isEmpty() && !departmentDoctors.contains(referring)) {
        changes.newReferringDoctor = referring;
    }
    const QString examining = gbk::removeSpaces(values.examiningDoctor);
    if (!examining.isEmpty() && !examiningDoctors.contains(examining))
        changes.newExaminingDoctor = examining;
    return changes;
}

} // namespace archiving
