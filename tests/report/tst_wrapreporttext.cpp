#include "GbkText.h"
#include "WrapReportText.h"

#include <QTest>

// The break rules of the report's texts, one row per rule and edge. Texts are
// written as characters and compared as GBK bytes, where the widths count.
class WrapReportTextTest : public QObject
{
    Q_OBJECT

private slots:
    void wraps_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("wrapped");
        const QString rare = QStringLiteral("𠀀"); // four bytes in GB18030

        QTest::newRow("empty") << "" << 74 << "";
        QTest::newRow("short text unchanged") << "肝脏大小正常" << 74 << "肝脏大小正常";
        QTest::newRow("exactly the width") << "一二三四" << 8 << "一二三四";
        QTest::newRow("chinese by whole characters") << "一二三四五六七八九十" << 8 << "一二三四\r\n五六七八\r\n九十";
        QTest::newRow("character straddling the limit begins the next line")
            << "a一二三四五" << 8 << "a一二三\r\n四五";
        QTest::newRow("four-byte character never split") << "一二" + rare + "三" << 6 << "一二\r\n" + rare + "三";
        QTest::newRow("english word moves whole") << "ab cdefgh" << 6 << "ab \r\ncdefgh";
        QTest::newRow("word beginning the line is cut") << "abcdefghij" << 4 << "abcd\r\nefgh\r\nij";
        QTest::newRow("word before a chinese character stays") << "中ab中文" << 4 << "中ab\r\n中文";
        QTest::newRow("chinese character ends a word") << "中cd中ef" << 6 << "中cd中\r\nef";
        QTest::newRow("word before a blank beyond the limit moves") << "abc defg hij" << 8 << "abc \r\ndefg hij";
        QTest::newRow("mm after a number of characters") << "肝脏大小约mm" << 11 << "肝脏大小约\r\nmm";
        QTest::newRow("line break kept, none added") << "一二\r\n三四五六七" << 6 << "一二\r\n三四五\r\n六七";
        QTest::newRow("line break right at the limit") << "一二三\r\n四五六七" << 7 << "一二三\r\n四五六\r\n七";
        QTest::newRow("empty lines kept") << "一\r\n\r\n二三四五六" << 6 << "一\r\n\r\n二三四\r\n五六";
        QTest::newRow("opening mark moves down") << "一二（三四" << 6 << "一二\r\n（三四";
        QTest::newRow("opening quote moves down") << "一二“三四" << 6 << "一二\r\n“三四";
        QTest::newRow("full stop takes the character before") << "一二三。四" << 6 << "一二\r\n三。四";
        QTest::newRow("comma takes a single-byte character") << "一二ab，c" << 6 << "一二a\r\nb，c";
        QTest::newRow("closing bracket takes the character before") << "一二三）四" << 6 << "一二\r\n三）四";
        QTest::newRow("a lone mark is never moved off its line") << "（（（" << 2 << "（\r\n（\r\n（";
        QTest::newRow("mark rules skip a line ended by a break") << "一（\r\n。二三四五" << 6 << "一（\r\n。二三\r\n四五";
        // clang-format on
    }
    void wraps()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, wrapped);
        QCOMPARE(gbk::decode(wrapReportText(gbk::encode(text), width)), wrapped);
    }

    // No line is longer than the width, and joining the lines gives the text back.
    void keepsEveryCharacterWithinTheWidth()
    {
        QString text;
        for (int i = 0; i < 400; ++i)
            text += QStringLiteral("肝脏大小形态正常，包膜光滑（CDFI：未见异常血流信号）。rate 75次/分 ");
        for (int width : {72, 74, 86, 97}) {
            const QStringList lines = reportLines(text, width);
            QString joined;
            for (const QString &line : lines) {
                QVERIFY2(gbk::byteLength(line) <= width, qPrintable(line));
                QVERIFY(!line.startsWith(QStringLiteral("，")) && !line.startsWith(QStringLiteral("。")));
                QVERIFY(!line.endsWith(QStringLiteral("（")));
                joined += line;
            }
            QCOMPARE(joined, text);
        }
    }

    // The boxes of the form give bare line feeds; the page breaks at each of them.
    void linesBreakAtEveryKindOfBreak()
    {
        QCOMPARE(reportLines(QStringLiteral("一\n二\r\n三\r四"), 74), (QStringList{"一", "二", "三", "四"}));
        QCOMPARE(reportLines(QString(), 74), QStringList());
    }
};

QTEST_APPLESS_MAIN(WrapReportTextTest)
#include "tst_wrapreporttext.moc"
