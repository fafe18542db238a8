#pragma once

#include "LoginRules.h"

#include <QWidget>

class LoginWait;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordTreePanel;
struct Workstation;

// The login page: the record database to open and the common password.
class LoginPage : public QWidget
{
    Q_OBJECT

public:
    explicit LoginPage(QWidget *surface);

    // The page works on the workstation's record database and fills its record tree.
    void connectTo(Workstation &workstation, RecordTreePanel &treePanel);
    // The password box takes the keys: the window opened, or the doctor came back to log in.
    void focusPassword();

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

signals:
    // The password was accepted with the database open: the working pages are due.
    void loggedIn();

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

    Workstation *m_workstation = nullptr;
    RecordTreePanel *m_treePanel = nullptr;
    LoginWait *m_wait = nullptr;
};
