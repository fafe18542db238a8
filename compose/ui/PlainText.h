#pragma once

#include <QString>

class QPlainTextEdit;

// The report's text boxes hold line breaks as CR LF, the way the composers write
// them and the archive stores them; the widget itself keeps bare paragraphs.
QString boxText(const QPlainTextEdit *box);

// Shows the text in the box. When the text only extends what the box holds, the
// rest is appended, so the doctor's undo history survives a composition.
void setBoxText(QPlainTextEdit *box, const QString &text);
