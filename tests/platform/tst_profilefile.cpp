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

    // Each of these names would come back as another name, another section or a
    // comment, or not at all.
    void namesThatWouldCorruptTheFileAreRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("key with a line break") << "sjks" << "内科\r\nztdx=99";
        QTest::newRow("key with a bare line feed") << "sjks" << "内科\n外科";
        QTest::newRow("key that is a section") << "sjks" << "[x]";
        QTest::newRow("key with an equals sign") << "sjks" << "a=b";
        QTest::newRow("key that is a comment") << "sjks" << ";c";
        QTest::newRow("key with blanks at its ends") << "sjks" << " 内科\t";
        QTest::newRow("empty key") << "sjks" << "";
        QTest::newRow("section with a bracket") << "a]b" << "x";
        QTest::newRow("section with a line break") << "a\r\n[set" << "x";
        QTest::newRow("section with blanks at its ends") << " set " << "x";
        QTest::newRow("empty section") << "" << "x";
    }

    void namesThatWouldCorruptTheFileAreRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        TestFolder folder;
        const QByteArray before = gbk::encode("[sjks]\r\n内科=王§\r\n[set]\r\nztdx=12\r\n");
        ProfileFile file(folder.write("set.dll", before));
        QVERIFY(!file.writeValue(section, key, "1"));
        QCOMPARE(folder.read("set.dll"), before);
        QVERIFY(!(ProfileFile::isValidSectionName(section) && ProfileFile::isValidKeyName(key)));

        ProfileFile absent(folder.file("new.dll"));
        QVERIFY(!absent.writeValue(section, key, "1"));
        QVERIFY(!QFile::exists(folder.file("new.dll")));
    }

    void unusualNamesReadBackAsThemselves_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("blank inside") << "个人 模板" << "胆囊 结石";
        QTest::newRow("brackets inside a key") << "sjks" << "a[1]";
        QTest::newRow("closing bracket ending a key") << "sjks" << "a]";
        QTest::newRow("semicolon inside") << "a;b" << "c;d";
        QTest::newRow("opening bracket in a section") << "a[b" << "x";
        QTest::newRow("equals sign in a section") << "a=b" << "x";
        QTest::newRow("list separator") << "§" << "§";
    }

    void unusualNamesReadBackAsThemselves()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QVERIFY(ProfileFile::isValidSectionName(section));
        QVERIFY(ProfileFile::isValidKeyName(key));
        TestFolder folder;
        ProfileFile file(folder.file("set.dll"));
        QVERIFY(file.writeValue(section, key, "值"));
        QVERIFY(file.writeValue("set", "ztdx", "12"));
        QCOMPARE(file.readValue(section, key), QStringLiteral("值"));
        QCOMPARE(file.listKeys(section), QStringList{key});
        QCOMPARE(file.listSections(), (QStringList{section, "set"}));
    }

    void lineBreakInAValueBecomesABlank()
    {
        TestFolder folder;
        ProfileFile file(folder.file("set.dll"));
        QVERIFY(file.writeValue("set", "bgdbt", "第一行\r\n[x]\nztdx=1"));
        QCOMPARE(file.readValue("set", "bgdbt"), QStringLiteral("第一行  [x] ztdx=1"));
        QCOMPARE(file.listKeys("set"), QStringList{"bgdbt"});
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
