#include "ListNames.h"

#include "GbkText.h"

namespace listname {

QString prepared(const QString &typed)
{
    return gbk::removeSpaces(typed);
}

Fault fault(const QString &prepared)
{
    if (prepared.trimmed().isEmpty())
        return Fault::Blank;
    if (prepared.startsWith(u';'))
        return Fault::Syntax;
    for (QChar c : prepared) {
        if (c == gbk::kListSeparator || c == u'=' || c == u'[' || c == u']' || c.category() == QChar::Other_Control
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return Fault::Syntax;
    }
    return Fault::None;
}

} // namespace listname
