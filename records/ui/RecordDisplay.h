#pragma once

#include <QGroupBox>

struct StoredRecord;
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

    // Shows an examination: its particulars, texts and report picture. A stored
    // sex, age unit or address kind outside the known numbers leaves that control
    // as it was.
    void showExamination(const StoredRecord &record);
    // Shows a folder, or nothing: the texts empty, the date now, no picture; the
    // captions keep theirs.
    void showNothing();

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
