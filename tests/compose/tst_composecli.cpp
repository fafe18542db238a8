/*
 * Runs the built lanxi-compose tool as a separate process and checks what it prints. Each argument
 * names an organ by number, optionally followed by '=' and lower-case finding codes, and --bmode
 * switches mode. The tool answers with one JSON object holding a conclusion and a description.
 * Refused input must exit with 2, print nothing on standard output and report on standard error.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// Collects what one run leaves behind; exitCode starts at -1 until compose fills it in.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Blocks until the tool exits, with no time limit, then reads both streams whole, so a tool that
// never ends hangs the test.
Run compose(const QStringList &arguments)
{
    QProcess process;
    // LANXI_BIN_DIR is pasted as a string literal before the tool's name, so the path is fixed
    // when the test is compiled.
    process.start(QStringLiteral(LANXI_BIN_DIR "/lanxi-compose"), arguments);
    process.waitForFinished(-1);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class ComposeCliTest : public QObject
{
    Q_OBJECT

private slots:
    void printsTheDescription_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("json");

        // With no organ named, both keys are still present as empty strings. The comparison is on
        // raw bytes, so key order and escaping in the output matter too.
        QTest::newRow("nothing ticked") << QStringList() << QByteArray(R"({"conclusion":"","description":""})");
        QTest::newRow("pancreas not shown")
            << QStringList{QStringLiteral("3=j")} << QStringLiteral("{\"conclusion\":\"胰腺因胃肠气干扰未显示。\",\"description\":\"胰腺因胃肠气干扰未显示。\"}").toUtf8();
        // An organ followed by '=' and no codes is accepted rather than refused.
        QTest::newRow("B-mode heart and an empty entry")
            << QStringList{QStringLiteral("--bmode"), QStringLiteral("12=")}
            << QStringLiteral("{\"conclusion\":\"心脏未见明显异常声像。\",\"description\":\"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常。\"}").toUtf8();
        // The fetal heading's line breaks are escaped as \r\n in the JSON text.
        QTest::newRow("mid-late pregnancy and appendix, B-mode")
            << QStringList{QStringLiteral("--bmode"), QStringLiteral("22"), QStringLiteral("8")}
            << (QStringLiteral("{\"conclusion\":\"单活胎头位中晚孕。母体右下腹未见典型阑尾肿大声像。\",\"description\":\"胎儿：\\r\\n宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。")
                + QStringLiteral("\\r\\n\\r\\n母体：\\r\\n右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。\"}"))
                   .toUtf8();
        // clang-format on
    }

    void printsTheDescription()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, json);
        const Run run = compose(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.trimmed(), json);
        QVERIFY(run.err.isEmpty());
    }

    void codesKeepTheirOrder()
    {
        // Organ 6 is named before organ 1, yet the expected text begins with organ 1's liver part.
        // The whole description is compared as one string, so the order of every part is fixed.
        const Run run = compose({QStringLiteral("6=xg"), QStringLiteral("1")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(
            object.value(QStringLiteral("description")).toString(),
            QStringLiteral(
                "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。左肾未探及。CDFI：上述脏器未探及异常血流信号。"));
    }

    // What "快速结论" writes into an empty impression box.
    void printsTheConclusion_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("conclusion");

        // Items are numbered "1、", "2、" and separated by \r\n; the next rows show that a lone
        // numbered item keeps a trailing \r\n.
        QTest::newRow("finding and a normal organ")
            << QStringList{QStringLiteral("1=b"), QStringLiteral("2")} << QStringLiteral("1、脂肪肝。\r\n2、胆未见明显异常声像。");
        // The same finding on both testes is expected as one merged item, not two.
        QTest::newRow("both testes, same finding")
            << QStringList{QStringLiteral("25=a"), QStringLiteral("26=a")} << QStringLiteral("1、双睾丸炎。\r\n");
        // Codes given in either order, ad or da, are expected to produce the same sentence.
        QTest::newRow("same eye findings in another order")
            << QStringList{QStringLiteral("27=ad"), QStringLiteral("28=da")}
            << QStringLiteral("1、右眼白内障伴玻璃体出血。左眼白内障伴玻璃体出血。\r\n");
        // In B-mode this row expects a bare sentence with no item number and no line break.
        QTest::newRow("ovulation, B-mode") << QStringList{QStringLiteral("--bmode"), QStringLiteral("16")}
                                           << QStringLiteral("侧卵巢见优势/成熟卵泡。");
        // clang-format on
    }

    void printsTheConclusion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, conclusion);
        const Run run = compose(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out).object().value(QStringLiteral("conclusion")).toString(), conclusion);
    }

    void refusesBadArguments_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("organ out of range") << QStringList{QStringLiteral("35")};
        QTest::newRow("organ zero") << QStringList{QStringLiteral("0")};
        QTest::newRow("not a number") << QStringList{QStringLiteral("liver")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")};
        QTest::newRow("code beyond the checklist") << QStringList{QStringLiteral("8=f")};
        // Only lower-case codes are accepted.
        QTest::newRow("upper-case code") << QStringList{QStringLiteral("1=A")};
        QTest::newRow("organ without checklist") << QStringList{QStringLiteral("33=a")};
        // Repeating a code within one argument, or naming an organ in two arguments, is refused
        // rather than merged.
        QTest::newRow("code twice") << QStringList{QStringLiteral("1=aa")};
        QTest::newRow("organ twice") << QStringList{QStringLiteral("1"), QStringLiteral("1=a")};
        // clang-format on
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        const Run run = compose(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("lanxi-compose: "));
    }
};

QTEST_APPLESS_MAIN(ComposeCliTest)
#include "tst_composecli.moc"
