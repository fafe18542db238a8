#pragma once

#include "StoredRecord.h"

#include <QStringList>
#include <QVariantMap>

// The stored fields of a typed record by field name, and back. Position and
// parent are not among them: they follow from where a record lies in the tree.
namespace recordvalues {

// The stored fields of the current layout, in creation order.
const QStringList &storedFields();

QVariantMap toValues(const StoredRecord &record);
// Values in the order of storedFields(); a missing or null value stays blank.
StoredRecord fromValues(const QVariantList &values);

} // namespace recordvalues
