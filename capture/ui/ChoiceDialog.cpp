#include "ChoiceDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ChoiceDialog::ChoiceDialog(QWidget *parent, const QString &title, const QStringList &items, int current)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    setWindowTitle(title);
    m_list->setObjectName(QStringLiteral("choiceList"));
    m_list->addItems(items);
    m_list->setCurrentRow(current);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto updateOk = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(chosenRow() >= 0); };
    updateOk();
    connect(m_list, &QListWidget::currentRowChanged, this, updateOk);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(320, 260);
}

int ChoiceDialog::chosenRow() const
{
    return m_list->currentRow();
}

int ChoiceDialog::choose(QWidget *parent, const QString &title, const QStringList &items, int current)
{
    ChoiceDialog dialog(parent, title, items, current);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenRow() : -1;
}
