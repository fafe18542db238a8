#pragma once

#include "SelectionModel.h"

#include <QGroupBox>

#include <functional>

class DiseaseChooser;
class OrganTabs;
class QPlainTextEdit;
class Settings;

// "快捷分组框" on the diagnosis page: the organ tab with its disease chooser and
// the buttons that clear the selection and write the findings, the impression
// and the remarks from it.
class QuickPanel : public QGroupBox
{
    Q_OBJECT

public:
    // The panel places itself on the page; the chooser is a child of the page too,
    // so that it can stand above the other controls there.
    QuickPanel(const Settings &settings, QWidget *page);

    // The findings ("超声所见"), impression ("超声提示") and remarks boxes the
    // buttons write into; a button whose box is missing does nothing.
    void setTextBoxes(QPlainTextEdit *findings, QPlainTextEdit *impression, QPlainTextEdit *remarks);

    // Writes the impression: given the selection and the impression box's text,
    // returns its new text. "快速结论" does nothing until one is set.
    using ConclusionComposer = std::function<QString(const OrganSelection &, const QString &currentText)>;
    void setConclusionComposer(ConclusionComposer composer);

    const SelectionModel &model() const { return m_model; }

public slots:
    // "清空选择", also used by "新建".
    void clearSelection();
    void writeDescription();
    void writeConclusion();
    void writeRemark();

private:
    void openChooser(int organ);
    // Shows the model's state on the boxes and the chooser.
    void showModel();

    const Settings &m_settings;
    SelectionModel m_model;
    OrganTabs *m_tabs;
    DiseaseChooser *m_chooser;
    QPlainTextEdit *m_findings = nullptr;
    QPlainTextEdit *m_impression = nullptr;
    QPlainTextEdit *m_remarks = nullptr;
    ConclusionComposer m_composeConclusion;
};
