#include "RecordTreePanel.h"

#include "Geometry.h"

#include <QTreeView>

RecordTreePanel::RecordTreePanel(QWidget *page)
    : QFrame(page)
    , m_tree(new QTreeView(this))
{
    placed(this, QStringLiteral("外形框1"), 10, 28, 216, 642);
    placed(m_tree, QStringLiteral("树型框1"), 0, 5, 216, 637);
    m_tree->setHeaderHidden(true);
}
