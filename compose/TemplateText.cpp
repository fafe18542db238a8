#include "TemplateText.h"

#include <QStringList>

namespace templatetext {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString storedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isLineBreak(c)) {
            // CR LF is one line break.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out.append(kStoredLineBreak);
        } else if (c == u'\t' || c.category() != QChar::Other_Control) {
            out.append(c);
        }
    }
    return withoutTrailingSpaces(out);
}

} // namespace

QString withoutTrailingSpaces(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isSpace(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString storedValue(const TemplateTexts &texts)
{
    return storedText(texts.findings) + kSeparator + storedText(texts.impression);
}

TemplateTexts fromStored(const QString &value)
{
    const QStringList pieces = value.split(kSeparator);
    const auto shown = [](QString text) { return text.replace(kStoredLineBreak, u'\n'); };
    return {shown(pieces.value(0)), shown(pieces.value(1))};
}

} // namespace templatetext
