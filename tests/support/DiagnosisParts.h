#pragma once

#include "CaptureArea.h"
#include "DiagnosisCanvas.h"
#include "DiagnosisPage.h"
#include "ExaminationForm.h"
#include "FindControl.h"
#include "FormControls.h"
#include "QuickPanel.h"
#include "ReportOutput.h"

#include <QPushButton>

// The parts of the diagnosis page a test works with, found below the page: the
// page keeps them to itself, and a test reaches them as the doctor does, by name.
struct DiagnosisParts
{
    explicit DiagnosisParts(const QWidget *page)
        : capture(findPart<CaptureArea>(page))
        , form(findPart<ExaminationForm>(page))
        , fields(form)
        , diagnosisCanvas(findPart<DiagnosisCanvas>(page))
        , quickPanel(findPart<QuickPanel>(page))
        , reportOutput(findPart<ReportOutput>(page))
        , newExaminationButton(findControl<QPushButton>(page, QStringLiteral("新建按钮")))
        , archiveButton(findControl<QPushButton>(page, QStringLiteral("记录备案按钮")))
        , printButton(findControl<QPushButton>(page, QStringLiteral("打印诊断报告按钮")))
    {}

    CaptureArea *capture;
    ExaminationForm *form;
    FormControls fields;
    DiagnosisCanvas *diagnosisCanvas;
    QuickPanel *quickPanel;
    ReportOutput *reportOutput;
    QPushButton *newExaminationButton;
    QPushButton *archiveButton;
    QPushButton *printButton;
};
