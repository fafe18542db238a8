#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Settings;
enum class CaptureMode;

// The settings page: doctors, password, departments and their doctors, report
// title, kind, paper and input font size, the template button and the logo, and
// the two capture modes. It shows the settings and follows their changes, wherever
// they are made.
class SettingsPage : public QWidget
{
    Q_OBJECT

public:
    SettingsPage(QWidget *surface, Settings &settings);

    QComboBox *doctorCombo;           // 检查医师设置组合框
    QComboBox *doctorActionCombo;     // 名单增删组合框
    QPushButton *doctorActionButton;  // 检查医师增删按钮
    QLineEdit *oldPasswordEdit;
    QLineEdit *newPasswordEdit;
    QLineEdit *confirmPasswordEdit;
    QPushButton *changePasswordButton;
    QComboBox *departmentCombo;       // 送检科室设置组合框
    QComboBox *departmentActionCombo;
    QPushButton *departmentActionButton;
    QComboBox *doctorDepartmentCombo; // 送检医师所在科组合框
    QComboBox *referringDoctorCombo;  // 送检医师设置组合框
    QComboBox *referringDoctorActionCombo;
    QPushButton *referringDoctorActionButton;
    QLineEdit *reportTitleEdit;
    QPushButton *reportTitleButton;
    QComboBox *reportKindCombo;
    QComboBox *paperCombo;
    QComboBox *fontSizeCombo;
    QCheckBox *showTemplateButtonCheck;
    QCheckBox *showLogoCheck;
    QRadioButton *cardModeRadio;      // 采集卡取图单选框
    QRadioButton *videoBoxModeRadio;  // 视频框取图单选框

signals:
    // The doctor chose a capture mode with the radio buttons.
    void captureModeChosen();

private:
    void showSettings();
    void followSettings();
    void showCaptureMode(CaptureMode mode);
    void showInputFontSize(int points);
    void showTemplateButtonMode();
    void chooseCaptureMode(CaptureMode mode);

    Settings &m_settings;
};
