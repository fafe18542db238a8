#include "GbkText.h"
#include "ProfileFile.h"
#include "TestFolder.h"

#include <QTest>

class ProfileFileTest : public QObject
{
    Q_OBJECT

private slots:
    void missingFileReadsDefaults()
    {
        TestFolder folder;
        ProfileFile file(folder.file("set.dll"));
        QCOMPARE(file.readValue("set", "bgdbt", "默认"), QStringLiteral("默认"));
        QVERIFY(file.listKeys("sjks").isEmpty());
        QVERIFY(file.deleteKey("set", "x"));
        QVERIFY(!QFile::exists(folder.file("set.dll")));
    }

    void writesGbkWithCrLf()
    {
        TestFolder folder;
        ProfileFile file(folder.file("set.dll"));
        QVERIFY(file.writeValue("jcys", "jcysxm", "张三§"));
        QVERIFY(file.writeValue("set", "ztdx", "12"));
        QVERIFY(file.writeValue("jcys", "dlmm", ""));
        QCOMPARE(folder.read("set.dll"),
                 gbk::encode("[jcys]\r\njcysxm=张三§\r\ndlmm=\r\n[set]\r\nztdx=12\r\n"));
        QCOMPARE(file.readValue("JCYS", "JcysXM"), QStringLiteral("张三§"));
        QCOMPARE(file.readValue("jcys", "dlmm", "x"), QString());
    }

    void windowsReadingRules()
    {
        TestFolder folder;
        const QByteArray text = gbk::encode(
            "  [ set ]  \r\n"
            " bgdbt =  标题 一  \r\n"
            "no equals sign\r\n"
            ";comment=1\r\n"
            "bgdbt=second\r\n"
            "\r\n"
            "[SET]\r\n"
            "ztdx=14\r\n"
            "[sjks]\n"
            "内科=王§\n"
            "外科=\n");
        ProfileFile file(folder.write("set.dll", text));
        QCOMPARE(file.readValue("set", "bgdbt"), QStringLiteral("标题 一"));
        // The first of duplicate sections is the one that counts.
        QCOMPARE(file.readValue("set", "ztdx", "none"), QStringLiteral("none"));
        QCOMPARE(file.readValue("set", "no equals sign", "d"), QStringLiteral("d"));
        QCOMPARE(file.listKeys("set"), (QStringList{"bgdbt", "no equals sign", "bgdbt"}));
        QCOMPARE(file.listKeys("sjks"), (QStringList{"内科", "外科"}));
        QCOMPARE(file.listSections(), (QStringList{"set", "SET", "sjks"}));
    }

    void writeKeepsEverythingElse()
    {
        TestFolder folder;
        // Bytes that are not GBK must survive a write to another key untouched.
        const QByteArray odd("[set]\r\nbgdbt=\xFF\xFE\x80\r\nztdx=9\r\n\r\n[jcys]\r\njcysxm=a\xA1\xEC\r\n");
        ProfileFile file(folder.write("set.dll", odd));
        QVERIFY(file.writeValue("set", "ZTDX", "11"));
        QVERIFY(file.writeValue("set", "bgdzz", "1"));
        QCOMPARE(folder.read("set.dll"),
                 QByteArray("[set]\r\nbgdbt=\xFF\xFE\x80\r\nztdx=11\r\nbgdzz=1\r\n\r\n[jcys]\r\njcysxm=a\xA1\xEC\r\n"));
    }

    void deletesKeysAndSections()
    {
        TestFolder folder;
        ProfileFile file(folder.write("set.dll", gbk::encode("[a]\r\nx=1\r\ny=2\r\n[sjks]\r\n内科=\r\n外科=\r\n[b]\r\nz=3\r\n")));
        QVERIFY(file.deleteKey("sjks", "内科"));
        QCOMPARE(file.listKeys("sjks"), QStringList{"外科"});
        QVERIFY(file.deleteSection("SJKS"));
        QVERIFY(!file.hasSection("sjks"));
        QCOMPARE(folder.read("set.dll"), QByteArray("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"));
    }

    void listsEveryKeyBeyondAnyBuffer()
    {
        TestFolder folder;
        ProfileFile file(folder.file("set.dll"));
        QStringList departments;
        for (int i = 0; i < 60; ++i)
            departments.append(QStringLiteral("第%1临床科室").arg(i));
        for (const QString &d : departments)
            QVERIFY(file.writeValue("sjks", d, ""));
        QCOMPARE(file.listKeys("sjks"), departments);
    }

    void badFilesNeverCrash_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("binary") << QByteArray("\x00\x01[set\x00]\xFF=\x00\r\n", 14);
        QTest::newRow("truncated") << QByteArray("[set]\r\nbgdbt=\xB8");
        QTest::newRow("long line") << (QByteArray("[set]\r\nbgdbt=") + QByteArray(1 << 20, 'x'));
        QTest::newRow("no section") << QByteArray("bgdbt=1\r\n");
    }
    void badFilesNeverCrash()
    {
        QFETCH(QByteArray, bytes);
        TestFolder folder;
        ProfileFile file(folder.write("set.dll", bytes));
        file.readValue("set", "bgdbt");
        file.listKeys("set");
        QVERIFY(file.writeValue("set", "ztdx", "12"));
        QCOMPARE(file.readValue("set", "ztdx"), QStringLiteral("12"));
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "458" << 458;
        QTest::newRow("trailing text") << "12pt" << 12;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("none") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "99999999999999" << 2147483647;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(ProfileFile::leadingNumber(text), number);
    }
};

QTEST_APPLESS_MAIN(ProfileFileTest)
#include "tst_profilefile.moc"
