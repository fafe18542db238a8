#include "SettingsPage.h"

#include "Geometry.h"
#include "shared/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kGroupLeft = 48;
constexpr int kGroupWidth = 892;
constexpr int kGroupHeight = 60;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 28;

QGroupBox *group(QWidget *page, const QString &name, const QString &caption, int top)
{
    return placed(new QGroupBox(caption, page), name, kGroupLeft, top, kGroupWidth, kGroupHeight);
}

QLabel *label(QWidget *box, const QString &name, const QString &text, int x, int y)
{
    // Labels are as wide as their text: 13 pixels a character leaves room for every CJK font.
    return placed(new QLabel(text, box), name, x, y, int(text.size()) * 13 + 4, 22);
}

QComboBox *combo(QWidget *box, const QString &name, int x, int y, int w, int h, bool editable,
                 const QStringList &items = {})
{
    auto *c = placed(new QComboBox(box), name, x, y, w, h);
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

QPushButton *okButton(QWidget *box, const QString &name)
{
    return placed(new QPushButton(QStringLiteral("确定"), box), name, 500, 18, kButtonWidth, kButtonHeight);
}

QLineEdit *passwordBox(QWidget *box, const QString &name, int x)
{
    auto *edit = placed(new QLineEdit(box), name, x, 22, 100, 24);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

const QStringList kAddDelete{QStringLiteral("增加"), QStringLiteral("删除")};

} // namespace

SettingsPage::SettingsPage(QWidget *surface, Settings &settings)
    : QWidget(surface)
    , m_settings(settings)
{
    placed(this, QStringLiteral("设置页面"), 0, 0, surface->width(), surface->height());

    auto *doctors = group(this, QStringLiteral("身份确认分组框"), QStringLiteral("超声检查医师增删"), 40);
    label(doctors, QStringLiteral("用户设置标签"), QStringLiteral("检查医师"), 16, 22);
    doctorCombo = combo(doctors, QStringLiteral("检查医师设置组合框"), 68, 23, 144, 22, true);
    label(doctors, QStringLiteral("名单增删标签"), QStringLiteral("名单增删"), 253, 22);
    doctorActionCombo = combo(doctors, QStringLiteral("名单增删组合框"), 305, 23, 132, 22, false, kAddDelete);
    doctorActionButton = okButton(doctors, QStringLiteral("检查医师增删按钮"));

    auto *password = group(this, QStringLiteral("用户密码修改分组框"), QStringLiteral("软件登录密码修改"), 111);
    label(password, QStringLiteral("字体大小标签1"), QStringLiteral("原密码"), 16, 22);
    oldPasswordEdit = passwordBox(password, QStringLiteral("原密码编辑框"), 56);
    label(password, QStringLiteral("字体大小标签2"), QStringLiteral("新密码"), 171, 22);
    newPasswordEdit = passwordBox(password, QStringLiteral("新密码编辑框"), 211);
    label(password, QStringLiteral("字体大小标签3"), QStringLiteral("再确认"), 325, 22);
    confirmPasswordEdit = passwordBox(password, QStringLiteral("新确认编辑框"), 365);
    changePasswordButton = placed(new QPushButton(QStringLiteral("确定"), password), QStringLiteral("修改密码按钮"),
                                  500, 19, kButtonWidth, kButtonHeight);
    label(password, QStringLiteral("透明标签2"), QStringLiteral("（公共密码，更改后请告知每位超声医师）"), 610, 22);

    auto *departments = group(this, QStringLiteral("送检科室设置分组框"), QStringLiteral("送检科室设置"), 197);
    label(departments, QStringLiteral("用户设置标签7"), QStringLiteral("送检科室"), 16, 22);
    departmentCombo = combo(departments, QStringLiteral("送检科室设置组合框"), 68, 22, 144, 22, true);
    label(departments, QStringLiteral("用户设置标签6"), QStringLiteral("科室增删"), 257, 22);
    departmentActionCombo = combo(departments, QStringLiteral("送检科室操作组合框"), 309, 22, 127, 22, false, kAddDelete);
    departmentActionButton = okButton(departments, QStringLiteral("送检科室操作按钮"));
    label(departments, QStringLiteral("透明标签5"), QStringLiteral("（先设置好此项，才能设置科室内的医师）"), 610, 22);

    auto *referring = group(this, QStringLiteral("送检医师设置分组框"), QStringLiteral("科室内的医师"), 268);
    label(referring, QStringLiteral("用户设置标签8"), QStringLiteral("送检科室"), 16, 22);
    doctorDepartmentCombo = combo(referring, QStringLiteral("送检医师所在科组合框"), 68, 22, 144, 22, false);
    label(referring, QStringLiteral("用户设置标签3"), QStringLiteral("送检医师"), 224, 22);
    referringDoctorCombo = combo(referring, QStringLiteral("送检医师设置组合框"), 276, 22, 84, 22, true);
    label(referring, QStringLiteral("用户设置标签2"), QStringLiteral("人员增删"), 373, 22);
    referringDoctorActionCombo = combo(referring, QStringLiteral("送检医师操作组合框"), 424, 22, 64, 22, false, kAddDelete);
    referringDoctorActionButton = okButton(referring, QStringLiteral("送检医师操作按钮"));
    label(referring, QStringLiteral("透明标签1"), QStringLiteral("（先设置好送检科室，然后才能设置此项）"), 610, 22);

    auto *title = group(this, QStringLiteral("单位名称设置分组框1"), QStringLiteral("报告单标题设置"), 358);
    label(title, QStringLiteral("报告单标题标签"), QStringLiteral("报告单标题"), 16, 22);
    reportTitleEdit = placed(new QLineEdit(title), QStringLiteral("报告单标题编辑框"), 80, 21, 404, 24);
    reportTitleButton = okButton(title, QStringLiteral("报告单标题按钮"));
    label(title, QStringLiteral("透明标签7"), QStringLiteral("（如：某某医院超声影像报告单）"), 610, 22);

    auto *kind = group(this, QStringLiteral("超声报告类型分组框"), QStringLiteral("超声报告类型"), 429);
    label(kind, QStringLiteral("超声报告类型标签"), QStringLiteral("报告类型"), 16, 22);
    reportKindCombo = combo(kind, QStringLiteral("报告类型组合框"), 80, 22, 515, 24, false,
                            {QStringLiteral("彩超报告"), QStringLiteral("B超报告")});
    label(kind, QStringLiteral("透明标签8"), QStringLiteral("（可选B超报告或彩超报告）"), 610, 22);

    auto *paper = group(this, QStringLiteral("报告纸张设置分组框"), QStringLiteral("报告单纸张大小"), 500);
    label(paper, QStringLiteral("报告纸张设置标签"), QStringLiteral("报告单纸张"), 16, 22);
    paperCombo = combo(paper, QStringLiteral("报告单纸张组合框"), 80, 22, 515, 20, false,
                       {QStringLiteral("16开纸"), QStringLiteral(" A4纸")});
    label(paper, QStringLiteral("透明标签9"), QStringLiteral("（可选A4纸或16开纸）"), 610, 22);

    auto *font = group(this, QStringLiteral("输入字体大小分组框"), QStringLiteral("输入字体大小"), 571);
    label(font, QStringLiteral("字体大小标签"), QStringLiteral("字体大小"), 16, 22);
    // 14 points can be chosen from the input boxes' menu; its item lets the list show it.
    fontSizeCombo = combo(font, QStringLiteral("字体大小组合框"), 80, 22, 515, 20, false,
                          {QStringLiteral("小五 9磅"), QStringLiteral("默认 10磅"), QStringLiteral("五号 11磅"),
                           QStringLiteral("小四 12磅"), QStringLiteral("四号 14磅")});

    showTemplateButtonCheck = placed(new QCheckBox(QStringLiteral("显示个人模板按钮"), this),
                                     QStringLiteral("显示个人模板按钮选择框"), 500, 644, 120, 24);
    showLogoCheck = placed(new QCheckBox(QStringLiteral("显示医疗标志"), this), QStringLiteral("显示标志选择框"),
                           680, 644, 95, 24);
    cardModeRadio = placed(new QRadioButton(QStringLiteral("通过采集卡取图"), this),
                           QStringLiteral("采集卡取图单选框"), 52, 644, 120, 24);
    videoBoxModeRadio = placed(new QRadioButton(QStringLiteral("通过视频框取图"), this),
                               QStringLiteral("视频框取图单选框"), 220, 644, 120, 24);

    connect(cardModeRadio, &QRadioButton::clicked, this, [this] { chooseCaptureMode(CaptureMode::Card); });
    connect(videoBoxModeRadio, &QRadioButton::clicked, this, [this] { chooseCaptureMode(CaptureMode::VideoBox); });

    showSettings();
    followSettings();
}

void SettingsPage::showSettings()
{
    // Filling a list chooses nothing.
    for (const auto &[combo, items] : {std::pair{doctorCombo, m_settings.doctors()},
                                       std::pair{departmentCombo, m_settings.departments()},
                                       std::pair{doctorDepartmentCombo, m_settings.departments()}}) {
        combo->addItems(items);
        combo->setCurrentIndex(-1);
    }
    reportTitleEdit->setText(m_settings.reportTitle());
    paperCombo->setCurrentIndex(m_settings.paper() == Paper::A4 ? 1 : 0);
    reportKindCombo->setCurrentIndex(m_settings.reportKind() == ReportKind::Colour ? 0 : 1);
    showInputFontSize(m_settings.inputFontSize());
    showTemplateButtonMode();
    showLogoCheck->setChecked(m_settings.logoMode() != LogoMode::Off);
    showCaptureMode(m_settings.captureMode());
}

void SettingsPage::followSettings()
{
    connect(&m_settings, &Settings::paperChanged, paperCombo,
            [this](Paper paper) { paperCombo->setCurrentIndex(paper == Paper::A4 ? 1 : 0); });
    connect(&m_settings, &Settings::reportKindChanged, reportKindCombo,
            [this](ReportKind kind) { reportKindCombo->setCurrentIndex(kind == ReportKind::Colour ? 0 : 1); });
    connect(&m_settings, &Settings::inputFontSizeChanged, this, &SettingsPage::showInputFontSize);
    connect(&m_settings, &Settings::templateButtonModeChanged, this, &SettingsPage::showTemplateButtonMode);
    connect(&m_settings, &Settings::logoChanged, showLogoCheck,
            [this] { showLogoCheck->setChecked(m_settings.logoMode() != LogoMode::Off); });
    connect(&m_settings, &Settings::captureModeChanged, this, &SettingsPage::showCaptureMode);
    connect(&m_settings, &Settings::doctorAdded, doctorCombo, [this](const QString &name) { doctorCombo->addItem(name); });
    connect(&m_settings, &Settings::doctorRemoved, doctorCombo, &QComboBox::removeItem);
    for (QComboBox *combo : {departmentCombo, doctorDepartmentCombo}) {
        connect(&m_settings, &Settings::departmentAdded, combo, [combo](const QString &name) { combo->addItem(name); });
        connect(&m_settings, &Settings::departmentRemoved, combo, &QComboBox::removeItem);
    }
    // The referring doctors shown are those of the department chosen beside them.
    connect(&m_settings, &Settings::referringDoctorAdded, referringDoctorCombo,
            [this](const QString &department, const QString &name) {
                if (doctorDepartmentCombo->currentText() == department)
                    referringDoctorCombo->addItem(name);
            });
    connect(&m_settings, &Settings::referringDoctorRemoved, referringDoctorCombo,
            [this](const QString &department, int index) {
                if (doctorDepartmentCombo->currentText() == department)
                    referringDoctorCombo->removeItem(index);
            });
}

void SettingsPage::showCaptureMode(CaptureMode mode)
{
    cardModeRadio->setChecked(mode == CaptureMode::Card);
    videoBoxModeRadio->setChecked(mode == CaptureMode::VideoBox);
}

void SettingsPage::showInputFontSize(int points)
{
    const qsizetype item = Settings::inputFontSizes().indexOf(points);
    if (item >= 0)
        fontSizeCombo->setCurrentIndex(int(item));
}

void SettingsPage::showTemplateButtonMode()
{
    // Any other stored text leaves the box as it is.
    const TemplateButtonMode mode = m_settings.templateButtonMode();
    if (mode != TemplateButtonMode::Other)
        showTemplateButtonCheck->setChecked(mode == TemplateButtonMode::AlwaysShown);
}

void SettingsPage::chooseCaptureMode(CaptureMode mode)
{
    m_settings.setCaptureMode(mode);
    emit captureModeChosen();
}
