#pragma once

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The group box `诊断分组框` of the diagnosis page: the patient's particulars along
// the top and bottom, the report picture and the three report texts between them.
class ExaminationForm : public QGroupBox
{
    Q_OBJECT

public:
    explicit ExaminationForm(QWidget *page);

    // Shows the address kind's caption and moves the band to its layout.
    void setAddressCaption(const QString &caption);
    void setInputFontSize(int points);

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
};
