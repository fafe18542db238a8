#include "ProgramCopy.h"

#include <QProcess>
#include <QTest>
#include <QWidget>

// The real program, copied into a folder of its own, started twice on a real X
// server: the second start ends at once and the running copy's window comes to the
// front with the focus, where the doctor who double-clicked the launcher looks.
// The window shows the program's own icon.
class RaiseRunningCopyTest : public QObject
{
    Q_OBJECT

private:
    static QString xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start("xdotool", arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    static QString focusedWindow() { return xdotool({"getwindowfocus", "-f"}); }

private slots:
    void secondStartRaisesTheFirst()
    {
        ProgramCopy copy(QStringLiteral("xcb"));
        QVERIFY(copy.copied);

        QProcess first;
        first.setProcessEnvironment(copy.environment);
        first.start(copy.program);
        QVERIFY(first.waitForStarted());
        QString programWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!(programWindow = xdotool({"search", "--name", "岚析超声工作站 V3.6"})).isEmpty(), 20000);
        QVERIFY2(!programWindow.contains(u'\n'), qPrintable(programWindow));
        // The window carries the program's own icon, for the task bar.
        QProcess xprop;
        xprop.start("xprop", {"-id", programWindow, "_NET_WM_ICON"});
        QVERIFY(xprop.waitForFinished(10000));
        QVERIFY2(xprop.readAllStandardOutput().contains("Icon (32 x 32)"), "no window icon");

        // Another window takes the focus.
        QWidget other;
        other.setWindowTitle("other");
        other.setGeometry(0, 0, 1200, 900);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), QString::number(other.winId()), 10000);

        QProcess second;
        second.setProcessEnvironment(copy.environment);
        second.start(copy.program);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), programWindow, 10000);

        first.terminate();
        QVERIFY(first.waitForFinished(20000));
    }
};

QTEST_MAIN(RaiseRunningCopyTest)
#include "xtst_raiserunningcopy.moc"
