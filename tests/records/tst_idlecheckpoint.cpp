#include "IdleCheckpoint.h"
#include "Sqlite.h"
#include "TestFolder.h"

#include <QTest>

#include <sqlite3.h>

// A real SQLite file in WAL mode. What sits in the journal and what in the file
// itself is told by the file's bytes: in WAL mode nothing but a checkpoint
// writes them.
class IdleCheckpointTest : public QObject
{
    Q_OBJECT

    static constexpr int kPageSize = 4096;

    TestFolder m_folder;
    QString m_path;
    sql::Connection m_db;

    QByteArray fileBytes() const { return m_folder.read(QStringLiteral("t.db")); }

    // Pictures of a few pages each, so that a commit writes that many frames.
    bool add(int pictures)
    {
        return m_db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                        "INSERT INTO pictures(data) SELECT zeroblob(%1) FROM n")
                             .arg(3 * kPageSize)
                             .arg(pictures));
    }

private slots:
    void init()
    {
        m_path = m_folder.file(QStringLiteral("t.db"));
        QFile::remove(m_path);
        QVERIFY(m_db.open(m_path, true));
        QVERIFY(m_db.exec(QStringLiteral("PRAGMA page_size=%1; PRAGMA journal_mode=WAL; "
                                         "CREATE TABLE pictures(id INTEGER PRIMARY KEY, data BLOB); "
                                         "PRAGMA wal_checkpoint")
                              .arg(kPageSize)));
    }

    void cleanup() { m_db.close(); }

    void commitsReachTheFileAfterAQuietMoment()
    {
        IdleCheckpoint checkpoint;
        checkpoint.watch(m_db.handle());
        const QByteArray before = fileBytes();
        QVERIFY(add(2));
        QCOMPARE(fileBytes(), before);
        QVERIFY(checkpoint.isPending());
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes() != before, 3 * IdleCheckpoint::kQuietMs);
        QVERIFY(!checkpoint.isPending());
    }

    void aLongJournalIsCopiedInTheCommit()
    {
        IdleCheckpoint checkpoint(20);
        checkpoint.watch(m_db.handle());
        const QByteArray before = fileBytes();
        QVERIFY(add(2));
        QCOMPARE(fileBytes(), before);
        QVERIFY(add(10));
        QVERIFY(fileBytes() != before);
    }

    void aCopyThatMustWaitIsTriedAgain()
    {
        IdleCheckpoint checkpoint;
        checkpoint.watch(m_db.handle());
        QVERIFY(add(2));
        const QByteArray before = fileBytes();
        {
            // The quiet moment comes while a transaction of the same connection is
            // open, as a workbook export reading on its thread holds one.
            QVERIFY(m_db.exec(QStringLiteral("BEGIN")));
            sql::Statement reading(m_db, QStringLiteral("SELECT count(*) FROM pictures"));
            QVERIFY(reading.next());
            QTest::qWait(IdleCheckpoint::kQuietMs + 300);
            QVERIFY(checkpoint.isPending());
            QVERIFY(m_db.exec(QStringLiteral("COMMIT")));
        }
        QCOMPARE(fileBytes(), before);
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes() != before, 3 * IdleCheckpoint::kQuietMs);
    }

    void nothingIsLostWhenTheConnectionClosesFirst()
    {
        {
            IdleCheckpoint checkpoint;
            checkpoint.watch(m_db.handle());
            QVERIFY(add(2));
            checkpoint.watch(nullptr);
            QVERIFY(!checkpoint.isPending());
            m_db.close();
            QTest::qWait(IdleCheckpoint::kQuietMs + 200);
        }
        QVERIFY(!QFile::exists(m_path + QStringLiteral("-wal")));
        QVERIFY(m_db.open(m_path, false));
        sql::Statement count(m_db, QStringLiteral("SELECT count(*) FROM pictures"));
        QVERIFY(count.next());
        QCOMPARE(count.integer(0), 2);
    }
};

QTEST_GUILESS_MAIN(IdleCheckpointTest)
#include "tst_idlecheckpoint.moc"
