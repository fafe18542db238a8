#pragma once

#include <QDialog>

class QListWidget;

// A small modal list to pick one item from, as the video source and video format
// buttons offer.
class ChoiceDialog : public QDialog
{
    Q_OBJECT

public:
    ChoiceDialog(QWidget *parent, const QString &title, const QStringList &items, int current);

    QListWidget *list() const { return m_list; }
    // The chosen row, -1 for none.
    int chosenRow() const;

    // Shows the dialog; the chosen row, or -1 when cancelled or nothing was chosen.
    static int choose(QWidget *parent, const QString &title, const QStringList &items, int current);

private:
    QListWidget *m_list;
};
