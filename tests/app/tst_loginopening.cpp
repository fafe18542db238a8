#include "Dialogs.h"
#include "LargeArchive.h"
#include "MainWindow.h"
#include "StartedWorkstation.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

// Logging in with a large archive: the window keeps painting and answering while
// the archive is read, the login page takes no second click meanwhile, and the
// record tree stays empty until the whole tree is there.
class LoginOpeningTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { dialogs::setScripted(true); }

    void windowStaysLiveWhileALargeArchiveOpens()
    {
        TestFolder archive;
        // The settings file is GBK: a plain name spares converting the path.
        const QString path = archive.file("large.edb");
        QVERIFY(fixture::writeLargeArchive(path, 200000));
        StartedWorkstation s("[sjk]\r\nsjkdz=" + path.toUtf8() + "\r\n");
        s.window->show();
        auto *login = s.find<QPushButton>(QStringLiteral("确定登录按钮"));
        auto *tree = s.find<QTreeView>(QStringLiteral("树型框1"));

        int ticks = 0;
        bool loginEnabled = false;
        bool waitCursor = true;
        bool treeShown = false;
        QTimer during;
        connect(&during, &QTimer::timeout, [&] {
            ++ticks;
            loginEnabled = loginEnabled || login->isEnabled();
            const QCursor *cursor = QGuiApplication::overrideCursor();
            waitCursor = waitCursor && cursor && cursor->shape() == Qt::WaitCursor;
            treeShown = treeShown || tree->model()->rowCount() > 0;
            // A click meanwhile reaches nothing.
            QTest::mouseClick(login, Qt::LeftButton);
        });
        during.start(1);
        QTest::mouseClick(login, Qt::LeftButton);
        during.stop();

        QVERIFY(ticks > 0);
        QVERIFY(!loginEnabled);
        QVERIFY(waitCursor);
        QVERIFY(!treeShown);
        QVERIFY(dialogs::takeMessages().isEmpty());
        QVERIFY(s.workstation->loggedIn);
        QVERIFY(login->isEnabled());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(s.window->tabs()->currentIndex(), int(MainWindow::DiagnosisTab));
        QCOMPARE(tree->model()->rowCount(), 1);
    }
};

QTEST_MAIN(LoginOpeningTest)
#include "tst_loginopening.moc"
