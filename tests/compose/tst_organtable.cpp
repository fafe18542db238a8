/*
 * Checks two lookup tables: findingcodes::code, which maps a 1-based finding index to a single
 * character, and organs, which maps an organ number to its finding checklist and its checkbox. The
 * data rows pin the edges of each range, and a lookup outside the range must come back empty.
 */
#include "FindingCodes.h"
#include "OrganTable.h"

#include <QTest>

class OrganTableTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin the edges of each band of codes: letters at 1–26, digits at 27–36, symbols at
    // 37–53 and Greek letters at 54–63. Index 0 and index 64 fall outside and expect no code.
    void findingCodes_data()
    {
        // clang-format off
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("first letter") << 1 << QStringLiteral("a");
        QTest::newRow("last letter") << 26 << QStringLiteral("z");
        QTest::newRow("first digit") << 27 << QStringLiteral("0");
        QTest::newRow("last digit") << 36 << QStringLiteral("9");
        QTest::newRow("first symbol") << 37 << QStringLiteral("~");
        QTest::newRow("minus") << 46 << QStringLiteral("-");
        QTest::newRow("backslash") << 53 << QStringLiteral("\\");
        QTest::newRow("alpha") << 54 << QStringLiteral("α");
        QTest::newRow("mu") << 63 << QStringLiteral("μ");
        QTest::newRow("before the first") << 0 << QStringLiteral("");
        QTest::newRow("after the last") << 64 << QStringLiteral("");
        // clang-format on
    }
    void findingCodes()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        const QChar c = findingcodes::code(index);
        // A null QChar means the index has no code. Turning it into a null QString lets the
        // out-of-range rows compare equal to their empty expected string.
        QCOMPARE(c.isNull() ? QString() : QString(c), code);
    }

    void codesAreDistinct()
    {
        QSet<QChar> codes;
        for (int index = 1; index <= findingcodes::kCount; ++index)
            codes.insert(findingcodes::code(index));
        // Sixty-three distinct characters over indexes 1..kCount means no two indexes share a
        // code, so the code alone can identify a finding.
        QCOMPARE(codes.size(), 63);
    }

    // Each row gives the organ number, the length of its checklist and its last finding. Rows with
    // a count of 0 are organs that have no checklist.
    void checklists_data()
    {
        // clang-format off
        QTest::addColumn<int>("organ");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::newRow("liver") << 1 << 25 << QStringLiteral("壶腹部癌");
        QTest::newRow("gallbladder") << 2 << 15 << QStringLiteral("胆囊未探及");
        QTest::newRow("right kidney") << 5 << 24 << QStringLiteral("右肾未探及");
        QTest::newRow("left kidney") << 6 << 24 << QStringLiteral("左肾未探及");
        QTest::newRow("heart") << 12 << 1 << QStringLiteral("心脏疾病通用模板");
        QTest::newRow("uterus") << 13 << 23 << QStringLiteral("子宫附件显示不清");
        QTest::newRow("left adnexa as right") << 15 << 15 << QStringLiteral("已破裂宫外孕");
        QTest::newRow("ovulation") << 16 << 0 << QStringLiteral("");
        QTest::newRow("mid-late pregnancy") << 22 << 23 << QStringLiteral("胎死宫内");
        QTest::newRow("seminal vesicles") << 24 << 14 << QStringLiteral("左精囊未探及");
        QTest::newRow("left testis as right") << 26 << 5 << QStringLiteral("精索静脉曲张");
        QTest::newRow("left eye as right") << 28 << 13 << QStringLiteral("脉络膜黑色素瘤");
        QTest::newRow("carotid") << 29 << 18 << QStringLiteral("左锁骨下动脉盗血");
        QTest::newRow("left leg as right") << 31 << 12 << QStringLiteral("血栓性静脉炎");
        QTest::newRow("superficial mass") << 32 << 27 << QStringLiteral("股疝");
        QTest::newRow("chest effusion") << 33 << 0 << QStringLiteral("");
        QTest::newRow("abdominal effusion") << 34 << 0 << QStringLiteral("");
        // clang-format on
    }
    void checklists()
    {
        QFETCH(int, organ);
        QFETCH(int, count);
        QFETCH(QString, last);
        const QStringList findings = organs::checklist(organ);
        QCOMPARE(findings.size(), count);
        // When count is 0 this asks for value(-1). That returns a default empty QString, which
        // matches the "" in the row without an out-of-range access.
        QCOMPARE(findings.value(count - 1), last);
        QCOMPARE(organs::hasChecklist(organ), count > 0);
    }

    // Index 13 is the fourteenth finding of organ 22. Its dash must stay the full-width character,
    // not an ASCII hyphen.
    void midLatePregnancyKeepsItsFullWidthDash() { QCOMPARE(organs::checklist(22).at(13), QStringLiteral("Dandy－Walker综合征")); }

    void everyOrganHasABox()
    {
        // Each organ's box must report its own number, and its object name must follow the "选择框"
        // suffix that the panel tests look controls up by.
        for (int organ = 1; organ <= organs::kCount; ++organ) {
            QCOMPARE(organs::box(organ).number, organ);
            QVERIFY(organs::box(organ).objectName.endsWith(QStringLiteral("选择框")));
        }
        // Past the last organ, box gives number 0. Organ 0 has an empty checklist.
        QCOMPARE(organs::box(35).number, 0);
        QVERIFY(organs::checklist(0).isEmpty());
    }
};

// No widgets are created here, so the test runs without an application object.
QTEST_APPLESS_MAIN(OrganTableTest)
#include "tst_organtable.moc"
