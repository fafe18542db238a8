#include "RecordsPage.h"

#include "Geometry.h"
#include "RecordBrowser.h"
#include "RecordDisplay.h"
#include "RecordStore.h"
#include "RecordTreePanel.h"
#include "ReportData.h"
#include "ReportOutput.h"
#include "SearchPanel.h"
#include "WorkbookExporter.h"
#include "shared/Settings.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QDateEdit *dateBox(QWidget *page, const QString &name, int x)
{
    auto *box = placed(new QDateEdit(QDate::currentDate(), page), name, x, 645, 100, 24);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

} // namespace

RecordsPage::RecordsPage(QWidget *surface, const Settings &settings)
    : QWidget(surface)
{
    placed(this, QStringLiteral("记录页面"), 0, 0, surface->width(), surface->height());
    treePanel = new RecordTreePanel(this);
    display = new RecordDisplay(this);
    search = new SearchPanel(this);
    browser = new RecordBrowser(*treePanel, *display, this);

    exportAllButton = placed(new QPushButton(QStringLiteral("导出全员"), this), QStringLiteral("导出全员按钮"), 236, 643, 60, 28);
    exportPatientButton = placed(new QPushButton(QStringLiteral("导出此人"), this), QStringLiteral("导出此人按钮"), 298, 643, 60, 28);
    periodStart = dateBox(this, QStringLiteral("时间段日期框1"), 362);
    placed(new QLabel(QStringLiteral("至"), this), QStringLiteral("时间段至标签"), 464, 645, 14, 24);
    periodEnd = dateBox(this, QStringLiteral("时间段日期框2"), 478);
    exportDepartmentCombo = placed(new QComboBox(this), QStringLiteral("导出科组合框"), 582, 645, 88, 24);
    exportDepartmentCombo->setEditable(true);
    exportDepartmentCombo->addItem(allDepartments());
    exportDepartmentCombo->addItems(settings.departments());
    connect(&settings, &Settings::departmentAdded, exportDepartmentCombo,
            [this](const QString &name) { exportDepartmentCombo->addItem(name); });
    // The first item is "所有科".
    connect(&settings, &Settings::departmentRemoved, exportDepartmentCombo,
            [this](int index) { exportDepartmentCombo->removeItem(index + 1); });
    printButton = placed(new QPushButton(QStringLiteral("打印报告"), this), QStringLiteral("打印记录报告按钮"), 675, 643, 58, 28);
}

void RecordsPage::setStore(RecordStore &store)
{
    treePanel->setStore(store);
    browser->setStore(store);
    search->setStore(store);
    offerWorkbookExport(store);
    connect(search, &SearchPanel::recordChosen, browser,
            [this, &store](qint64 id) { browser->goTo(store.shape().positionOf(id)); });
}

void RecordsPage::focusNameSearch()
{
    search->focusNameBox();
}

void RecordsPage::focusResults()
{
    search->focusResults();
}

void RecordsPage::showArchived(int position)
{
    browser->select(position);
}

void RecordsPage::offerReprint(Settings &settings, std::function<QImage()> logo)
{
    auto *output = new ReportOutput(printButton, settings,
                                    [this, &settings, logo = std::move(logo)]() -> std::optional<ReportData> {
                                        const std::optional<StoredRecord> &shown = browser->shownExamination();
                                        if (!shown)
                                            return std::nullopt;
                                        return ReportData::fromRecord(*shown, settings.reportTitle(), logo());
                                    });
    connect(output, &ReportOutput::hint, this, &RecordsPage::hint);
}

void RecordsPage::offerWorkbookExport(RecordStore &store)
{
    auto *exporter = new WorkbookExporter(store, this);
    const auto choice = [this] {
        return WorkbookExporter::Choice{periodStart->date(), periodEnd->date(), exportDepartmentCombo->currentText(),
                                        display->nameEdit->text(), display->sexEdit->text()};
    };
    connect(exportAllButton, &QPushButton::clicked, exporter, [exporter, choice] { exporter->exportAll(choice()); });
    connect(exportPatientButton, &QPushButton::clicked, exporter,
            [exporter, choice] { exporter->exportPatient(choice()); });
}
