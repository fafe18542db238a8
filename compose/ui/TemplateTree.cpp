#include "TemplateTree.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// A window switch or a pop-up menu is not the doctor moving the focus.
bool isDoctorsMove(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

TemplateTree::TemplateTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("模板树"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) { showFolder(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { showFolder(item, false); });
}

void TemplateTree::rebuild(const QList<TemplateOrgan> &organs)
{
    m_rebuilding = true;
    setUpdatesEnabled(false);
    clear();
    const QIcon organIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon templateIcon = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem *> items;
    items.reserve(organs.size());
    for (const TemplateOrgan &organ : organs) {
        auto *organItem = new QTreeWidgetItem(QStringList{organ.name});
        organItem->setIcon(0, organIcon);
        for (const QString &name : organ.templates) {
            auto *templateItem = new QTreeWidgetItem(organItem, QStringList{name});
            templateItem->setIcon(0, templateIcon);
        }
        items.append(organItem);
    }
    addTopLevelItems(items);
    // Without this the view would make the first organ current when it gets the focus.
    setCurrentItem(nullptr);
    setUpdatesEnabled(true);
    m_rebuilding = false;
}

TemplateItem TemplateTree::itemOf(const QTreeWidgetItem *item)
{
    if (const QTreeWidgetItem *organ = item->parent())
        return {organ->text(0), item->text(0)};
    return {item->text(0), {}};
}

QTreeWidgetItem *TemplateTree::find(const TemplateItem &wanted) const
{
    const auto named = [](const QTreeWidgetItem *item, const QString &name) {
        return item->text(0).compare(name, Qt::CaseInsensitive) == 0;
    };
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *organ = topLevelItem(i);
        if (!named(organ, wanted.organ))
            continue;
        if (wanted.isOrgan())
            return organ;
        for (int j = 0; j < organ->childCount(); ++j) {
            if (named(organ->child(j), wanted.name))
                return organ->child(j);
        }
        return nullptr;
    }
    return nullptr;
}

bool TemplateTree::holds(const QList<TemplateOrgan> &organs) const
{
    if (topLevelItemCount() != organs.size())
        return false;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem *organ = topLevelItem(i);
        const TemplateOrgan &wanted = organs.at(i);
        if (organ->text(0) != wanted.name || organ->childCount() != wanted.templates.size())
            return false;
        for (int j = 0; j < organ->childCount(); ++j) {
            if (organ->child(j)->text(0) != wanted.templates.at(j))
                return false;
        }
    }
    return true;
}

void TemplateTree::moveItem(const TemplateItem &picked, const TemplateItem &target, TemplateFile::Place place)
{
    QTreeWidgetItem *item = find(picked);
    if (!item || !find(target))
        return;
    // Taking the current item out would make a neighbour current for a moment.
    const QSignalBlocker quiet(this);
    QTreeWidgetItem *const current = currentItem();
    const bool open = item->isExpanded();
    if (QTreeWidgetItem *organ = item->parent())
        organ->takeChild(organ->indexOfChild(item));
    else
        takeTopLevelItem(indexOfTopLevelItem(item));
    QTreeWidgetItem *goal = find(target);
    const int after = place == TemplateFile::Place::After ? 1 : 0;
    if (QTreeWidgetItem *organ = goal->parent())
        organ->insertChild(organ->indexOfChild(goal) + after, item);
    else
        insertTopLevelItem(indexOfTopLevelItem(goal) + after, item);
    if (open)
        expandOrgan(item);
    setCurrentItem(current);
}

void TemplateTree::beginRename(QTreeWidgetItem *item)
{
    m_editedItem = item;
    m_editedText = item->text(0);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    editItem(item);
}

void TemplateTree::expandOrgan(QTreeWidgetItem *organ)
{
    organ->setExpanded(true);
    showFolder(organ, true);
}

void TemplateTree::showFolder(QTreeWidgetItem *item, bool open)
{
    if (m_rebuilding || item->parent())
        return;
    item->setIcon(0, style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

void TemplateTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (!item)
        return;
    setCurrentItem(item);
    emit rightPressed(item, event->globalPosition().toPoint());
}

void TemplateTree::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    if (isDoctorsMove(event) && state() != EditingState)
        emit focusTaken();
}

void TemplateTree::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    if (isDoctorsMove(event))
        emit focusLost();
}

// The edited text is kept here, not written into the item: the rename decides
// what the label becomes.
void TemplateTree::commitData(QWidget *editor)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        m_editedText = edit->text();
}

void TemplateTree::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    QTreeWidgetItem *item = m_editedItem;
    if (!item)
        return;
    m_editedItem = nullptr;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    emit labelEdited(item, m_editedText);
}
