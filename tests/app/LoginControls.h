#pragma once

#include "FindControl.h"
#include "LoginPage.h"
#include "PasswordSetupWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The login page's controls, found by their names as a doctor's eye finds them
// by their captions; the page keeps its widgets to itself.
struct LoginControls
{
    // The warning picture stands on the surface that holds the page, so the
    // search starts there.
    explicit LoginControls(const QWidget *page)
        : LoginControls(page, page->parentWidget())
    {}

    QLabel *databaseLabel;
    QLineEdit *databaseEdit;
    QPushButton *newDatabaseButton;
    QPushButton *browseDatabaseButton;
    QLineEdit *passwordEdit;
    QPushButton *loginButton;
    QLabel *firstUseHint;
    QLabel *upgradeLabel;
    QLabel *upgradePicture;

private:
    LoginControls(const QWidget *page, const QWidget *surface)
        : databaseLabel(findControl<QLabel>(page, QStringLiteral("数据库标签")))
        , databaseEdit(findControl<QLineEdit>(page, QStringLiteral("数据库编辑框")))
        , newDatabaseButton(findControl<QPushButton>(page, QStringLiteral("新建数据库按钮")))
        , browseDatabaseButton(findControl<QPushButton>(page, QStringLiteral("浏览数据库按钮")))
        , passwordEdit(findControl<QLineEdit>(page, QStringLiteral("登陆码编辑框")))
        , loginButton(findControl<QPushButton>(page, QStringLiteral("确定登录按钮")))
        , firstUseHint(findControl<QLabel>(page, QStringLiteral("首次使用提示标签")))
        , upgradeLabel(findControl<QLabel>(page, QStringLiteral("升级数据库标签")))
        , upgradePicture(findControl<QLabel>(surface, QStringLiteral("升级提醒图片框")))
    {}
};

// The password setup window's controls, found by their names.
struct SetupControls
{
    explicit SetupControls(const PasswordSetupWindow &window)
        : window(window)
        , noPasswordChoice(findControl<QRadioButton>(&window, QStringLiteral("单选框1")))
        , setPasswordChoice(findControl<QRadioButton>(&window, QStringLiteral("单选框2")))
        , newPasswordEdit(findControl<QLineEdit>(&window, QStringLiteral("新密码编辑框")))
        , confirmPasswordEdit(findControl<QLineEdit>(&window, QStringLiteral("新密码确认编辑框")))
        , confirmButton(findControl<QPushButton>(&window, QStringLiteral("确认登录密码按钮")))
    {}

    QWidget *focusWidget() const { return window.focusWidget(); }

    const PasswordSetupWindow &window;
    QRadioButton *noPasswordChoice;
    QRadioButton *setPasswordChoice;
    QLineEdit *newPasswordEdit;
    QLineEdit *confirmPasswordEdit;
    QPushButton *confirmButton;
};
