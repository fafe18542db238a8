#pragma once

#include <QGroupBox>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The group box `诊断分组框1` beside the record tree: the particulars, report
// picture and texts of the archived examination shown.
class RecordDisplay : public QGroupBox
{
    Q_OBJECT

public:
    explicit RecordDisplay(QWidget *page);

    QLineEdit *nameEdit;
    QLineEdit *sexEdit;
    QLineEdit *ageEdit;
    QLabel *ageUnitLabel;
    QLabel *addressLabel;
    QLineEdit *addressEdit;
    QLabel *departmentLabel;
    QLineEdit *departmentEdit;
    QLabel *pictureCanvas;
    QPlainTextEdit *findingsEdit;
    QPlainTextEdit *impressionEdit;
    QPlainTextEdit *remarksEdit;
    QDateEdit *dateEdit;
    QLineEdit *referringDoctorEdit;
    QLineEdit *examiningDoctorEdit;
};
