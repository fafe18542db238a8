/*
 * Converts a typed record to a map of field values by name and back again. toValues keys each
 * value by its field name. fromValues instead reads a plain list position by position, in a fixed
 * order that has to line up with storedFields(), which lists the non-derived fields of the current
 * layout.
 */
#include "RecordValues.h"

#include "OleDate.h"
#include "RecordFields.h"

namespace recordvalues {

const QStringList &storedFields()
{
    // The list is built on the first call and kept, since a function-local static is initialised
    // only once; derived fields are left out because they are not stored.
    static const QStringList names = [] {
        QStringList out;
        for (const FieldDef &def : recordlayout::current()) {
            if (!recordlayout::isDerived(def.name))
                out.append(def.name);
        }
        return out;
    }();
    return names;
}

QVariantMap toValues(const StoredRecord &r)
{
    // An invalid time becomes a null QVariant, so a record with no date is written as NULL rather
    // than as an invalid date-time.
    return {
        {field::serial, r.serial},
        {field::icon, r.icon},
        {field::selectedIcon, r.selectedIcon},
        {field::expanded, r.expanded},
        {field::cut, r.cut},
        {field::temporary, r.temporary},
        {field::copyIndex, r.copyIndex},
        {field::copyParent, r.copyParent},
        {field::caption, r.caption},
        {field::name, r.name},
        {field::sex, r.sex},
        {field::ageUnit, r.ageUnit},
        {field::age, r.age},
        {field::addressKind, r.addressKind},
        {field::address, r.address},
        {field::department, r.department},
        {field::findings, r.findings},
        {field::impression, r.impression},
        {field::remarks, r.remarks},
        {field::referringDoctor, r.referringDoctor},
        {field::examiningDoctor, r.examiningDoctor},
        {field::time, r.time.isValid() ? QVariant(r.time) : QVariant()},
        {field::picture, r.picture},
    };
}

StoredRecord fromValues(const QVariantList &v)
{
    int i = 0;
    // Past the end of the list, next() yields a null QVariant, so a short list leaves the
    // remaining fields blank: 0 for numbers, false for flags, empty for texts and the picture.
    auto next = [&]() { return i < v.size() ? v.at(i++) : QVariant(); };
    StoredRecord r;
    r.serial = next().toInt();
    r.icon = next().toInt();
    r.selectedIcon = next().toInt();
    r.expanded = next().toBool();
    r.cut = next().toBool();
    r.temporary = next().toBool();
    r.copyIndex = next().toString();
    r.copyParent = next().toString();
    r.caption = next().toString();
    r.name = next().toString();
    r.sex = next().toInt();
    r.ageUnit = next().toInt();
    r.age = next().toString();
    r.addressKind = next().toInt();
    r.address = next().toString();
    r.department = next().toString();
    r.findings = next().toString();
    r.impression = next().toString();
    r.remarks = next().toString();
    r.referringDoctor = next().toString();
    r.examiningDoctor = next().toString();
    // A stored time is a day count handed to oledate; a null one leaves r.time invalid, which is
    // the same blank that toValues turns back into NULL.
    const QVariant time = next();
    if (!time.isNull())
        r.time = oledate::toDateTime(time.toDouble());
    r.picture = next().toByteArray();
    return r;
}

} // namespace recordvalues
