#include "PasswordSetupWindow.h"

#include "Dialogs.h"
#include "Geometry.h"
#include "LoginRules.h"
#include "shared/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

PasswordSetupWindow::PasswordSetupWindow(Settings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("PasswordSetupWindow"));
    setWindowTitle(QStringLiteral("是否设置软件登录密码"));
    setModal(true);
    move(50, 50);
    setFixedSize(240, 132);

    noPasswordChoice = placed(new QRadioButton(QStringLiteral("不设登录密码"), this), QStringLiteral("单选框1"), 16, 12, 92, 24);
    setPasswordChoice = placed(new QRadioButton(QStringLiteral("我要设置密码"), this), QStringLiteral("单选框2"), 124, 12, 92, 24);
    placed(new QLabel(QStringLiteral("输入密码："), this), QStringLiteral("标签1"), 16, 40, 56, 20);
    newPasswordEdit = placed(new QLineEdit(this), QStringLiteral("新密码编辑框"), 76, 40, 140, 20);
    placed(new QLabel(QStringLiteral("再次确认："), this), QStringLiteral("标签2"), 16, 68, 56, 20);
    confirmPasswordEdit = placed(new QLineEdit(this), QStringLiteral("新密码确认编辑框"), 76, 68, 140, 20);
    confirmButton = placed(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("确认登录密码按钮"), 83, 96, 68, 28);

    noPasswordChoice->setChecked(true);
    for (QLineEdit *box : {newPasswordEdit, confirmPasswordEdit}) {
        box->setEchoMode(QLineEdit::Password);
        box->installEventFilter(this);
    }
    confirmButton->setAutoDefault(false);
    connect(setPasswordChoice, &QRadioButton::clicked, newPasswordEdit, [this] { newPasswordEdit->setFocus(); });
    connect(confirmButton, &QPushButton::clicked, this, &PasswordSetupWindow::confirm);
}

bool PasswordSetupWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Clicking into a password box means the user wants a password.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        setPasswordChoice->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void PasswordSetupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    confirmButton->setFocus();
}

void PasswordSetupWindow::confirm()
{
    if (noPasswordChoice->isChecked()) {
        accept();
        return;
    }
    const QString chosen = login::preparedPassword(newPasswordEdit->text());
    if (chosen != login::preparedPassword(confirmPasswordEdit->text())) {
        newPasswordEdit->clear();
        confirmPasswordEdit->clear();
        newPasswordEdit->setFocus();
        return;
    }
    if (!m_settings.setPassword(chosen)) {
        // Storing nothing keeps the doctor from believing in a password that is not there.
        dialogs::message(this, QStringLiteral("提示"), QStringLiteral("密码设置失败，请再点击确定重试。"),
                         dialogs::Icon::Information);
        return;
    }
    m_chosen = chosen;
    accept();
}
