#pragma once

#include "TemplateText.h"

#include <QObject>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QWidget;

// One page of the personal template window: "编辑模板", where organ and template
// names can be typed and the template is saved, or "调用模板", where they are only
// chosen and the texts go into the report. Each has an organ box, a template box,
// the two text boxes and two buttons, and remembers the organ and template whose
// texts it last loaded or saved.
class TemplatePage : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Edit, Call };
    enum class Box { Findings, Impression };

    TemplatePage(Kind kind, QWidget *surface);

    Kind kind() const { return m_kind; }

    // The names in the organ and template boxes, spaces removed.
    QString organText() const;
    QString templateText() const;

    TemplateTexts texts() const;
    void showTexts(const TemplateTexts &texts);
    void clearTexts();
    bool holdsText(Box box) const;
    void clearBox(Box box);
    void applyFontSize(int points);
    void focusFindings();

    // Fills a box with names and makes the named one current, or none (letters
    // compared without regard to case); with none current, the box shows nothing.
    void fillOrgans(const QStringList &organs, const QString &current);
    // The template box lists the templates of one organ.
    void fillTemplates(const QString &organ, const QStringList &templates, const QString &current);
    // Makes an entry current by its name (none when absent).
    void chooseOrgan(const QString &name);
    void chooseTemplate(const QString &name);
    // Whether the organ box's current entry has that name.
    bool showsOrgan(const QString &name) const;
    // Whether the template box lists the templates of that organ.
    bool listsTemplatesOf(const QString &organ) const;
    // An entry gets a new name; a box showing the old name shows the new one.
    void renameOrganEntry(const QString &name, const QString &newName);
    void renameTemplateEntry(const QString &name, const QString &newName);
    // An entry goes; when it was current, the box has no current entry and the
    // text boxes are emptied.
    void removeOrganEntry(const QString &name);
    void removeTemplateEntry(const QString &name);

    QString rememberedOrgan;
    QString rememberedTemplate;

signals:
    // The doctor chose from a box's list.
    void organChosen(const QString &organ);
    void templateChosen(const QString &name);
    void restoreClicked();
    // "保存" on the edit page, "确认" on the call page.
    void actionClicked();
    // The right button went down on a text box.
    void textBoxPressed(TemplatePage::Box box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *textBox(Box box) const;
    static void choose(QComboBox *combo, const QString &name);
    static void fill(QComboBox *combo, const QStringList &names, const QString &current);
    static void renameEntry(QComboBox *combo, const QString &name, const QString &newName);
    void removeEntry(QComboBox *combo, const QString &name);

    Kind m_kind;
    QString m_templatesOrgan;
    QComboBox *m_organBox;
    QComboBox *m_templateBox;
    QPlainTextEdit *m_findingsBox;
    QPlainTextEdit *m_impressionBox;
};
