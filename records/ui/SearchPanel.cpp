#include "SearchPanel.h"

#include "Geometry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

SearchPanel::SearchPanel(QWidget *page)
    : QGroupBox(QStringLiteral("搜索"), page)
{
    placed(this, QStringLiteral("搜索分组框"), 744, 28, 234, 642);

    placed(new QLabel(QStringLiteral("患者姓名"), this), QStringLiteral("搜姓名标签"), 12, 20, 60, 24);
    nameEdit = placed(new QLineEdit(this), QStringLiteral("搜姓名编辑框"), 72, 20, 148, 24);
    placed(new QLabel(QStringLiteral("送检医师"), this), QStringLiteral("开单人标签"), 12, 56, 60, 24);
    referringDoctorEdit = placed(new QLineEdit(this), QStringLiteral("开单人编辑框"), 72, 56, 148, 24);
    placed(new QLabel(QStringLiteral("检查医师"), this), QStringLiteral("报告人标签"), 12, 92, 60, 24);
    examiningDoctorEdit = placed(new QLineEdit(this), QStringLiteral("报告人编辑框"), 72, 92, 148, 24);
    keywordLabel = placed(new QLabel(QStringLiteral("关键字"), this), QStringLiteral("关键字标签"), 12, 128, 48, 24);
    // An up-down spinner without a value of its own: only its arrows are seen.
    keywordScope = placed(new QSpinBox(this), QStringLiteral("关键字调节器"), 58, 128, 14, 24);
    keywordScope->setRange(-1000000, 1000000);
    keywordScope->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    keywordEdit = placed(new QLineEdit(this), QStringLiteral("关键字编辑框"), 72, 128, 76, 24);
    placed(new QLabel(QStringLiteral("不含"), this), QStringLiteral("排除标签"), 151, 128, 28, 24);
    excludedEdit = placed(new QLineEdit(this), QStringLiteral("排除字编辑框"), 179, 128, 41, 24);
    clearButton = placed(new QPushButton(QStringLiteral("清空"), this), QStringLiteral("清空按钮"), 12, 165, 95, 32);
    searchButton = placed(new QPushButton(QStringLiteral("搜索"), this), QStringLiteral("搜索按钮"), 123, 165, 95, 32);

    results = placed(new QTreeWidget(this), QStringLiteral("搜索结果超级列表框"), 12, 212, 208, 418);
    results->setRootIsDecorated(false);
    results->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("路径"), QStringLiteral("计数")});
    const int widths[] = {85, 36, 150, 60};
    for (int column = 0; column < 4; ++column)
        results->header()->resizeSection(column, widths[column]);
}
