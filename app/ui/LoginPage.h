#pragma once

#include "LoginRules.h"

#include <QWidget>

class LoginWait;
class QLabel;
class QLineEdit;
class QPushButton;
struct Workstation;

// The login page: the record database to open and the common password.
class LoginPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoginPage(QWidget *surface);

    // The page works on the workstation's record database.
    void connectTo(Workstation &workstation);
    // The password box takes the keys: the window opened, or the doctor came back to log in.
    void focusPassword();

signals:
    // The password was accepted with the database open: the working pages are due.
    void loggedIn();
    // The record tree stays out of sight while the doctor chooses where a new
    // database goes.
    void choosingNewDatabase(bool choosing);
    // The database is open: its tree is due.
    void recordsOpened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createDatabase();
    void chooseDatabase();
    void logIn();
    void logInAgain();
    void showSettings();
    void offerPassword();
    login::Opening openDatabase(const QString &path);
    void rememberDatabase(const QString &path);
    void showUpgradeNotice(bool shown);

    QLabel *m_databaseLabel = nullptr;
    QLineEdit *m_databaseEdit = nullptr;
    QPushButton *m_newDatabaseButton = nullptr;
    QPushButton *m_browseDatabaseButton = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QPushButton *m_loginButton = nullptr;
    QLabel *m_firstUseHint = nullptr;
    QLabel *m_upgradeLabel = nullptr;
    QLabel *m_upgradePicture = nullptr;
    Workstation *m_workstation = nullptr;
    LoginWait *m_wait = nullptr;
};
