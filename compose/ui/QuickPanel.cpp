#include "QuickPanel.h"

#include "DescriptionComposer.h"
#include "DiseaseChooser.h"
#include "Geometry.h"
#include "OrganTable.h"
#include "OrganTabs.h"
#include "PlainText.h"
#include "QuickRemarks.h"
#include "shared/Settings.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton *button(QWidget *parent, const QString &caption, const QString &name, int y)
{
    return placed(new QPushButton(caption, parent), name, 14, y, 60, 26);
}

} // namespace

QuickPanel::QuickPanel(const Settings &settings, QWidget *page)
    : QGroupBox(QStringLiteral("快捷"), page)
    , m_settings(settings)
    , m_tabs(placed(new OrganTabs(this), QStringLiteral("器官高级选择夹"), 67, 7, 388, 136))
    , m_chooser(new DiseaseChooser(page))
{
    placed(this, QStringLiteral("快捷分组框"), 10, 517, 460, 154);

    connect(button(this, QStringLiteral("清空选择"), QStringLiteral("清空选择按钮"), 18), &QPushButton::clicked, this,
            &QuickPanel::clearSelection);
    connect(button(this, QStringLiteral("快速描述"), QStringLiteral("快速描述按钮"), 52), &QPushButton::clicked, this,
            &QuickPanel::writeDescription);
    connect(button(this, QStringLiteral("快速结论"), QStringLiteral("快速结论按钮"), 85), &QPushButton::clicked, this,
            &QuickPanel::writeConclusion);
    connect(button(this, QStringLiteral("快速备注"), QStringLiteral("快速备注按钮"), 119), &QPushButton::clicked, this,
            &QuickPanel::writeRemark);

    connect(m_tabs, &OrganTabs::boxClicked, this, [this](int organ, bool ticked) {
        m_model.boxClicked(organ, ticked);
        showModel();
    });
    connect(m_tabs, &OrganTabs::boxRightPressed, this, &QuickPanel::openChooser);
    connect(m_tabs, &OrganTabs::pageButtonClicked, this, [this](int otherPage) {
        if (m_model.canSwitchPage())
            m_tabs->setCurrentIndex(otherPage);
    });

    connect(m_chooser, &DiseaseChooser::findingToggled, this, [this](int index, bool checked) {
        m_model.setFindingChecked(index, checked);
        showModel();
    });
    connect(m_chooser, &DiseaseChooser::clearAllClicked, this, [this] {
        m_model.clearChooserFindings();
        showModel();
    });
    connect(m_chooser, &DiseaseChooser::confirmClicked, this, [this] {
        m_model.confirmChooser();
        showModel();
    });
}

void QuickPanel::setTextBoxes(QPlainTextEdit *findings, QPlainTextEdit *impression, QPlainTextEdit *remarks)
{
    m_findings = findings;
    m_impression = impression;
    m_remarks = remarks;
}

void QuickPanel::setConclusionComposer(ConclusionComposer composer)
{
    m_composeConclusion = std::move(composer);
}

void QuickPanel::clearSelection()
{
    m_model.clear();
    showModel();
}

void QuickPanel::writeDescription()
{
    // The report type is read at every press: the settings tab may have changed it.
    if (m_findings)
        setBoxText(m_findings, composeDescription(m_model.selection(), m_settings.reportKind() == ReportKind::Colour, boxText(m_findings)));
}

void QuickPanel::writeConclusion()
{
    if (m_impression && m_composeConclusion)
        setBoxText(m_impression, m_composeConclusion(m_model.selection(), boxText(m_impression)));
}

void QuickPanel::writeRemark()
{
    if (m_remarks)
        setBoxText(m_remarks, quickRemark(m_model.selection()));
}

void QuickPanel::openChooser(int organ)
{
    if (!m_model.openChooser(organ))
        return;
    const QCheckBox *box = m_tabs->box(organ);
    m_chooser->move(SelectionModel::chooserPlace(pos(), m_tabs->pos(), box->pos()));
    m_chooser->showFindings(organs::checklist(organ), [this](int index) { return m_model.isFindingChecked(index); });
    showModel();
}

void QuickPanel::showModel()
{
    for (int organ = 1; organ <= organs::kCount; ++organ)
        m_tabs->showOrgan(organ, m_model.selection().isTicked(organ), m_model.captionIsBlue(organ));
    if (m_model.chooserVisible()) {
        m_chooser->updateChecks([this](int index) { return m_model.isFindingChecked(index); });
        m_chooser->show();
        m_chooser->raise();
    } else {
        m_chooser->hide();
    }
}
