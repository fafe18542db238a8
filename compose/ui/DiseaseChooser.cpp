#include "DiseaseChooser.h"

#include "Geometry.h"
#include "SelectionModel.h"

#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

DiseaseChooser::DiseaseChooser(QWidget *page)
    : QFrame(page)
    , m_list(placed(new QListWidget(this), u"疾病选择列表框"_s, 1, 1, 214, 206))
{
    setObjectName(u"疾病选择外形框"_s);
    resize(SelectionModel::kChooserWidth, SelectionModel::kChooserHeight);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    hide();

    auto *clearAll = placed(new QPushButton(u"清空所有项"_s, this), u"清空所有项按钮"_s, 6, 211, 80, 24);
    auto *confirm = placed(new QPushButton(u"确认并退出"_s, this), u"确认并退出按钮"_s, 130, 211, 80, 24);
    connect(clearAll, &QPushButton::clicked, this, &DiseaseChooser::clearAllClicked);
    connect(confirm, &QPushButton::clicked, this, &DiseaseChooser::confirmClicked);
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_updating)
            emit findingToggled(m_list->row(item) + 1, item->checkState() == Qt::Checked);
    });
}

void DiseaseChooser::showFindings(const QStringList &findings, const std::function<bool(int)> &isChecked)
{
    m_updating = true;
    m_list->clear();
    for (const QString &finding : findings) {
        auto *item = new QListWidgetItem(finding, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    m_updating = false;
    updateChecks(isChecked);
}

void DiseaseChooser::updateChecks(const std::function<bool(int)> &isChecked)
{
    m_updating = true;
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(isChecked(row + 1) ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
}
