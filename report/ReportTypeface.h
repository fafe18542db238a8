#pragma once

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>

// The typefaces of the report: Chinese in a Song face like the one Chinese printers
// have always used (Noto Serif CJK), letters and digits in a serif face of plain
// TrueType outlines (DejaVu Serif), whose text survives every way a page takes to
// a printer; only size and weight are chosen per item.
//
// A text is drawn run by run, each run in the one face that has its characters:
// left to a font's fallback, the preview would place the runs of the two faces on
// different baselines.
//
// A text's position is the top-left corner of its em box, the square every Chinese
// character is designed in; its lines follow each other at the em box's height.
// The face's own ascent and line spacing are larger (room for accents), and would
// fit fewer lines between the report's fixed labels than the page was laid out for.
namespace reporttypeface {

struct Run
{
    QString text;
    QString family;
};

// The text cut where it passes from one face to the next; characters no face has
// stay with the run before them.
QList<Run> runs(const QString &text);

QFont font(const QString &family, double points, bool bold);

// The faces the report draws with, in the order they are tried for a character.
QList<QRawFont> faces(bool bold);

// How far the em box of the Chinese face reaches above the baseline, and its
// height, in ems.
struct EmBox
{
    double ascent = 0.88;
    double height = 1.0;
};
EmBox emBox(bool bold);

} // namespace reporttypeface
