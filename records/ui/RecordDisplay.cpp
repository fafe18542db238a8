#include "RecordDisplay.h"

#include "AddressKind.h"
#include "ExaminationRules.h"
#include "Geometry.h"
#include "StoredRecord.h"
#include "shared/MeasuredSizes.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QLabel *label(QWidget *box, const QString &name, const QString &text, int x, int y, int w, int h = 22)
{
    return placed(new QLabel(text, box), name, x, y, w, h);
}

QLineEdit *field(QWidget *box, const QString &name, int x, int y, int w)
{
    auto *edit = placed(new QLineEdit(box), name, x, y, w, 22);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit *textBox(QWidget *box, const QString &name, int y, int h)
{
    auto *edit = placed(new QPlainTextEdit(box), name, 12, y, 472, h);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

RecordDisplay::RecordDisplay(QWidget *page)
    : QGroupBox(QStringLiteral("诊断"), page)
{
    placed(this, QStringLiteral("诊断分组框1"), 237, 28, 496, 607);

    label(this, QStringLiteral("姓名记录标签1"), QStringLiteral("姓名"), 11, 15, 26);
    nameEdit = field(this, QStringLiteral("姓名记录编辑框"), 37, 15, 70);
    label(this, QStringLiteral("性别记录标签"), QStringLiteral("性别"), 114, 15, 26);
    sexEdit = field(this, QStringLiteral("性别记录编辑框"), 140, 15, 32);
    label(this, QStringLiteral("年龄记录标签"), QStringLiteral("年龄"), 179, 15, 26);
    ageEdit = field(this, QStringLiteral("年龄记录编辑框"), 205, 15, 32);
    ageUnitLabel = label(this, QStringLiteral("岁记录标签"), QStringLiteral("岁"), 236, 15, 16);
    addressLabel = label(this, QStringLiteral("地址记录标签"), QStringLiteral("地址"), 256, 15, 26);
    addressEdit = field(this, QStringLiteral("地址记录编辑框"), 282, 15, 90);
    departmentLabel = label(this, QStringLiteral("科室记录标签"), QStringLiteral("科室"), 378, 15, 26);
    departmentEdit = field(this, QStringLiteral("科室记录编辑框"), 404, 15, 82);

    const QSize canvas = measuredsize::kReportCanvas;
    auto *background = label(this, QStringLiteral("记录画板背景标签"), QString(), 12, 43, canvas.width(), canvas.height());
    background->setStyleSheet(QStringLiteral("background: white;"));
    pictureCanvas = label(this, QStringLiteral("记录画板"), QString(), 12, 43, canvas.width(), canvas.height());
    pictureCanvas->setAlignment(Qt::AlignCenter);

    label(this, QStringLiteral("透明标签3"), QStringLiteral("超声所见："), 12, 226, 472, 20);
    findingsEdit = textBox(this, QStringLiteral("描述记录编辑框"), 246, 154);
    label(this, QStringLiteral("透明标签4"), QStringLiteral("超声提示："), 12, 397, 472, 20);
    impressionEdit = textBox(this, QStringLiteral("结论记录编辑框"), 417, 80);
    label(this, QStringLiteral("透明标签6"), QStringLiteral("备注："), 12, 494, 472, 20);
    remarksEdit = textBox(this, QStringLiteral("备注记录编辑框"), 514, 56);

    label(this, QStringLiteral("时间记录标签"), QStringLiteral("检查日期"), 12, 577, 50);
    dateEdit = placed(new QDateEdit(this), QStringLiteral("记录日期框"), 62, 577, 108, 22);
    dateEdit->setReadOnly(true);
    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    label(this, QStringLiteral("送检医师记录标签"), QStringLiteral("送检医师"), 198, 577, 50);
    referringDoctorEdit = field(this, QStringLiteral("送检医师记录编辑框"), 248, 577, 80);
    label(this, QStringLiteral("检查医师记录标签"), QStringLiteral("检查医师"), 354, 577, 50);
    examiningDoctorEdit = field(this, QStringLiteral("检查医师记录编辑框"), 404, 577, 80);
}

void RecordDisplay::showExamination(const StoredRecord &r)
{
    nameEdit->setText(r.name);
    if (r.sex == 1 || r.sex == 2)
        sexEdit->setText(r.sex == 1 ? QStringLiteral("男") : QStringLiteral("女"));
    ageEdit->setText(r.age);
    if (r.ageUnit >= 0 && r.ageUnit < examination::ageUnits().size())
        ageUnitLabel->setText(examination::ageUnits().at(r.ageUnit));
    if (r.addressKind >= 0 && r.addressKind < address::captions().size()) {
        const QString caption = address::captions().at(r.addressKind);
        const address::Layout layout = address::layoutFor(caption);
        addressLabel->setText(caption);
        addressLabel->resize(layout.labelWidth, addressLabel->height());
        addressEdit->move(layout.editLeft, addressEdit->y());
        departmentLabel->move(layout.departmentLabelLeft, departmentLabel->y());
        departmentEdit->setGeometry(layout.departmentLeft, departmentEdit->y(), layout.departmentWidth,
                                    departmentEdit->height());
    }
    addressEdit->setText(r.address);
    departmentEdit->setText(r.department);
    findingsEdit->setPlainText(r.findings);
    impressionEdit->setPlainText(r.impression);
    remarksEdit->setPlainText(r.remarks);
    dateEdit->setDateTime(r.time);
    referringDoctorEdit->setText(r.referringDoctor);
    examiningDoctorEdit->setText(r.examiningDoctor);
    const QImage picture = QImage::fromData(r.picture);
    pictureCanvas->setPixmap(picture.isNull() ? QPixmap()
                                              : QPixmap::fromImage(picture.scaled(pictureCanvas->size(),
                                                                                  Qt::IgnoreAspectRatio,
                                                                                  Qt::SmoothTransformation)));
}

void RecordDisplay::showNothing()
{
    for (QLineEdit *edit : {nameEdit, sexEdit, ageEdit, addressEdit, departmentEdit, referringDoctorEdit,
                            examiningDoctorEdit})
        edit->clear();
    for (QPlainTextEdit *edit : {findingsEdit, impressionEdit, remarksEdit})
        edit->clear();
    dateEdit->setDateTime(QDateTime::currentDateTime());
    pictureCanvas->setPixmap(QPixmap());
}
