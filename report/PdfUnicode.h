#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

// The PDF's text must copy and search as the characters that were written. Qt
// tells a PDF reader which character an embedded glyph stands for by the lowest
// code that maps to the glyph, and Chinese faces draw the Kangxi and supplementary
// radicals (U+2E80 to U+2FDF) with the glyphs of the ideographs they look like:
// "大", "小", "心", "血", "见" would come back as radicals. This finds which codes
// Qt will name wrongly and puts the written characters back in the fonts'
// character maps, in place, so that no offset of the file moves.
namespace pdfunicode {

// For each character of the text that a face draws with a glyph a lower code also
// maps to: that lower code, and the character. A character is looked up in the
// first face that has it, as the text's font falls back.
QHash<char16_t, char16_t> misnamed(const QString &text, const QList<QRawFont> &faces);

// Renames in the character maps of the PDF's fonts every code of `names` to its
// character. Codes are rewritten only where they map a single glyph.
void rename(QByteArray &pdf, const QHash<char16_t, char16_t> &names);

} // namespace pdfunicode
