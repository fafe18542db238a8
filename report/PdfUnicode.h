#pragma once

#include <QByteArray>

// The PDF's text must copy and search as the characters that were written. Qt
// tells a PDF reader which character each embedded glyph stands for by the lowest
// code that maps to the glyph, and Chinese faces draw the Kangxi radicals (from
// U+2F00) with the glyphs of the ideographs they look like: "大", "小", "心", "血"
// would come back as radicals. This puts the ideographs back in the fonts'
// character maps, in place, so that no offset of the file moves.
namespace pdfunicode {

void restoreUnifiedIdeographs(QByteArray &pdf);

} // namespace pdfunicode
