#pragma once

class QComboBox;
class QString;

// Appends an item to a list without choosing it: the box keeps its text and its
// choice, and its owner hears nothing (a first item would otherwise become current).
void appendItemKeepingText(QComboBox *combo, const QString &item);
