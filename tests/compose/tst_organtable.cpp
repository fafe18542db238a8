#include "FindingCodes.h"
#include "OrganTable.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class OrganTableTest : public QObject
{
    Q_OBJECT

private slots:
    void findingCodes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("code");
        QTest::newRow("first letter") << 1 << u"a"_s;
        QTest::newRow("last letter") << 26 << u"z"_s;
        QTest::newRow("first digit") << 27 << u"0"_s;
        QTest::newRow("last digit") << 36 << u"9"_s;
        QTest::newRow("first symbol") << 37 << u"~"_s;
        QTest::newRow("minus") << 46 << u"-"_s;
        QTest::newRow("backslash") << 53 << u"\\"_s;
        QTest::newRow("alpha") << 54 << u"α"_s;
        QTest::newRow("mu") << 63 << u"μ"_s;
        QTest::newRow("before the first") << 0 << u""_s;
        QTest::newRow("after the last") << 64 << u""_s;
    }
    void findingCodes()
    {
        QFETCH(int, index);
        QFETCH(QString, code);
        const QChar c = findingcodes::code(index);
        QCOMPARE(c.isNull() ? QString() : QString(c), code);
    }

    void codesAreDistinct()
    {
        QSet<QChar> codes;
        for (int index = 1; index <= findingcodes::kCount; ++index)
            codes.insert(findingcodes::code(index));
        QCOMPARE(codes.size(), 63);
    }

    void checklists_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::newRow("liver") << 1 << 25 << u"壶腹部癌"_s;
        QTest::newRow("gallbladder") << 2 << 15 << u"胆囊未探及"_s;
        QTest::newRow("right kidney") << 5 << 24 << u"右肾未探及"_s;
        QTest::newRow("left kidney") << 6 << 24 << u"左肾未探及"_s;
        QTest::newRow("heart") << 12 << 1 << u"心脏疾病通用模板"_s;
        QTest::newRow("uterus") << 13 << 23 << u"子宫附件显示不清"_s;
        QTest::newRow("left adnexa as right") << 15 << 15 << u"已破裂宫外孕"_s;
        QTest::newRow("ovulation") << 16 << 0 << u""_s;
        QTest::newRow("mid-late pregnancy") << 22 << 23 << u"胎死宫内"_s;
        QTest::newRow("seminal vesicles") << 24 << 14 << u"左精囊未探及"_s;
        QTest::newRow("left testis as right") << 26 << 5 << u"精索静脉曲张"_s;
        QTest::newRow("left eye as right") << 28 << 13 << u"脉络膜黑色素瘤"_s;
        QTest::newRow("carotid") << 29 << 18 << u"左锁骨下动脉盗血"_s;
        QTest::newRow("left leg as right") << 31 << 12 << u"血栓性静脉炎"_s;
        QTest::newRow("superficial mass") << 32 << 27 << u"股疝"_s;
        QTest::newRow("chest effusion") << 33 << 0 << u""_s;
        QTest::newRow("abdominal effusion") << 34 << 0 << u""_s;
    }
    void checklists()
    {
        QFETCH(int, organ);
        QFETCH(int, count);
        QFETCH(QString, last);
        const QStringList findings = organs::checklist(organ);
        QCOMPARE(findings.size(), count);
        QCOMPARE(findings.value(count - 1), last);
        QCOMPARE(organs::hasChecklist(organ), count > 0);
    }

    void midLatePregnancyKeepsItsFullWidthDash()
    {
        QCOMPARE(organs::checklist(22).at(13), u"Dandy－Walker综合征"_s);
    }

    void everyOrganHasABox()
    {
        for (int organ = 1; organ <= organs::kCount; ++organ) {
            QCOMPARE(organs::box(organ).number, organ);
            QVERIFY(organs::box(organ).objectName.endsWith(u"选择框"_s));
        }
        QCOMPARE(organs::box(35).number, 0);
        QVERIFY(organs::checklist(0).isEmpty());
    }
};

QTEST_APPLESS_MAIN(OrganTableTest)
#include "tst_organtable.moc"
