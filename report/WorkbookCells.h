#pragma once

#include "ExaminationSelection.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <optional>

// One workbook row per examination: 13 columns, each cell a text; a cell without
// a value (an unknown sex or age unit code) stays unwritten.
namespace workbookcells {

inline constexpr int kColumns = 13;
using Row = std::array<std::optional<QString>, kColumns>;

// Row 0.
const Row &headings();

// 「2024年3月1日8时30分」: the date, then the time down to its last unit that is
// not 0 (seconds, minutes or hours); a time of 0:00:00 adds nothing.
QString dateTimeText(const QDateTime &dateTime);

Row cells(const ExaminationRow &examination);

} // namespace workbookcells
