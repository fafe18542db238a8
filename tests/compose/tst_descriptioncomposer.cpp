/*
 * Tests composeDescription, which takes an OrganSelection, a colour-report flag and the typed box
 * text, and returns the description text. selectionOf ticks every listed organ with its codes, and
 * the constants hold normal sentences shared by many rows. The data rows fix organ order, when the
 * general Doppler sentence appears, pregnancy headings, paired-organ merging and line breaks. The
 * other slots check appending to typed text, and where builder output from describe:: is placed,
 * comparing against the builder's own text rather than fixed strings.
 */
#include "DescriptionComposer.h"
#include "DescriptionPhrases.h"
#include "OrganSelection.h"

#include <QTest>

namespace {

// "1 5=ab 6": organs 1, 5 and 6 ticked, organ 5 with the findings a and b.
OrganSelection selectionOf(const QString &ticks)
{
    OrganSelection selection;
    // SkipEmptyParts lets an empty string tick nothing, which the last data row relies on.
    for (const QString &tick : ticks.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = tick.split(u'=');
        const int organ = parts.at(0).toInt();
        selection.setTicked(organ, true);
        // parts.value(1) is empty when there is no '=', so "1" ticks organ 1 with no findings.
        // This helper can never leave an organ unticked.
        selection.setEntry(organ, parts.value(1));
    }
    return selection;
}

// These give names to the colourReport column: colour is a colour report, bmode is not.
const bool colour = true;
const bool bmode = false;

// The general Doppler sentence that appears at the end in most colour rows.
const QString generalDoppler = QStringLiteral("CDFI：上述脏器未探及异常血流信号。");
const QString liver = QStringLiteral(
    "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。");
const QString heartColour = QStringLiteral(
    "心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常，CDFI各瓣口未探及异常血流信号。");
const QString appendix = QStringLiteral("右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。");
const QString stomach = QStringLiteral(
    "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。");
// The normal kidney sentence also includes the ureter sentence.
const QString bothKidneys = QStringLiteral(
    "双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。");
const QString leftKidney = QStringLiteral(
    "左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。");
const QString leftTestis = QStringLiteral(
    "左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。");
const QString earlyMidFetus = QStringLiteral(
    "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。");
const QString midLateFetusColour = QStringLiteral(
    "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉，脐动脉血流S/D=。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
const QString earlyEarlyPregnancy = QStringLiteral(
    "子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。");
const QString ovulation = QStringLiteral("双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。");
const QString chestEffusion = QStringLiteral(
    "胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。");
const QString abdominalEffusion = QStringLiteral(
    "腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。");
// Shared breast tail, prefixed by the side word the composer chooses.
const QString breastTail = QStringLiteral(
    "形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。");

// Builds both normal leg lines for one side word: artery line, \r\n, vein line, each indented by
// four spaces.
QString legs(const QString &side)
{
    return QStringLiteral("    ") + side
           + QStringLiteral(
               "股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    ")
           + side
           + QStringLiteral(
               "股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。");
}

} // namespace

class DescriptionComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void composes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<bool>("colourReport");
        QTest::addColumn<QString>("expected");

        // Liver alone: colour adds the general sentence, B-mode does not.
        QTest::newRow("liver, colour: general Doppler sentence") << QStringLiteral("1") << colour << liver + generalDoppler;
        QTest::newRow("liver, B-mode: no general sentence") << QStringLiteral("1") << bmode << liver;
        // The heart's colour sentence states Doppler itself, so no general sentence follows, even
        // with the liver added. The heart also comes first.
        QTest::newRow("heart alone states Doppler") << QStringLiteral("12") << colour << heartColour;
        QTest::newRow("heart, B-mode")
            << QStringLiteral("12") << bmode
            << QStringLiteral("心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常。");
        QTest::newRow("heart and liver: the heart's clause counts as stated") << QStringLiteral("1 12") << colour << heartColour + liver;
        QTest::newRow("appendix never asks for Doppler, colour") << QStringLiteral("8") << colour << appendix;
        QTest::newRow("appendix never asks for Doppler, B-mode") << QStringLiteral("8") << bmode << appendix;
        QTest::newRow("pancreas not shown") << QStringLiteral("3=j") << colour << QStringLiteral("胰腺因胃肠气干扰未显示。");
        QTest::newRow("bladder without urine") << QStringLiteral("9=j") << colour << QStringLiteral("膀胱无尿未显示。");
        // A liver finding that states its own Doppler suppresses the general sentence.
        QTest::newRow("liver cyst states its own Doppler")
            << QStringLiteral("1=e") << colour
            << QStringLiteral("肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。");
        // Text that ends in a unit gets a full stop before the general sentence is appended.
        QTest::newRow("spleen ending in a unit gets its full stop, then the general sentence")
            << QStringLiteral("4=b") << colour
            << QStringLiteral("脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径mm。") + generalDoppler;
        // The prostate keeps the Doppler mark its other finding reached.
        QTest::newRow("prostate not shown still counts its Doppler statement")
            << QStringLiteral("1 10=ai") << colour << liver + QStringLiteral("因膀胱无尿，前列腺未显示。");
        // Without code a, the unseen prostate no longer counts as stating Doppler, so the general
        // sentence returns.
        QTest::newRow("prostate not shown alone leaves the general sentence")
            << QStringLiteral("1 10=i") << colour << liver + QStringLiteral("因膀胱无尿，前列腺未显示。") + generalDoppler;
        // Stomach comes before liver, and the kidneys come after, whatever the tick order.
        QTest::newRow("stomach comes before liver, kidneys after")
            << QStringLiteral("6 5 1 7") << colour << stomach + liver + bothKidneys + generalDoppler;

