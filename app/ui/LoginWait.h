#pragma once

#include "LoginThrottle.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QLineEdit;
class QPushButton;

// Shows the login's waiting after repeated wrong passwords: while a try must wait,
// the password box and the login button are disabled (so that no try can be made)
// and the box's hint counts the seconds down; then both come back and the box
// takes the focus.
class LoginWait : public QObject
{
    Q_OBJECT

public:
    LoginWait(QLineEdit *passwordBox, QPushButton *loginButton);

    void passwordRefused();
    void passwordAccepted();

private:
    bool waiting() const;
    void showRemaining();

    QLineEdit *m_box;
    QPushButton *m_button;
    LoginThrottle m_throttle;
    QElapsedTimer m_clock;
    QTimer m_tick;
};
