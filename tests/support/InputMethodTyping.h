#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>

// Types into a box the way the doctor does: Chinese comes from the input method
// as a committed string, over what the box held; a combo box takes it in its
// editor.
inline void typeThroughInputMethod(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        box = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}