        // A mid-late or early-mid pregnancy with another organ gets fetus and maternal headings
        // split by a blank line. Alone it gets no heading.
        QTest::newRow("mid-late pregnancy and liver")
            << QStringLiteral("1 22") << colour
            << QStringLiteral("胎儿：\r\n") + midLateFetusColour + QStringLiteral("\r\n\r\n母体：\r\n") + liver;
        QTest::newRow("mid-late pregnancy alone, B-mode")
            << QStringLiteral("22") << bmode
            << QStringLiteral("宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
        QTest::newRow("early-mid pregnancy alone has no heading") << QStringLiteral("21") << colour << earlyMidFetus;
        // Of several stages, the earlier one is described.
        QTest::newRow("early-mid pregnancy wins over mid-late")
            << QStringLiteral("21 22 1") << bmode << QStringLiteral("胎儿：\r\n") + earlyMidFetus + QStringLiteral("\r\n\r\n母体：\r\n") + liver;
        QTest::newRow("early pregnancy gives way to the earlier stage")
            << QStringLiteral("19 20") << colour << earlyEarlyPregnancy + generalDoppler;
        QTest::newRow("early pregnancy")
            << QStringLiteral("20") << bmode
            << QStringLiteral("子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。");

        QTest::newRow("both kidneys normal") << QStringLiteral("5 6") << bmode << bothKidneys;
        // Right findings and a normal left kidney stay as separate sentences.
        QTest::newRow("right kidney findings, left normal")
            << QStringLiteral("5=g 6") << bmode
            << QStringLiteral("右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。") + leftKidney;
        QTest::newRow("left kidney alone")
            << QStringLiteral("6") << bmode << leftKidney;
        // A missing kidney does not state Doppler, so the general sentence follows.
        QTest::newRow("left kidney missing does not state Doppler")
            << QStringLiteral("6=x") << colour << QStringLiteral("左肾未探及。") + generalDoppler;
        // Equal testis codes merge into a both-sides sentence. The same codes in another order
        // stay as two side sentences.
        QTest::newRow("both testes with the same finding")
            << QStringLiteral("25=d 26=d") << colour
            << QStringLiteral("双侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，双附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。");
        QTest::newRow("testes with the same findings in another order")
            << QStringLiteral("25=be 26=eb") << bmode
            << QStringLiteral("右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，精索走行区见多发迂曲管状无回声，内径≥2mm。"
               "左侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，精索走行区见多发迂曲管状无回声，内径≥2mm。");
        QTest::newRow("right testis findings, left normal")
            << QStringLiteral("25=b 26") << colour
            << QStringLiteral("右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm。")
                   + leftTestis + generalDoppler;
        QTest::newRow("both testes normal")
            << QStringLiteral("26 25") << bmode
            << QStringLiteral("双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。");

        // Normal eyes state Doppler in colour, which suppresses the general sentence even when the
        // liver follows.
        QTest::newRow("eyes normal state Doppler")
            << QStringLiteral("27 28") << colour
            << QStringLiteral("双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。");
        QTest::newRow("right eye alone, B-mode")
            << QStringLiteral("27") << bmode
            << QStringLiteral("右眼大小形态及结构正常，右眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。");
        QTest::newRow("eyes and liver: no general sentence")
            << QStringLiteral("28 1") << colour
            << QStringLiteral("左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。") + liver;
        QTest::newRow("breasts normal") << QStringLiteral("17 18") << colour << QStringLiteral("双乳") + breastTail + generalDoppler;
        QTest::newRow("left breast alone") << QStringLiteral("18") << bmode << QStringLiteral("左乳房") + breastTail;
        // The carotid normal sentence ends with a line break.
        QTest::newRow("carotid normal ends its line")
            << QStringLiteral("29") << bmode
            << QStringLiteral("双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。\r\n");
        QTest::newRow("thyroid")
            << QStringLiteral("11") << colour
            << QStringLiteral("甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。") + generalDoppler;

        // Ovulation comes after the adnexa. On its own it does not bring in the general sentence.
        QTest::newRow("adnexa normal with ovulation")
            << QStringLiteral("14 15 16") << colour << QStringLiteral("双侧附件区未见明显异常回声。") + ovulation + generalDoppler;
        QTest::newRow("left adnexa alone") << QStringLiteral("15") << bmode << QStringLiteral("左侧附件区未见明显异常回声。");
        QTest::newRow("ovulation alone asks for no Doppler") << QStringLiteral("16") << colour << ovulation;
        // Effusions are placed after the general sentence, chest before abdominal.
        QTest::newRow("effusions follow the general sentence")
            << QStringLiteral("34 33 1") << colour << liver + generalDoppler + chestEffusion + abdominalEffusion;
        QTest::newRow("superficial mass")
            << QStringLiteral("32") << colour << QStringLiteral("肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。");
        // The leg text keeps its Doppler clauses even in B-mode.
        QTest::newRow("legs normal keep Doppler in B-mode") << QStringLiteral("30 31") << bmode << legs(QStringLiteral("双侧"));
        // Legs start on a new line after the general sentence and do not suppress it.
        QTest::newRow("legs start a new line")
            << QStringLiteral("31 1") << colour << liver + generalDoppler + QStringLiteral("\r\n") + legs(QStringLiteral("左侧"));
        QTest::newRow("nothing ticked") << QStringLiteral("") << colour << QStringLiteral("");
        // clang-format on
    }

