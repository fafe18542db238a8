#pragma once

#include <QFont>

// The typeface of the report: a Song face like the one Chinese printers have always
// used (Noto Serif CJK, installed with the workstation), only its size and weight
// chosen per item.
//
// A text's position is the top-left corner of its em box, the square every Chinese
// character is designed in; its lines follow each other at the em box's height.
// The face's own ascent and line spacing are larger (room for accents), and would
// fit fewer lines between the report's fixed labels than the page was laid out for.
namespace reporttypeface {

QFont font(double points, bool bold);

// How far the em box reaches above the baseline, and its height, in ems.
struct EmBox
{
    double ascent = 0.88;
    double height = 1.0;
};
EmBox emBox(bool bold);

} // namespace reporttypeface
