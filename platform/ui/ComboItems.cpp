#include "ComboItems.h"

#include <QComboBox>

void appendItemKeepingText(QComboBox *combo, const QString &item)
{
    const QSignalBlocker quiet(combo);
    const int index = combo->currentIndex();
    const QString text = combo->currentText();
    combo->addItem(item);
    if (combo->currentIndex() != index || combo->currentText() != text) {
        combo->setCurrentIndex(index);
        if (combo->isEditable())
            combo->setEditText(text);
    }
}
