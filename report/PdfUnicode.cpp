#include "PdfUnicode.h"

#include <QList>
#include <QString>

namespace pdfunicode {

namespace {

// The ideograph a radical stands for, when it is one character of the same
// four hex digits; 0 otherwise.
char16_t unifiedIdeograph(char16_t code)
{
    const bool radical = (code >= 0x2E80 && code <= 0x2EF3) || (code >= 0x2F00 && code <= 0x2FD5);
    if (!radical)
        return 0;
    const QString normal = QString(QChar(code)).normalized(QString::NormalizationForm_KC);
    if (normal.size() != 1 || normal.at(0).unicode() == code)
        return 0;
    return normal.at(0).unicode();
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

// Rewrites the code of a "<hhhh>" token starting at `at` when it is a radical.
void restoreToken(QByteArray &pdf, qsizetype at)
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
    const char16_t ideograph = unifiedIdeograph(char16_t(code));
    if (ideograph)
        pdf.replace(at + 1, 4, QByteArray::number(ideograph, 16).toUpper().rightJustified(4, '0'));
}

// The tokens of one line of a bfrange or bfchar section; the destinations are the
// tokens inside brackets, or the last token of a line that maps a single code.
void restoreLine(QByteArray &pdf, qsizetype from, qsizetype to, bool ranges)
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
                restoreToken(pdf, token);
        }
        return;
    }
    // A range of several codes maps them to consecutive characters, which the
    // ideographs are not; such a range is left as it is.
    if (ranges && tokens.size() == 3 && pdf.mid(tokens[0], 6) == pdf.mid(tokens[1], 6))
        restoreToken(pdf, tokens[2]);
    else if (!ranges && tokens.size() == 2)
        restoreToken(pdf, tokens[1]);
}

void restoreSections(QByteArray &pdf, const QByteArray &begin, const QByteArray &end, bool ranges)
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
            restoreLine(pdf, line, next, ranges);
            line = next + 1;
        }
        at = stop;
    }
}

} // namespace

void restoreUnifiedIdeographs(QByteArray &pdf)
{
    restoreSections(pdf, QByteArrayLiteral("beginbfrange"), QByteArrayLiteral("endbfrange"), true);
    restoreSections(pdf, QByteArrayLiteral("beginbfchar"), QByteArrayLiteral("endbfchar"), false);
}

} // namespace pdfunicode
