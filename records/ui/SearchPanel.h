#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// The group box `搜索分组框` of the records page: criteria and the result list.
class SearchPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit SearchPanel(QWidget *page);

    QLineEdit *nameEdit;
    QLineEdit *referringDoctorEdit;
    QLineEdit *examiningDoctorEdit;
    QLabel *keywordLabel;
    QSpinBox *keywordScope;
    QLineEdit *keywordEdit;
    QLineEdit *excludedEdit;
    QPushButton *clearButton;
    QPushButton *searchButton;
    QTreeWidget *results;
};
