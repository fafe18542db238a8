#pragma once

#include <QString>

// The two texts of a personal template.
struct TemplateTexts
{
    QString findings;   // "描述", appended to the findings box
    QString impression; // "结论", appended to the impression box

    bool operator==(const TemplateTexts &) const = default;
};

// How a template's texts are kept in the one value of its line in the template file:
// the findings text, "★◎◆", the impression text.
//
// Line breaks survive as vertical tabs (U+000B) on that one line. A text the doctor
// types cannot hold one, since control characters are dropped from a text before it
// is stored, and files written before never hold one, so a value is read the same
// way whether it was written with line breaks or without.
namespace templatetext {

inline const QString kSeparator = QStringLiteral("★◎◆");
inline constexpr QChar kStoredLineBreak = QChar(u'\v');

// The value to store: each text without its trailing spaces, every kind of line
// break (CR LF, CR, LF, the Unicode line and paragraph separators) as one stored
// line break, other control characters but the tab dropped.
QString storedValue(const TemplateTexts &texts);

// The texts of a stored value: split at every separator, the first piece is the
// findings, the second the impression (empty without one), further pieces are
// ignored; stored line breaks become "\n".
TemplateTexts fromStored(const QString &value);

// The text without the half- and full-width spaces at its end.
QString withoutTrailingSpaces(const QString &text);

} // namespace templatetext
