#include "LoginWait.h"

#include <QLineEdit>
#include <QPushButton>

LoginWait::LoginWait(QLineEdit *passwordBox, QPushButton *loginButton)
    : QObject(passwordBox)
    , m_box(passwordBox)
    , m_button(loginButton)
{
    m_clock.start();
    m_tick.setInterval(200);
    connect(&m_tick, &QTimer::timeout, this, &LoginWait::showRemaining);
}

void LoginWait::passwordRefused()
{
    m_throttle.failed(m_clock.elapsed());
    if (!waiting())
        return;
    m_box->clear();
    m_box->setEnabled(false);
    m_button->setEnabled(false);
    showRemaining();
    m_tick.start();
}

void LoginWait::passwordAccepted()
{
    m_throttle.succeeded();
}

bool LoginWait::waiting() const
{
    return m_throttle.remaining(m_clock.elapsed()) > 0;
}

void LoginWait::showRemaining()
{
    const qint64 remaining = m_throttle.remaining(m_clock.elapsed());
    if (remaining > 0) {
        m_box->setPlaceholderText(QStringLiteral("请%1秒后再输入密码").arg((remaining + 999) / 1000));
        return;
    }
    m_tick.stop();
    m_box->setPlaceholderText(QString());
    m_box->setEnabled(true);
    m_button->setEnabled(true);
    m_box->setFocus();
}
