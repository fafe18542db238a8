#pragma once

#include <QFrame>

class QModelIndex;
class QTreeView;
class RecordStore;
class RecordTreeModel;

// The shape box `外形框1` on the records page holding the record tree `树型框1`:
// item i shows the record at position i of the record store. Expanding and
// collapsing a folder is remembered in its record.
class RecordTreePanel : public QFrame
{
    Q_OBJECT

public:
    explicit RecordTreePanel(QWidget *page);

    QTreeView *tree() const { return m_tree; }
    RecordTreeModel *model() const { return m_model; }

    // The tree shows this store from now on and follows its changes.
    void setStore(RecordStore &store);

    // Fills the tree from the store, every item collapsed. While it runs (and
    // whenever the tree is read anew) expanding and collapsing mark nothing.
    void loadTree();
    bool isLoading() const { return m_loading; }

    // The current item as a record position, -1 for none; and setting it.
    int currentPosition() const;
    void setCurrentPosition(int position);

private:
    void markFolder(const QModelIndex &index, bool open);

    QTreeView *m_tree;
    RecordStore *m_store = nullptr;
    RecordTreeModel *m_model = nullptr;
    bool m_loading = false;
};
