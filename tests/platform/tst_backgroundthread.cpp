// A thread that yields to the window runs at a lower priority; the thread that
// called it from elsewhere, the window's, keeps its own.
#include "BackgroundThread.h"

#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

int niceOf(pid_t thread)
{
    errno = 0;
    return getpriority(PRIO_PROCESS, id_t(thread));
}

} // namespace

class BackgroundThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCallingThreadGivesWay()
    {
        const int windowBefore = niceOf(gettid());
        int worker = windowBefore;
        std::thread([&] {
            backgroundthread::yieldToWindow();
            worker = niceOf(gettid());
        }).join();
        QCOMPARE(worker, std::min(windowBefore + 10, 19));
        QCOMPARE(niceOf(gettid()), windowBefore);
    }
};

QTEST_GUILESS_MAIN(BackgroundThreadTest)
#include "tst_backgroundthread.moc"
