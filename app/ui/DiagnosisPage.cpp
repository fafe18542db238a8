#include "DiagnosisPage.h"

#include "ExaminationForm.h"
#include "ExaminationRules.h"
#include "Geometry.h"
#include "QuickPanel.h"
#include "VideoPanel.h"

#include <QPushButton>

DiagnosisPage::DiagnosisPage(QWidget *surface, Workstation &workstation)
    : QWidget(surface)
{
    placed(this, QStringLiteral("诊断页面"), 0, 0, surface->width(), surface->height());
    videoPanel = new VideoPanel(this);
    form = new ExaminationForm(this, workstation);
    quickPanel = new QuickPanel(workstation, this);
    quickPanel->setTextBoxes(form->findingsEdit, form->impressionEdit, form->remarksEdit);
    archiveButton = placed(new QPushButton(QStringLiteral("记录备案"), this), QStringLiteral("记录备案按钮"), 482, 643, 84, 28);
    printButton = placed(new QPushButton(QStringLiteral("打印报告"), this), QStringLiteral("打印诊断报告按钮"), 578, 643, 84, 28);
    newExaminationButton = placed(new QPushButton(QStringLiteral("新建"), this), QStringLiteral("新建按钮"), 892, 643, 84, 28);
    form->setArchiveButton(archiveButton);
    connect(newExaminationButton, &QPushButton::clicked, this, &DiagnosisPage::newExamination);
}

void DiagnosisPage::newExamination()
{
    archiveButton->setText(examination::kArchiveCaption);
    quickPanel->clearSelection();
    form->clearPatient();
}
