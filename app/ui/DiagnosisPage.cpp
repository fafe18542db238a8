#include "DiagnosisPage.h"

#include "Archiving.h"
#include "CaptureArea.h"
#include "ConclusionComposer.h"
#include "DiagnosisCanvas.h"
#include "ExaminationForm.h"
#include "ExaminationRules.h"
#include "GbkText.h"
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
    connect(archiveButton, &QPushButton::clicked, this, &DiagnosisPage::archiveExamination);
    archiveButton->installEventFilter(this);
    connect(diagnosisCanvas, &DiagnosisCanvas::pictureDropped, form, &ExaminationForm::markChanged);
    reportOutput = new ReportOutput(printButton, workstation.settings, [this] { return reportData(); });
    reportOutput->offerPictureExport([this] { return diagnosisCanvas->reportPicture().shown(); });
}

ReportData DiagnosisPage::reportData() const
{
    return ReportData::fromExamination(form->values(), m_workstation.settings.reportTitle(),
                                       diagnosisCanvas->composition(), m_workstation.logoPicture);
}

void DiagnosisPage::archiveExamination()
{
    // Nothing here lets window events run: a second click waits until this
    // archiving has ended and then archives the examination again.
    archiveButton->setText(archiving::kFailedCaption);
    const ExaminationValues values = form->values();
    const int position = archiving::archive(m_workstation.records, values, diagnosisCanvas->composition());
    if (position < 0)
        return;
    emit examinationArchived(position);
    listNewNames(values);
    archiveButton->setText(archiving::kDoneCaption);
}

void DiagnosisPage::listNewNames(const ExaminationValues &values)
{
    Settings &settings = m_workstation.settings;
    const archiving::ListChanges changes = archiving::listChangesFor(
        values, settings.departments(), settings.referringDoctors(gbk::removeSpaces(values.department)),
        settings.doctors());
    if (!changes.newDepartment.isEmpty())
        settings.addDepartment(changes.newDepartment);
    // A department the settings file cannot keep as a key (one holding "=") is not
    // listed, and neither are its doctors.
    if (!changes.newReferringDoctor.isEmpty() && settings.departments().contains(changes.department))
        settings.addReferringDoctor(changes.department, changes.newReferringDoctor);
    if (!changes.newExaminingDoctor.isEmpty())
        settings.addDoctor(changes.newExaminingDoctor);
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
    const bool rightPress = event->type() == QEvent::MouseButtonPress
                            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    if (watched == newExaminationButton && rightPress)
        newExaminationWithFreshPicture();
    else if (watched == archiveButton && rightPress)
        archiveButton->setText(examination::kArchiveCaption);
    return QWidget::eventFilter(watched, event);
}
