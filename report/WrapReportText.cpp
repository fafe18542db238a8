#include "WrapReportText.h"

#include "GbkText.h"

#include <QRegularExpression>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

QList<QByteArray> encodedMarks(const QString &marks)
{
    QList<QByteArray> out;
    for (QChar mark : marks)
        out.append(gbk::encode(QString(mark)));
    return out;
}

// Marks that must not end a line, and marks that must not begin one.
const QList<QByteArray> &openingMarks()
{
    static const QList<QByteArray> marks = encodedMarks(QStringLiteral("《（“〈‘"));
    return marks;
}

const QList<QByteArray> &closingMarks()
{
    static const QList<QByteArray> marks = encodedMarks(QStringLiteral("》）”〉，。？：’；、"));
    return marks;
}

bool isLineBreakAt(QByteArrayView text, qsizetype at)
{
    return at + 1 < text.size() && text.at(at) == '\r' && text.at(at + 1) == '\n';
}

// Where the first line of the text ends when it has more than `width` bytes, and
// whether a CR LF of the text ended it.
struct Cut
{
    qsizetype end = 0;
    bool atLineBreak = false;
};

Cut scanLine(QByteArrayView text, int width)
{
    qsizetype at = 0;
    qsizetype wordStart = -1; // the open word of single-byte characters; -1: none
    while (at < width) {
        const int length = gbk::charLength(text, at);
        if (length > 1) {
            if (at + length > width)
                return {at, false};
            at += length;
            wordStart = -1;
            continue;
        }
        if (isLineBreakAt(text, at))
            return {at + 2, true};
        if (text.at(at) == ' ')
            wordStart = -1;
        else if (wordStart < 0)
            wordStart = at;
        ++at;
    }
    // A word that began the line is cut at the limit: it could not fit anywhere.
    if (wordStart > 0 && gbk::charLength(text, width) == 1)
        return {wordStart, false};
    return {width, false};
}

// Where the last character of the line begins.
qsizetype lastCharacterStart(QByteArrayView line)
{
    qsizetype at = 0;
    qsizetype last = 0;
    while (at < line.size()) {
        last = at;
        at += gbk::charLength(line, at);
    }
    return last;
}

bool startsWithAny(QByteArrayView text, const QList<QByteArray> &marks)
{
    for (const QByteArray &mark : marks) {
        if (text.startsWith(mark))
            return true;
    }
    return false;
}

// Moves an opening mark at the end of the line, or the character before a closing
// mark that would begin the next line, onto the next line. A line never gives up
// its only character.
qsizetype keepMarksTogether(QByteArrayView text, qsizetype end)
{
    const QByteArrayView line = text.first(end);
    const qsizetype last = lastCharacterStart(line);
    if (last == 0)
        return end;
    if (startsWithAny(line.sliced(last), openingMarks()))
        return last;
    if (startsWithAny(text.sliced(end), closingMarks()))
        return last;
    return end;
}

} // namespace

QByteArray wrapReportText(const QByteArray &text, int width)
{
    QByteArray wrapped;
    QByteArrayView rest(text);
    while (rest.size() > width) {
        Cut cut = scanLine(rest, width);
        if (cut.end == 0) // no character fits at all: the first one goes alone
            cut.end = gbk::charLength(rest, 0);
        else if (!cut.atLineBreak)
            cut.end = keepMarksTogether(rest, cut.end);
        const QByteArrayView line = rest.first(cut.end);
        wrapped.append(line);
        if (!line.endsWith(kLineBreak))
            wrapped.append(kLineBreak);
        rest = rest.sliced(cut.end);
    }
    wrapped.append(rest);
    return wrapped;
}

QStringList reportLines(const QString &text, int width)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|\r|\n"));
    QString withBreaks = text;
    withBreaks.replace(anyBreak, QStringLiteral("\r\n"));
    return gbk::decode(wrapReportText(gbk::encode(withBreaks), width)).split(QStringLiteral("\r\n"));
}
