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

    // The patient shown, as the workbook export of one patient takes it.
    QString shownName() const;
    QString shownSex() const;

private:
    QLineEdit *m_nameEdit;
    QLineEdit *m_sexEdit;
    QLineEdit *m_ageEdit;
    QLabel *m_ageUnitLabel;
    QLabel *m_addressLabel;
    QLineEdit *m_addressEdit;
    QLabel *m_departmentLabel;
    QLineEdit *m_departmentEdit;
    QLabel *m_pictureCanvas;
    QPlainTextEdit *m_findingsEdit;
    QPlainTextEdit *m_impressionEdit;
    QPlainTextEdit *m_remarksEdit;
    QDateEdit *m_dateEdit;
    QLineEdit *m_referringDoctorEdit;
    QLineEdit *m_examiningDoctorEdit;
};
