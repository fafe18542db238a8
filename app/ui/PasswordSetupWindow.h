#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Settings;

// "是否设置软件登录密码": offered after a database was created while no password
// is set. A password set here is stored in the settings as its hash.
class PasswordSetupWindow : public QDialog
{
    Q_OBJECT

public:
    explicit PasswordSetupWindow(Settings &settings, QWidget *parent = nullptr);

    // The password set here, once it is stored; nothing when none was set.
    const std::optional<QString> &chosenPassword() const { return m_chosen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    Settings &m_settings;
    std::optional<QString> m_chosen;
    QRadioButton *m_noPasswordChoice;  // 单选框1
    QRadioButton *m_setPasswordChoice; // 单选框2
    QLineEdit *m_newPasswordEdit;
    QLineEdit *m_confirmPasswordEdit;
    QPushButton *m_confirmButton;
};
