#include "PlainText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

using namespace Qt::Literals::StringLiterals;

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
        QString rest = text.mid(current.size());
        rest.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(rest);
        return;
    }
    QString plain = text;
    plain.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    box->setPlainText(plain);
}
