#pragma once

#include "NodeActions.h"
#include "StoredRecord.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QAction;
class QMenu;
class QModelIndex;
class RecordDisplay;
class RecordStore;
class RecordTreePanel;

// The record browser of the records page: the tree `树型框1` and the display
// `诊断分组框1` beside it. A click shows a node; the context menu "树形框右键"
// counts and deletes.
class RecordBrowser : public QObject
{
    Q_OBJECT

public:
    RecordBrowser(RecordTreePanel &tree, RecordDisplay &display, QObject *parent = nullptr);

    void setStore(RecordStore &store);

    // ShowRecord: shows the node at the position, an examination with everything
    // it holds, a folder as an empty display.
    void showRecord(int position);
    // The examination shown (ShownRecord), as its record's id: it stays the same
    // record when records before it are deleted. 0 before any is shown.
    qint64 shownRecordId() const { return m_shownId; }
    // The examination the display shows now, as it was read to show it: none before
    // any is shown and none while a folder is shown, when the display is empty
    // although ShownRecord keeps its value.
    const std::optional<StoredRecord> &shownExamination() const { return m_shownExamination; }

    // Makes the node current, in view, and shows it: a record just archived.
    void select(int position);
    // The same, and opens the node: a record chosen elsewhere.
    void goTo(int position);

    // The context menu for the current node, at a point of the screen.
    void popUpMenu(QPoint globalMouse);
    QMenu *menu() const { return m_menu; }

private:
    void currentClicked(const QModelIndex &index);
    void collapsing(const QModelIndex &index);
    void act(nodeactions::Item item);
    void count();
    void remove(nodeactions::Kind kind);

    RecordTreePanel &m_tree;
    RecordDisplay &m_display;
    RecordStore *m_store = nullptr;
    QMenu *m_menu;
    QList<QAction *> m_actions;
    qint64 m_shownId = 0;
    std::optional<StoredRecord> m_shownExamination;
};
