#pragma once

#include "TemplateFile.h"

#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidgetItem;
class TemplatePage;
class TemplateTree;

// The window "个人模板": the doctor's personal templates in a tree of organs and
// templates, the page "编辑模板" to write and save them, the page "调用模板" to adjust
// one for this patient and add it to the report, and the tree's menu to rename,
// move and delete them. The window keeps no copy of the templates: it reads the
// file when it opens and after each change it makes.
class TemplateWindow : public QWidget
{
    Q_OBJECT

public:
    TemplateWindow(const QString &templateFile, int inputFontSize, QWidget *parent);

    // The font size of the four text boxes.
    void applyInputFontSize(int points);

signals:
    // "确认": the call page's texts, without their trailing spaces, go to the end of
    // the report's findings and impression.
    void templateUsed(const QString &findings, const QString &impression);
    // The doctor chose a font size in a text box's menu.
    void inputFontSizeChosen(int points);

private:
    void buildMenus();
    void followHints(const QList<QWidget *> &pageSurfaces);
    void connectPage(TemplatePage *page);

    // After a change: the tree follows what the file now holds, built again only
    // when the change made in place left it otherwise.
    void followFile(const QList<TemplateOrgan> &organs);
    // Both organ boxes list the organs and each template box its organ's templates,
    // each with the page's remembered one current.
    void refillBoxes(const QList<TemplateOrgan> &organs);
    void showCurrentItem();
    void chooseOrgan(TemplatePage *page, const QString &organ);
    void chooseTemplate(TemplatePage *page, const QString &name);
    void save();
    void restore(TemplatePage *page);
    void use();
    QList<TemplatePage *> pages() const { return {m_editPage, m_callPage}; }
    void popUpTreeMenu(QTreeWidgetItem *item, QPoint globalPosition);

    void rename(QTreeWidgetItem *item, const QString &typed);
    void pickUp();
    void moveTo(TemplateFile::Place place);
    void remove();
    // The message of a refused change, if it has one; true when the change was made.
    bool done(TemplateChange change);

    TemplateFile m_file;
    TemplateTree *m_tree;
    QTabWidget *m_tabs;
    QLabel *m_hintLine;
    TemplatePage *m_editPage;
    TemplatePage *m_callPage;
    QMenu *m_treeMenu;
    QMenu *m_inputMenu;
    QList<QAction *> m_clearActions; // "清空" of each text box: edit page's two, then the call page's
    std::optional<TemplateItem> m_picked;
};
