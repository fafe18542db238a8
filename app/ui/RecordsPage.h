#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QImage;
class QPushButton;
class RecordBrowser;
class RecordDisplay;
class RecordStore;
class RecordTreePanel;
class SearchPanel;
class Settings;

// The records page: the record tree, the examination shown, the search, and the
// row of print and export buttons.
class RecordsPage : public QWidget
{
    Q_OBJECT

public:
    // The export department list follows the departments of the settings.
    RecordsPage(QWidget *surface, const Settings &settings);

    // The tree, the display and the search show this store from now on.
    void setStore(RecordStore &store);
    // Where the doctor types first: the name search; on return to the page, the results.
    void focusNameSearch();
    void focusResults();
    // An examination just archived becomes the tree's current node and is shown.
    void showArchived(int position);
    // "打印报告" and its menu "打印右键" (without the desktop export) give the
    // examination shown, with the title, paper and logo as they are at each choice.
    void offerReprint(Settings &settings, std::function<QImage()> logo);
    // The record tree hides while a new database is chosen, and shows the opened one.
    void hideRecordTree(bool hidden);
    void loadRecordTree();

    static QString allDepartments() { return QStringLiteral("所有科"); }

signals:
    // What the hint line should say after the last step.
    void hint(const QString &text);

private:
    // "导出全员" and "导出此人" write the store's examinations of the period.
    void offerWorkbookExport(RecordStore &store);

    RecordTreePanel *m_treePanel;
    RecordDisplay *m_display;
    SearchPanel *m_search;
    RecordBrowser *m_browser;
    QPushButton *m_exportAllButton;     // 导出全员按钮
    QPushButton *m_exportPatientButton; // 导出此人按钮
    QDateEdit *m_periodStart;           // 时间段日期框1
    QDateEdit *m_periodEnd;             // 时间段日期框2
    QComboBox *m_exportDepartmentCombo; // 导出科组合框
    QPushButton *m_printButton;         // 打印记录报告按钮
};
