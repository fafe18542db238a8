#pragma once

#include "SearchCriteria.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeView;
class RecordStore;
class SearchResultsModel;

namespace search {
class RecordSearch;
}

// The group box `搜索分组框` of the records page: criteria, the search and its
// result list. A search runs in short steps on the window's thread, so the window
// stays live and "停止搜索" ends it at once; a second "搜索" starts afresh.
class SearchPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit SearchPanel(QWidget *page);

    void setStore(RecordStore &store);
    search::Scope scope() const { return m_scope; }
    // What the boxes ask for now, without spaces.
    search::Criteria criteria() const;

    void startSearch();
    void clearOrStop();
    bool isSearching() const;
    void focusResults();
    void focusNameBox();

signals:
    // A result row was clicked: the record with this id is to be shown.
    void recordChosen(qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void turnScope(bool up);
    void searchEnded();

    QLineEdit *m_nameEdit;
    QLineEdit *m_referringDoctorEdit;
    QLineEdit *m_examiningDoctorEdit;
    QLabel *m_keywordLabel;
    QSpinBox *m_keywordScope;
    QLineEdit *m_keywordEdit;
    QLineEdit *m_excludedEdit;
    QPushButton *m_clearButton;
    QPushButton *m_searchButton;
    QTreeView *m_results;
    SearchResultsModel *m_model;
    search::RecordSearch *m_search = nullptr;
    search::Scope m_scope = search::Scope::All;
};
