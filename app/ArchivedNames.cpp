#include "ArchivedNames.h"

#include "GbkText.h"
#include "ProfileFile.h"
#include "SettingKeys.h"
#include "Settings.h"
#include "SettingsFile.h"

archiving::ListChanges rememberNewNames(const ExaminationValues &values, Settings &settings, SettingsFile &file)
{
    namespace k = settingkeys;
    const QString department = gbk::removeSpaces(values.department);
    const QString storedDoctors = department.isEmpty() ? QString() : file.readValue(k::departmentsSection, department);
    archiving::ListChanges changes =
        archiving::listChangesFor(values, settings.departmentList, storedDoctors, settings.doctorList);
    // A department the file cannot hold as a key (one with "=", say) would read
    // back as another one.
    if (!changes.newDepartment.isEmpty() && !ProfileFile::isValidKeyName(changes.newDepartment)) {
        changes.newDepartment.clear();
        changes.newReferringDoctor.clear();
        changes.departmentValue.reset();
    }
    if (!changes.newDepartment.isEmpty())
        settings.departmentList.append(changes.newDepartment);
    if (changes.departmentValue)
        file.writeValue(k::departmentsSection, changes.department, *changes.departmentValue);
    if (!changes.newExaminingDoctor.isEmpty()) {
        settings.doctorList.append(changes.newExaminingDoctor);
        file.write(k::doctors, gbk::joinList(settings.doctorList));
    }
    return changes;
}
