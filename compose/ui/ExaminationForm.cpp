#include "ExaminationForm.h"

#include "AddressKind.h"
#include "Geometry.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QLabel *label(QWidget *box, const QString &name, const QString &text, int x, int y, int w, int h)
{
    return placed(new QLabel(text, box), name, x, y, w, h);
}

QComboBox *editableCombo(QWidget *box, const QString &name, int x, int y, int w, int h)
{
    auto *combo = placed(new QComboBox(box), name, x, y, w, h);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QPlainTextEdit *textBox(QWidget *box, const QString &name, int x, int y, int w, int h)
{
    auto *edit = placed(new QPlainTextEdit(box), name, x, y, w, h);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return edit;
}

} // namespace

ExaminationForm::ExaminationForm(QWidget *page)
    : QGroupBox(QStringLiteral("诊断"), page)
{
    placed(this, QStringLiteral("诊断分组框"), 481, 28, 496, 607);

    label(this, QStringLiteral("姓名标签"), QStringLiteral("姓名"), 11, 15, 26, 22);
    nameEdit = placed(new QLineEdit(this), QStringLiteral("姓名编辑框"), 37, 15, 70, 22);
    sexLabel = label(this, QStringLiteral("性别标签"), QStringLiteral("性别"), 114, 15, 26, 22);
    sexEdit = placed(new QLineEdit(this), QStringLiteral("性别编辑框"), 140, 15, 32, 22);
    ageLabel = label(this, QStringLiteral("年龄标签"), QStringLiteral("年龄"), 179, 15, 26, 22);
    ageEdit = placed(new QLineEdit(this), QStringLiteral("年龄编辑框"), 205, 15, 32, 22);
    ageUnitLabel = label(this, QStringLiteral("岁标签"), QStringLiteral("岁"), 236, 15, 16, 22);
    addressLabel = label(this, QStringLiteral("地址标签"), QStringLiteral("地址"), 256, 15, 26, 22);
    addressEdit = placed(new QLineEdit(this), QStringLiteral("地址编辑框"), 282, 15, 90, 22);
    departmentLabel = label(this, QStringLiteral("科室标签"), QStringLiteral("科室"), 378, 15, 26, 22);
    departmentCombo = editableCombo(this, QStringLiteral("送检科室组合框"), 404, 15, 82, 22);

    label(this, QStringLiteral("时间标签"), QStringLiteral("检查日期"), 12, 577, 50, 22);
    examinationDate = placed(new QDateEdit(QDate::currentDate(), this), QStringLiteral("检查日期框"), 61, 577, 108, 22);
    examinationDate->setCalendarPopup(true);
    examinationDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    label(this, QStringLiteral("送检医师标签"), QStringLiteral("送检医师"), 197, 577, 50, 22);
    referringDoctorCombo = editableCombo(this, QStringLiteral("送检医师组合框"), 247, 577, 80, 20);
    label(this, QStringLiteral("检查医师标签"), QStringLiteral("检查医师"), 355, 577, 50, 22);
    examiningDoctorCombo = editableCombo(this, QStringLiteral("检查医师组合框"), 405, 577, 80, 20);

    diagnosisCanvas = placed(new QLabel(this), QStringLiteral("诊断画板"), 12, 43, 472, 184);
    diagnosisCanvas->setAlignment(Qt::AlignCenter);
    diagnosisCanvas->setAutoFillBackground(true);
    diagnosisCanvas->setStyleSheet(QStringLiteral("background: white;"));

    findingsLabel = label(this, QStringLiteral("超声所见透明标签"), QStringLiteral("超声所见："), 12, 226, 471, 24);
    findingsEdit = textBox(this, QStringLiteral("超声所见编辑框"), 12, 246, 472, 154);
    impressionLabel = label(this, QStringLiteral("超声提示透明标签"), QStringLiteral("超声提示："), 12, 397, 470, 24);
    impressionEdit = textBox(this, QStringLiteral("超声提示编辑框"), 12, 417, 472, 80);
    remarksLabel = label(this, QStringLiteral("备注透明标签"), QStringLiteral("备注："), 12, 494, 470, 24);
    remarksEdit = textBox(this, QStringLiteral("备注编辑框"), 12, 514, 474, 56);
    // The labels sit behind the boxes they name, whose tops overlap them.
    findingsLabel->lower();
    impressionLabel->lower();
    remarksLabel->lower();

    templateButton = placed(new QPushButton(this), QStringLiteral("个人模板按钮"), 460, 228, 24, 18);
    templateButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    templateButton->setFlat(true);
    templateButton->hide();
}

void ExaminationForm::setAddressCaption(const QString &caption)
{
    const address::Layout layout = address::layoutFor(caption);
    addressLabel->resize(layout.labelWidth, addressLabel->height());
    addressLabel->setText(caption);
    addressEdit->move(layout.editLeft, addressEdit->y());
    departmentLabel->move(layout.departmentLabelLeft, departmentLabel->y());
    departmentCombo->setGeometry(layout.departmentLeft, departmentCombo->y(), layout.departmentWidth,
                                 departmentCombo->height());
}

void ExaminationForm::setInputFontSize(int points)
{
    for (QPlainTextEdit *box : {findingsEdit, impressionEdit, remarksEdit}) {
        QFont font = box->font();
        font.setPointSize(points);
        box->setFont(font);
    }
}
