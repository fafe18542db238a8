#include "PlainText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The widget's own form: every line break, CR LF or a lone CR, a bare LF.
QString withBareLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

QString boxText(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void setBoxText(QPlainTextEdit *box, const QString &text)
{
    const QString current = boxText(box);
    if (!current.isEmpty() && text.startsWith(current)) {
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(withBareLineBreaks(text.mid(current.size())));
        return;
    }
    box->setPlainText(withBareLineBreaks(text));
}
