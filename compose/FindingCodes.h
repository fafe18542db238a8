#pragma once

#include <QChar>

// The fixed alphabet of finding codes: the i-th finding of any organ's checklist
// carries the i-th code. Letters first, then digits, ASCII symbols and Greek
// letters; every code is one character, so no code can match inside another.
namespace findingcodes {

inline constexpr int kCount = 63;

// The code of the index-th finding (1-based); a null QChar outside 1..kCount.
QChar code(int index);

} // namespace findingcodes
