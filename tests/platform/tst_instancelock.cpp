#include "ChildProcess.h"
#include "InstanceLock.h"
#include "TestFolder.h"

#include <QTest>

#include <pwd.h>
#include <sys/stat.h>

namespace {

const QString kLockName = QStringLiteral("lanxi-workstation.lock");

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// Sets an environment variable for as long as the object lives.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class InstanceLockTest : public QObject
{
    Q_OBJECT

private slots:
    void lockFileIsPrivateAndNeverTruncated()
    {
        TestFolder folder;
        const mode_t oldMask = ::umask(0);
        {
            InstanceLock fresh(folder.path());
            QCOMPARE(fresh.tryLock(), InstanceLock::Outcome::Acquired);
            QCOMPARE(fresh.path(), folder.file(kLockName));
            QCOMPARE(modeOf(fresh.path()) & 07777, mode_t(0600));
        }
        ::umask(oldMask);

        // A file of ours with content and a wider mode keeps its content.
        folder.write(kLockName, "left by a crash");
        QFile::setPermissions(folder.file(kLockName), QFileDevice::Permissions(0x6644));
        InstanceLock lock(folder.path());
        QCOMPARE(lock.tryLock(), InstanceLock::Outcome::Acquired);
        QCOMPARE(folder.read(kLockName), QByteArray("left by a crash"));
        QCOMPARE(modeOf(folder.file(kLockName)) & 07777, mode_t(0600));
    }

    void plantedLinkTouchesNothing()
    {
        TestFolder folder;
        const QByteArray settings = "[set]\r\nztdx=12\r\n";
        const QString target = folder.write("set.dll", settings);
        QFile::setPermissions(target, QFileDevice::Permissions(0x6644));
        QVERIFY(QFile::link(target, folder.file(kLockName)));

        InstanceLock lock(folder.path());
        QCOMPARE(lock.tryLock(), InstanceLock::Outcome::Acquired);
        QCOMPARE(folder.read("set.dll"), settings);
        QCOMPARE(modeOf(target) & 07777, mode_t(0644));
        QVERIFY(S_ISREG(modeOf(folder.file(kLockName))));
    }

    void secondCopyOfTheSameUserIsHeldOff()
    {
        TestFolder folder;
        const auto lockInChild = [&folder] {
            ChildProcess child([&folder](ChildProcess &) {
                InstanceLock lock(folder.path());
                return int(lock.tryLock());
            });
            return InstanceLock::Outcome(child.wait());
        };
        {
            InstanceLock first(folder.path());
            QCOMPARE(first.tryLock(), InstanceLock::Outcome::Acquired);
            QCOMPARE(lockInChild(), InstanceLock::Outcome::HeldByAnotherCopy);
        }
        // Once the first copy has ended, the next one runs.
        QCOMPARE(lockInChild(), InstanceLock::Outcome::Acquired);
    }

    void aLockLeftByAnotherAccountStopsNobody()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as two accounts");
        const passwd *nobody = ::getpwnam("nobody");
        QVERIFY(nobody);
        TestFolder folder;
        ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        const QString userFolder = folder.file("run-user");
        QVERIFY(QDir().mkdir(userFolder));
        QVERIFY(::chown(QFile::encodeName(userFolder).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        ::chmod(QFile::encodeName(userFolder).constData(), 0700);

        // Another account (here root) left its lock in the user's folder and holds it.
        InstanceLock foreign(userFolder);
        QCOMPARE(foreign.tryLock(), InstanceLock::Outcome::Acquired);

        ChildProcess user([&](ChildProcess &) {
            ChildProcess::becomeUnprivileged();
            InstanceLock lock(userFolder);
            return int(lock.tryLock());
        });
        QCOMPARE(InstanceLock::Outcome(user.wait()), InstanceLock::Outcome::Acquired);
    }

    void userFolderIsTheRuntimeFolderWhenItIsPrivate()
    {
        TestFolder home;
        EnvironmentValue homeValue("HOME", home.path().toUtf8());
        TestFolder runtime;
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        {
            EnvironmentValue value("XDG_RUNTIME_DIR", runtime.path().toUtf8());
            QCOMPARE(InstanceLock::userFolder(), runtime.path());
        }

        // Anywhere else the lock goes into a private folder in the home folder.
        const QString fallback = home.file(".lanxi-workstation");
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0777);
        QByteArrayList unusable{QByteArray(), "", "relative/run", runtime.path().toUtf8(), runtime.file("absent").toUtf8()};
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            const QString others = runtime.file("others");
            QDir().mkdir(others);
            QVERIFY(::chown(QFile::encodeName(others).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
            ::chmod(QFile::encodeName(others).constData(), 0700);
            unusable.append(others.toUtf8());
        }
        for (const QByteArray &runtimeValue : unusable) {
            EnvironmentValue value("XDG_RUNTIME_DIR", runtimeValue);
            QCOMPARE(InstanceLock::userFolder(), fallback);
            QCOMPARE(modeOf(fallback) & 07777, mode_t(0700));
        }
        // A home folder left open by hand is closed again.
        ::chmod(QFile::encodeName(fallback).constData(), 0755);
        EnvironmentValue value("XDG_RUNTIME_DIR", QByteArray());
        QCOMPARE(InstanceLock::userFolder(), fallback);
        QCOMPARE(modeOf(fallback) & 07777, mode_t(0700));
    }
};

QTEST_GUILESS_MAIN(InstanceLockTest)
#include "tst_instancelock.moc"
