#pragma once

#include "LoginControls.h"
#include "MainWindow.h"
#include "RealInput.h"
#include "Workstation.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// The doctor's start of the day on a real X server: the window at the top left
// of the screen, the password typed into its box, "登录" clicked, all with the
// mouse and the keyboard.
inline void logInByHand(MainWindow &window, const QString &password)
{
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const LoginControls login(window.loginPage());
    QVERIFY(realinput::click(login.passwordEdit));
    QTRY_VERIFY(login.passwordEdit->hasFocus());
    QVERIFY(realinput::type(password));
    QTRY_COMPARE(login.passwordEdit->text(), password);
    QVERIFY(realinput::click(login.loginButton));
    QTRY_VERIFY(window.workstation().loggedIn);
}

// A click on the page's tab.
inline void openPageByHand(MainWindow &window, MainWindow::Page page)
{
    QTabBar *bar = window.tabs()->tabBar();
    QVERIFY(realinput::clickAt(bar->mapToGlobal(bar->tabRect(page).center())));
    QTRY_COMPARE(window.tabs()->currentIndex(), int(page));
}
