#include "FileMode.h"
#include "SupportLog.h"
#include "TestFolder.h"

#include <QTest>

#include <thread>
#include <vector>

namespace {

// The log of one test, begun in a folder of its own and ended with the test.
struct StartedLog
{
    StartedLog()
    {
        useCommonUmask();
        supportlog::start(path, QStringLiteral("3.6"));
    }
    ~StartedLog() { supportlog::stop(); }

    QList<QByteArray> lines(const QString &file) const
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> all = in.readAll().split('\n');
        all.removeLast();
        return all;
    }
    QList<QByteArray> lines() const { return lines(path); }

    TestFolder folder;
    QString path = folder.file("工作站日志.txt");
};

} // namespace

class SupportLogTest : public QObject
{
    Q_OBJECT

private slots:
    void entriesAreOneLineEachWithTheVersion()
    {
        StartedLog log;
        supportlog::note("database open", "NotRecordStore: /home/doc/超声库.edb");
        supportlog::note("video source", "v4l2src0: Could not read\nfrom resource.\r\n(details)");
        const QList<QByteArray> lines = log.lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(" 3.6 database open: NotRecordStore: /home/doc/超声库.edb"), lines[0]);
        QVERIFY2(lines[1].endsWith(" 3.6 video source: v4l2src0: Could not read from resource.  (details)"), lines[1]);
        // The time comes first: 2024-03-05T09:07:30.
        QVERIFY(QDateTime::fromString(QString::fromUtf8(lines[0].left(19)), Qt::ISODate).isValid());
        QCOMPARE(fileMode(log.path), 0600);
    }

    void nothingIsWrittenBeforeTheStartOrAfterTheStop()
    {
        TestFolder folder;
        supportlog::note("video source", "before any start");
        {
            StartedLog log;
            supportlog::stop();
            supportlog::note("video source", "after the stop");
            QVERIFY(!QFile::exists(log.path));
        }
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void aFullFileBecomesTheOlderOne()
    {
        StartedLog log;
        const QString reason(200, u'x');
        const int entries = int(3 * supportlog::kMaxBytes / reason.size());
        for (int i = 0; i < entries; ++i)
            supportlog::note("print job", reason + QString::number(i));
        const QString older = log.folder.file("工作站日志.1.txt");
        QCOMPARE(supportlog::olderFile(log.path), older);
        QVERIFY(QFileInfo(log.path).size() <= supportlog::kMaxBytes);
        QVERIFY(QFileInfo(older).size() <= supportlog::kMaxBytes);
        QVERIFY(QFileInfo(older).size() > supportlog::kMaxBytes / 2);
        QVERIFY(log.lines().last().endsWith(QString::number(entries - 1).toUtf8()));
        QCOMPARE(fileMode(older), 0600);
        QCOMPARE(QDir(log.folder.path()).entryList(QDir::Files).size(), 2);
    }

    void entriesFromManyThreadsStayWhole()
    {
        StartedLog log;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 100; ++i)
                    supportlog::note("export", QStringLiteral("thread %1 entry %2").arg(t).arg(i));
            });
        for (std::thread &thread : threads)
            thread.join();
        const QList<QByteArray> lines = log.lines();
        QCOMPARE(lines.size(), 400);
        for (const QByteArray &line : lines)
            QVERIFY2(line.contains(" 3.6 export: thread "), line);
    }
};

QTEST_GUILESS_MAIN(SupportLogTest)
#include "tst_supportlog.moc"
