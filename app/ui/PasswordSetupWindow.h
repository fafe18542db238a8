#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Workstation;

// "是否设置软件登录密码": offered after a database was created while no password
// is set. A password set here is stored as its hash and put into the login box,
// so that one click on "登录" logs in.
class PasswordSetupWindow : public QDialog
{
    Q_OBJECT

public:
    PasswordSetupWindow(Workstation &workstation, QLineEdit *loginPasswordBox, QWidget *parent = nullptr);

    QRadioButton *noPasswordChoice;  // 单选框1
    QRadioButton *setPasswordChoice; // 单选框2
    QLineEdit *newPasswordEdit;
    QLineEdit *confirmPasswordEdit;
    QPushButton *confirmButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    Workstation &m_workstation;
    QLineEdit *m_loginPasswordBox;
};