    void composes()
    {
        QFETCH(QString, ticks);
        QFETCH(bool, colourReport);
        QFETCH(QString, expected);
        // QString() as typed text means the output is the description alone.
        QCOMPARE(composeDescription(selectionOf(ticks), colourReport, QString()), expected);
    }

    void appendsToTheBoxText()
    {
        const QString typed = QStringLiteral("患者自述：\r\n");
        // Typed text is kept as a prefix. An empty selection, or one with entries but no ticks,
        // returns it unchanged.
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("8")), colour, typed), typed + appendix);
        QCOMPARE(composeDescription(OrganSelection(), colour, typed), typed);
        // A selection with findings but no tick describes nothing.
        OrganSelection unticked;
        unticked.setEntry(1, QStringLiteral("a"));
        QCOMPARE(composeDescription(unticked, colour, typed), typed);
    }

    // These cases depend on builders of other organ groups; they are checked by
    // how the composer places the builder's text, whatever that text is.
    void uterusAndAdnexaUnclearSkipsAdnexaAndOvulation()
    {
        // Comparing with the uterus-only output checks that w hides the adnexa and ovulation,
        // without depending on the uterus text.
        const QString uterusOnly = composeDescription(selectionOf(QStringLiteral("13=w")), colour, QString());
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("13=w 14 16")), colour, QString()), uterusOnly);
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("13=w 14=c 15")), colour, QString()), uterusOnly);
    }

    void legWithFindingsBesideNormalLeg()
    {
        // The expected right-leg text comes from the builder, with the flag set to true like the
        // colour row. A line break separates it from the normal left leg.
        const QString right = describe::legVessels(DescriptionInput{QStringLiteral("a"), QStringLiteral("右"), true}).text;
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("30=a 31")), colour, QString()),
                 right + QStringLiteral("\r\n") + legs(QStringLiteral("左侧")));
    }

    void heartFindingsEndWithABlankLine()
    {
        // The flag is false to match the B-mode row. Heart findings are followed by a blank line
        // before the next organ.
        const QString heart = describe::heart(DescriptionInput{QStringLiteral("a"), QString(), false}).text;
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("12=a 8")), bmode, QString()),
                 heart + QStringLiteral("\r\n\r\n") + appendix);
    }

    void breastFindingsGetTheirSideWords()
    {
        const QString right = describe::breast(DescriptionInput{QStringLiteral("e"), QString(), true}).text;
        // The composer prefixes the two-character side word to the right breast text, hence left(2
        // + right.size()).
        QCOMPARE(composeDescription(selectionOf(QStringLiteral("17=e 18")), colour, QString()).left(2 + right.size()),
                 QStringLiteral("右侧") + right);
        QVERIFY(composeDescription(selectionOf(QStringLiteral("17=e 18")), colour, QString())
                    .contains(QStringLiteral("左侧乳房") + breastTail));
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(DescriptionComposerTest)
#include "tst_descriptioncomposer.moc"
