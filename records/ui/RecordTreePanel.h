#pragma once

#include <QFrame>

class QTreeView;

// The shape box `外形框1` on the records page holding the record tree `树型框1`.
class RecordTreePanel : public QFrame
{
    Q_OBJECT

public:
    explicit RecordTreePanel(QWidget *page);

    QTreeView *tree() const { return m_tree; }

private:
    QTreeView *m_tree;
};
