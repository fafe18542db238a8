#pragma once

#include <QWidget>

class ExaminationForm;
class QPushButton;
class QuickPanel;
class VideoPanel;
struct Workstation;

// The diagnosis page: live video with its capture region, the picture list, the
// examination form with the report picture and texts, and the organ selection.
class DiagnosisPage : public QWidget
{
    Q_OBJECT

public:
    DiagnosisPage(QWidget *surface, Workstation &workstation);

    // "新建": empties what belongs to one patient and starts the next examination.
    void newExamination();

    VideoPanel *videoPanel;
    ExaminationForm *form;
    QuickPanel *quickPanel;
    QPushButton *newExaminationButton; // 新建按钮
    QPushButton *archiveButton;        // 记录备案按钮
    QPushButton *printButton;          // 打印诊断报告按钮
};
