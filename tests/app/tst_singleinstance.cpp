#include "ProgramCopy.h"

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
        ProgramCopy copy(QStringLiteral("offscreen"));
        QVERIFY(copy.copied);
        // What a copy that crashed leaves behind stops nothing.
        copy.folder.write("run/lanxi-workstation.socket", "");

        QProcess first;
        first.setProcessEnvironment(copy.environment);
        first.start(copy.program);
        QVERIFY(first.waitForStarted());
        // The template file is written after the lock is taken.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy.folder.file("program/工作站附属文件/个人模板.txt")), 20000);
        struct stat lockFile;
        QCOMPARE(::stat(QFile::encodeName(copy.folder.file("run/lanxi-workstation.lock")).constData(), &lockFile), 0);
        QCOMPARE(lockFile.st_mode & 07777, mode_t(0600));
        struct stat socketFile;
        QCOMPARE(::stat(QFile::encodeName(copy.folder.file("run/lanxi-workstation.socket")).constData(), &socketFile), 0);
        QVERIFY(S_ISSOCK(socketFile.st_mode));

        QProcess second;
        second.setProcessEnvironment(copy.environment);
        second.start(copy.program);
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished(20000));

        // Once the first copy has ended, a new one starts normally.
        QProcess third;
        third.setProcessEnvironment(copy.environment);
        third.start(copy.program);
        QVERIFY(third.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        third.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
