#include "PlainText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

namespace {

// The widget's own form: every line break, CR LF or a lone CR, a bare LF.
QString withBareLineBreaks(QString text)
{
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

} // namespace

QString boxText(const QPlainTextEdit *box)
{
    QString text = box->toPlainText();
    text.replace(u'\n', u"\r\n"_s);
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
