#pragma once

#include "FindControl.h"
#include "RecordBrowser.h"
#include "RecordTreePanel.h"
#include "RecordsPage.h"
#include "ReportOutput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// The parts of the records page a test works with, found below the page: the
// page keeps them to itself, and a test reaches them as the doctor does, by name.
struct RecordsParts
{
    explicit RecordsParts(const QWidget *page)
        : treePanel(findPart<RecordTreePanel>(page))
        , browser(findPart<RecordBrowser>(page))
        , nameEdit(findControl<QLineEdit>(page, QStringLiteral("姓名记录编辑框")))
        , sexEdit(findControl<QLineEdit>(page, QStringLiteral("性别记录编辑框")))
        , exportAllButton(findControl<QPushButton>(page, QStringLiteral("导出全员按钮")))
        , exportPatientButton(findControl<QPushButton>(page, QStringLiteral("导出此人按钮")))
        , periodStart(findControl<QDateEdit>(page, QStringLiteral("时间段日期框1")))
        , periodEnd(findControl<QDateEdit>(page, QStringLiteral("时间段日期框2")))
        , exportDepartmentCombo(findControl<QComboBox>(page, QStringLiteral("导出科组合框")))
        , printButton(findControl<QPushButton>(page, QStringLiteral("打印记录报告按钮")))
        , reportOutput(page->findChild<ReportOutput *>())
    {}

    RecordTreePanel *treePanel;
    RecordBrowser *browser;
    QLineEdit *nameEdit;
    QLineEdit *sexEdit;
    QPushButton *exportAllButton;
    QPushButton *exportPatientButton;
    QDateEdit *periodStart;
    QDateEdit *periodEnd;
    QComboBox *exportDepartmentCombo;
    QPushButton *printButton;
    ReportOutput *reportOutput; // none until the main window offers reprinting
};
