#include "TestFolder.h"

#include <QProcess>
#include <QTest>

#include <sys/stat.h>

// The real program, copied into a folder of its own, started twice.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondCopyEndsSilently()
    {
        TestFolder folder;
        const QString program = folder.file("program/lanxi-workstation");
        QDir().mkpath(folder.file("program"));
        QVERIFY(QFile::copy(LANXI_BIN_DIR "/lanxi-workstation", program));
        // The user's runtime folder, of the test's own.
        const QString runtime = folder.file("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // What a copy that crashed leaves behind stops nothing.
        folder.write("run/lanxi-workstation.socket", "");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("HOME", folder.file("home"));
        env.insert("XDG_CONFIG_HOME", folder.file("home/.config"));
        env.insert("XDG_DATA_HOME", folder.file("home/.local/share"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program);
        QVERIFY(first.waitForStarted());
        // The template file is written after the lock is taken.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.file("program/工作站附属文件/个人模板.txt")), 20000);
        struct stat lockFile;
        QCOMPARE(::stat(QFile::encodeName(folder.file("run/lanxi-workstation.lock")).constData(), &lockFile), 0);
        QCOMPARE(lockFile.st_mode & 07777, mode_t(0600));
        struct stat socketFile;
        QCOMPARE(::stat(QFile::encodeName(folder.file("run/lanxi-workstation.socket")).constData(), &socketFile), 0);
        QVERIFY(S_ISSOCK(socketFile.st_mode));

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(program);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(20000));

        // Once the first copy has ended, a new one starts normally.
        QProcess third;
        third.setProcessEnvironment(env);
        third.start(program);
        QVERIFY(third.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
