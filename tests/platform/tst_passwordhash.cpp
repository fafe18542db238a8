#include "GbkText.h"
#include "PasswordHash.h"

#include <QTest>

class PasswordHashTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { password::useMinimumCostForTests(); }

    void matchesOnlyThePassword_data()
    {
        // clang-format off
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << "abc123";
        QTest::newRow("chinese") << "岚析超声";
        QTest::newRow("symbols") << "!@#$%^&*()_+<>/\\§";
        // clang-format on
    }
    void matchesOnlyThePassword()
    {
        QFETCH(QString, plain);
        const QString stored = password::hash(plain).value();
        // What is stored does not give the password back.
        QVERIFY(!stored.contains(plain));
        QVERIFY(stored.startsWith("$argon2id$"));
        // A GBK settings file can hold it unchanged.
        QCOMPARE(gbk::decode(gbk::encode(stored)), stored);
        QVERIFY(password::matches(plain, stored));
        QVERIFY(!password::matches(plain + "x", stored));
        QVERIFY(!password::matches(QString(), stored));
        // Salted: the same password hashes differently each time.
        QVERIFY(password::hash(plain) != stored);
    }

    void emptyMeansNoPassword()
    {
        QCOMPARE(password::hash(QString()), std::optional<QString>(QString()));
        QVERIFY(password::matches(QString(), QString()));
        QVERIFY(!password::matches("a", QString()));
    }

    void aDamagedStoredTextMatchesNothing()
    {
        QVERIFY(!password::matches("", "garbage"));
        QVERIFY(!password::matches("garbage", "garbage"));
        QVERIFY(!password::matches("x", QString(300, QChar('a'))));
    }
};

QTEST_APPLESS_MAIN(PasswordHashTest)
#include "tst_passwordhash.moc"
