#pragma once

#include <QWidget>

class CaptureArea;
class DiagnosisCanvas;
class ExaminationForm;
class QPushButton;
class QuickPanel;
class ReportOutput;
struct ExaminationValues;
struct ReportData;
struct Workstation;

// The diagnosis page: live video with its capture region, the picture list, the
// examination form with the report picture and texts, and the organ selection.
class DiagnosisPage : public QWidget
{
    Q_OBJECT

public:
    DiagnosisPage(QWidget *surface, Workstation &workstation);

    // "新建": empties what belongs to one patient, the report picture included, and
    // starts the next examination.
    void newExamination();
    // "新建" with the right button: the same, except that the earlier picture goes and
    // a fresh grab becomes the report picture; without video the shown picture stays.
    void newExaminationWithFreshPicture();

    // The report of today's examination as it stands: what printing and exporting take.
    ReportData reportData() const;

    // "记录备案": files the examination with its report picture in the record store
    // and takes new department and doctor names into the lists. The button says
    // "记录失败！" unless every step succeeded.
    void archiveExamination();

    // The stored capture mode and region on the video controls as the window opens.
    void restoreCaptureAtStartUp();
    // The window was shown and activated for the first time: the video connects.
    void connectVideoAtFirstActivation();
    // The window closes: the video lets go of its source first.
    void disconnectVideoForClose();
    bool videoConnected() const;
    // A still of the running video joins the picture list (the hot key's grab).
    void grabPicture();

signals:
    // The examination was filed at this position of the record store.
    void examinationArchived(int position);
    // What the hint line should say about the control under the mouse or the last step.
    void hint(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What both kinds of "新建" empty besides the report picture.
    void clearExamination();
    // The department and doctors typed for the first time join the settings' lists.
    void listNewNames(const ExaminationValues &values);

    Workstation &m_workstation;
    CaptureArea *m_capture;
    ExaminationForm *m_form;
    DiagnosisCanvas *m_diagnosisCanvas; // the report picture on 诊断画板
    QuickPanel *m_quickPanel;
    QPushButton *m_newExaminationButton; // 新建按钮
    QPushButton *m_archiveButton;        // 记录备案按钮
    QPushButton *m_printButton;          // 打印诊断报告按钮
    ReportOutput *m_reportOutput;        // behind the print button: printing, "打印右键"
};
