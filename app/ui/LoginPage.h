#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login page: the record database to open and the common password.
class LoginPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoginPage(QWidget *surface);

    QLabel *databaseLabel;
    QLineEdit *databaseEdit;
    QPushButton *newDatabaseButton;
    QPushButton *browseDatabaseButton;
    QLabel *passwordLabel;
    QLineEdit *passwordEdit;
    QPushButton *loginButton;
    QLabel *firstUseHint;
    QLabel *upgradeLabel;
    QLabel *upgradePicture;

    static QString noPasswordHint() { return QStringLiteral("未设密码可直接登录"); }
    static QString noDatabaseText() { return QStringLiteral("数据库未指定"); }
};
