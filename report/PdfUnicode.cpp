#include "PdfUnicode.h"

#include <QList>
#include <QMutex>
#include <QSet>

namespace pdfunicode {

namespace {

// For every glyph of the face, the lowest code of the Basic Multilingual Plane
// that maps to it, as Qt's PDF writer chooses it. Made once per face.
const QHash<quint32, char16_t> &firstCodes(const QRawFont &face)
{
    static QMutex mutex;
    static QHash<QString, QHash<quint32, char16_t>> byFace;
    const QString key = face.familyName() + u'/' + face.styleName() + u'/' + QString::number(face.weight());
    QMutexLocker lock(&mutex);
    auto it = byFace.find(key);
    if (it != byFace.end())
        return *it;
    QString codes;
    codes.reserve(0x10000);
    for (char32_t code = 1; code < 0x10000; ++code) {
        if (code < 0xD800 || code > 0xDFFF)
            codes.append(QChar(char16_t(code)));
    }
    const QList<quint32> glyphs = face.glyphIndexesForString(codes);
    QHash<quint32, char16_t> first;
    for (qsizetype i = 0; i < glyphs.size() && i < codes.size(); ++i) {
        if (glyphs.at(i) != 0 && !first.contains(glyphs.at(i)))
            first.insert(glyphs.at(i), codes.at(i).unicode());
    }
    return *byFace.insert(key, first);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Rewrites the code of the "<hhhh>" token starting at `at` when it is to be renamed.
void renameToken(QByteArray &pdf, qsizetype at, const QHash<char16_t, char16_t> &names)
{
    if (at + 5 >= pdf.size() || pdf.at(at) != '<' || pdf.at(at + 5) != '>')
        return;
    int code = 0;
    for (int i = 1; i <= 4; ++i) {
        const int digit = hexValue(pdf.at(at + i));
        if (digit < 0)
            return;
        code = code * 16 + digit;
    }
    const auto it = names.find(char16_t(code));
    if (it != names.end())
        pdf.replace(at + 1, 4, QByteArray::number(it.value(), 16).toUpper().rightJustified(4, '0'));
}

// One line of a bfrange or bfchar section: the destinations are the tokens inside
// brackets, or the last token of a line that maps a single code.
void renameLine(QByteArray &pdf, qsizetype from, qsizetype to, bool ranges, const QHash<char16_t, char16_t> &names)
{
    QList<qsizetype> tokens;
    qsizetype bracket = -1;
    for (qsizetype i = from; i < to; ++i) {
        if (pdf.at(i) == '<')
            tokens.append(i);
        else if (pdf.at(i) == '[' && bracket < 0)
            bracket = i;
    }
    if (bracket >= 0) {
        for (qsizetype token : std::as_const(tokens)) {
            if (token > bracket)
                renameToken(pdf, token, names);
        }
        return;
    }
    // A range of several codes maps them to consecutive characters; it is left alone.
    if (ranges && tokens.size() == 3 && pdf.mid(tokens[0], 6) == pdf.mid(tokens[1], 6))
        renameToken(pdf, tokens[2], names);
    else if (!ranges && tokens.size() == 2)
        renameToken(pdf, tokens[1], names);
}

void renameSections(QByteArray &pdf, const QByteArray &begin, const QByteArray &end, bool ranges, const QHash<char16_t, char16_t> &names)
{
    qsizetype at = 0;
    while ((at = pdf.indexOf(begin, at)) >= 0) {
        const qsizetype stop = pdf.indexOf(end, at);
        if (stop < 0)
            return;
        qsizetype line = at + begin.size();
        while (line < stop) {
            qsizetype next = pdf.indexOf('\n', line);
            if (next < 0 || next > stop)
                next = stop;
            renameLine(pdf, line, next, ranges, names);
            line = next + 1;
        }
        at = stop;
    }
}

} // namespace

QHash<char16_t, char16_t> misnamed(const QString &text, const QList<QRawFont> &faces)
{
    QHash<char16_t, char16_t> names;
    QSet<char16_t> seen;
    for (QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x80 || c.isSurrogate() || seen.contains(code))
            continue;
        seen.insert(code);
        for (const QRawFont &face : faces) {
            const QList<quint32> glyph = face.glyphIndexesForString(QString(c));
            if (glyph.isEmpty() || glyph.first() == 0)
                continue;
            const char16_t first = firstCodes(face).value(glyph.first(), code);
            if (first != code)
                names.insert(first, code);
            break;
        }
    }
    return names;
}

void rename(QByteArray &pdf, const QHash<char16_t, char16_t> &names)
{
    if (names.isEmpty())
        return;
    renameSections(pdf, QByteArrayLiteral("beginbfrange"), QByteArrayLiteral("endbfrange"), true, names);
    renameSections(pdf, QByteArrayLiteral("beginbfchar"), QByteArrayLiteral("endbfchar"), false, names);
}

} // namespace pdfunicode
