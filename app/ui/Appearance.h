#pragma once

class QApplication;

namespace appearance {

// One consistent look for every window: Fusion, a CJK font, one style sheet, the
// program's icon.
void apply(QApplication &app);

} // namespace appearance
