#include "DiagnosisPage.h"

#include "CaptureArea.h"
#include "ConclusionComposer.h"
#include "DiagnosisCanvas.h"
#include "ExaminationForm.h"
#include "ExaminationRules.h"
#include "Geometry.h"
#include "QuickPanel.h"
#include "ReportOutput.h"
#include "VideoPanel.h"
#include "Workstation.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

DiagnosisPage::DiagnosisPage(QWidget *surface, Workstation &workstation)
    : QWidget(surface)
    , m_workstation(workstation)
{
    placed(this, QStringLiteral("诊断页面"), 0, 0, surface->width(), surface->height());
    capture = new CaptureArea(this, workstation.settings, workstation.paths.frameFile());
    videoPanel = capture->videoPanel();
    form = new ExaminationForm(this, workstation.settings, workstation.paths.personalTemplateFile());
    capture->attachDiagnosisCanvas(form->diagnosisCanvas);
    diagnosisCanvas = capture->diagnosisCanvas();
    quickPanel = new QuickPanel(workstation.settings, this);
    quickPanel->setTextBoxes(form->findingsEdit, form->impressionEdit, form->remarksEdit);
    quickPanel->setConclusionComposer(composeConclusion);
    archiveButton = placed(new QPushButton(QStringLiteral("记录备案"), this), QStringLiteral("记录备案按钮"), 482, 643, 84, 28);
    printButton = placed(new QPushButton(QStringLiteral("打印报告"), this), QStringLiteral("打印诊断报告按钮"), 578, 643, 84, 28);
    newExaminationButton = placed(new QPushButton(QStringLiteral("新建"), this), QStringLiteral("新建按钮"), 892, 643, 84, 28);
    form->setArchiveButton(archiveButton);
    connect(newExaminationButton, &QPushButton::clicked, this, &DiagnosisPage::newExamination);
    newExaminationButton->installEventFilter(this);
    connect(diagnosisCanvas, &DiagnosisCanvas::pictureDropped, form, &ExaminationForm::markChanged);
    reportOutput = new ReportOutput(printButton, workstation.settings, [this] { return reportData(); });
    reportOutput->offerPictureExport([this] { return diagnosisCanvas->reportPicture().shown(); });
}

ReportData DiagnosisPage::reportData() const
{
    return ReportData::fromExamination(form->values(), m_workstation.settings.reportTitle(),
                                       diagnosisCanvas->composition(), m_workstation.logoPicture);
}

void DiagnosisPage::newExamination()
{
    diagnosisCanvas->clearPicture();
    clearExamination();
}

void DiagnosisPage::newExaminationWithFreshPicture()
{
    diagnosisCanvas->forgetEarlier();
    clearExamination();
    capture->grabReportPicture();
    form->nameEdit->setFocus();
}

void DiagnosisPage::clearExamination()
{
    archiveButton->setText(examination::kArchiveCaption);
    quickPanel->clearSelection();
    form->clearPatient();
}

bool DiagnosisPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == newExaminationButton && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        newExaminationWithFreshPicture();
    return QWidget::eventFilter(watched, event);
}
