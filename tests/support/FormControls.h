#pragma once

#include "ExaminationForm.h"
#include "FindControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// The examination form's controls, found by their names: the form keeps its
// widgets to itself and a test reaches them as the doctor does.
struct FormControls
{
    explicit FormControls(const ExaminationForm *form)
        : nameEdit(findControl<QLineEdit>(form, QStringLiteral("姓名编辑框")))
        , sexLabel(findControl<QLabel>(form, QStringLiteral("性别标签")))
        , sexEdit(findControl<QLineEdit>(form, QStringLiteral("性别编辑框")))
        , ageLabel(findControl<QLabel>(form, QStringLiteral("年龄标签")))
        , ageEdit(findControl<QLineEdit>(form, QStringLiteral("年龄编辑框")))
        , ageUnitLabel(findControl<QLabel>(form, QStringLiteral("岁标签")))
        , addressLabel(findControl<QLabel>(form, QStringLiteral("地址标签")))
        , addressEdit(findControl<QLineEdit>(form, QStringLiteral("地址编辑框")))
        , departmentLabel(findControl<QLabel>(form, QStringLiteral("科室标签")))
        , departmentCombo(findControl<QComboBox>(form, QStringLiteral("送检科室组合框")))
        , examinationDate(findControl<QDateEdit>(form, QStringLiteral("检查日期框")))
        , referringDoctorCombo(findControl<QComboBox>(form, QStringLiteral("送检医师组合框")))
        , examiningDoctorCombo(findControl<QComboBox>(form, QStringLiteral("检查医师组合框")))
        , diagnosisCanvas(findControl<QLabel>(form, QStringLiteral("诊断画板")))
        , findingsLabel(findControl<QLabel>(form, QStringLiteral("超声所见透明标签")))
        , findingsEdit(findControl<QPlainTextEdit>(form, QStringLiteral("超声所见编辑框")))
        , impressionLabel(findControl<QLabel>(form, QStringLiteral("超声提示透明标签")))
        , impressionEdit(findControl<QPlainTextEdit>(form, QStringLiteral("超声提示编辑框")))
        , remarksLabel(findControl<QLabel>(form, QStringLiteral("备注透明标签")))
        , remarksEdit(findControl<QPlainTextEdit>(form, QStringLiteral("备注编辑框")))
        , templateButton(findControl<QPushButton>(form, QStringLiteral("个人模板按钮")))
        , ageUnitMenu(findControl<QMenu>(form, QStringLiteral("年龄单位右键")))
        , addressKindMenu(findControl<QMenu>(form, QStringLiteral("地址标识右键")))
        , reportMenu(findControl<QMenu>(form, QStringLiteral("报告右键")))
    {}

    QLineEdit *nameEdit;
    QLabel *sexLabel;
    QLineEdit *sexEdit;
    QLabel *ageLabel;
    QLineEdit *ageEdit;
    QLabel *ageUnitLabel;
    QLabel *addressLabel;
    QLineEdit *addressEdit;
    QLabel *departmentLabel;
    QComboBox *departmentCombo;
    QDateEdit *examinationDate;
    QComboBox *referringDoctorCombo;
    QComboBox *examiningDoctorCombo;
    QLabel *diagnosisCanvas;
    QLabel *findingsLabel;
    QPlainTextEdit *findingsEdit;
    QLabel *impressionLabel;
    QPlainTextEdit *impressionEdit;
    QLabel *remarksLabel;
    QPlainTextEdit *remarksEdit;
    QPushButton *templateButton;
    QMenu *ageUnitMenu;
    QMenu *addressKindMenu;
    QMenu *reportMenu;
};
