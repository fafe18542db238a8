#include "DescriptionPhrases.h"

namespace describe {

namespace {

// The full-width marks a builder's text can end in before the rule runs.
bool isFullWidthPunctuation(QChar c)
{
    static const QString marks = QStringLiteral("，。；：、！？");
    return marks.contains(c);
}

} // namespace

QString applyFullStop(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out = text;
    out.replace(QStringLiteral("。"), QStringLiteral("，"));
    // A text that ends in a measurement unit ("内径mm") keeps it: replacing its last
    // letter would print a wrong unit into the report.
    if (isFullWidthPunctuation(out.back()))
        out.back() = QChar(u'。');
    else
        out.append(QChar(u'。'));
    return out;
}

} // namespace describe
