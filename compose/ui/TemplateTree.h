#pragma once

#include "TemplateFile.h"

#include <QTreeWidget>

// The tree `模板树` of the personal template window: one top-level item per organ,
// in file order, with its templates under it. Organs show a closed or an open
// folder as they are collapsed or expanded, templates a page. Labels can be edited
// only while a rename runs.
class TemplateTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TemplateTree(QWidget *parent);

    // Builds the tree afresh, every organ collapsed and no item current.
    void rebuild(const QList<TemplateOrgan> &organs);

    // The organ or template an item stands for.
    static TemplateItem itemOf(const QTreeWidgetItem *item);
    // The item of an organ or template (letters compared without regard to case);
    // null when the tree has none.
    QTreeWidgetItem *find(const TemplateItem &item) const;

    // Whether the tree shows exactly these organs and templates, in this order.
    bool holds(const QList<TemplateOrgan> &organs) const;
    // Moves an item as the file moved it: a template before or after another, an
    // organ with its templates before or after another organ. An organ keeps its
    // folder open or closed; no item changes its expansion, and the current item
    // stays current without a signal.
    void moveItem(const TemplateItem &picked, const TemplateItem &target, TemplateFile::Place place);

    // Opens the label of the item for editing; labelEdited tells how it ended.
    void beginRename(QTreeWidgetItem *item);
    // Shows an organ item expanded, with its open folder.
    void expandOrgan(QTreeWidgetItem *organ);

signals:
    // The right button went down on an item, which is now current.
    void rightPressed(QTreeWidgetItem *item, QPoint globalPosition);
    // The doctor brought the focus to the tree, or took it elsewhere in the window.
    void focusTaken();
    void focusLost();
    // A label edit ended: with the typed text, or the label unchanged when cancelled.
    void labelEdited(QTreeWidgetItem *item, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void showFolder(QTreeWidgetItem *item, bool open);

    QTreeWidgetItem *m_editedItem = nullptr;
    QString m_editedText;
    bool m_rebuilding = false;
};
