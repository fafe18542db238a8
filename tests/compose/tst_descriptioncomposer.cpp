#include "DescriptionComposer.h"
#include "DescriptionPhrases.h"
#include "OrganSelection.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// "1 5=ab 6": organs 1, 5 and 6 ticked, organ 5 with the findings a and b.
OrganSelection selectionOf(const QString &ticks)
{
    OrganSelection selection;
    for (const QString &tick : ticks.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = tick.split(u'=');
        const int organ = parts.at(0).toInt();
        selection.setTicked(organ, true);
        selection.setEntry(organ, parts.value(1));
    }
    return selection;
}

const bool colour = true;
const bool bmode = false;

const QString generalDoppler = u"CDFI：上述脏器未探及异常血流信号。"_s;
const QString liver = u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"_s;
const QString heartColour = u"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常，CDFI各瓣口未探及异常血流信号。"_s;
const QString appendix = u"右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"_s;
const QString stomach = u"胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"_s;
const QString bothKidneys = u"双肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。双输尿管无扩张。"_s;
const QString leftKidney = u"左肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。左输尿管无扩张。"_s;
const QString leftTestis = u"左侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s;
const QString earlyMidFetus = u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。"_s;
const QString midLateFetusColour = u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉，脐动脉血流S/D=。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"_s;
const QString earlyEarlyPregnancy = u"子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。"_s;
const QString ovulation = u"双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"_s;
const QString chestEffusion = u"胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。"_s;
const QString abdominalEffusion = u"腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。"_s;
const QString breastTail = u"形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。"_s;

QString legs(const QString &side)
{
    return u"    "_s + side + u"股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。\r\n    "_s
        + side + u"股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。"_s;
}

} // namespace

class DescriptionComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void composes_data()
    {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<bool>("colourReport");
        QTest::addColumn<QString>("expected");

        QTest::newRow("liver, colour: general Doppler sentence") << u"1"_s << colour << liver + generalDoppler;
        QTest::newRow("liver, B-mode: no general sentence") << u"1"_s << bmode << liver;
        QTest::newRow("heart alone states Doppler") << u"12"_s << colour << heartColour;
        QTest::newRow("heart, B-mode")
            << u"12"_s << bmode
            << u"心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常。"_s;
        QTest::newRow("heart and liver: the heart's clause counts as stated") << u"1 12"_s << colour << heartColour + liver;
        QTest::newRow("appendix never asks for Doppler, colour") << u"8"_s << colour << appendix;
        QTest::newRow("appendix never asks for Doppler, B-mode") << u"8"_s << bmode << appendix;
        QTest::newRow("pancreas not shown") << u"3=j"_s << colour << u"胰腺因胃肠气干扰未显示。"_s;
        QTest::newRow("bladder without urine") << u"9=j"_s << colour << u"膀胱无尿未显示。"_s;
        QTest::newRow("liver cyst states its own Doppler")
            << u"1=e"_s << colour
            << u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"_s;
        QTest::newRow("spleen ending in a unit gets its full stop, then the general sentence")
            << u"4=b"_s << colour
            << u"脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径mm。"_s + generalDoppler;
        // The prostate keeps the Doppler mark its other finding reached.
        QTest::newRow("prostate not shown still counts its Doppler statement")
            << u"1 10=ai"_s << colour << liver + u"因膀胱无尿，前列腺未显示。"_s;
        QTest::newRow("prostate not shown alone leaves the general sentence")
            << u"1 10=i"_s << colour << liver + u"因膀胱无尿，前列腺未显示。"_s + generalDoppler;
        QTest::newRow("stomach comes before liver, kidneys after")
            << u"6 5 1 7"_s << colour << stomach + liver + bothKidneys + generalDoppler;

        QTest::newRow("mid-late pregnancy and liver")
            << u"1 22"_s << colour
            << u"胎儿：\r\n"_s + midLateFetusColour + u"\r\n\r\n母体：\r\n"_s + liver;
        QTest::newRow("mid-late pregnancy alone, B-mode")
            << u"22"_s << bmode
            << u"宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉。受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。"_s;
        QTest::newRow("early-mid pregnancy alone has no heading") << u"21"_s << colour << earlyMidFetus;
        QTest::newRow("early-mid pregnancy wins over mid-late")
            << u"21 22 1"_s << bmode << u"胎儿：\r\n"_s + earlyMidFetus + u"\r\n\r\n母体：\r\n"_s + liver;
        QTest::newRow("early pregnancy gives way to the earlier stage")
            << u"19 20"_s << colour << earlyEarlyPregnancy + generalDoppler;
        QTest::newRow("early pregnancy")
            << u"20"_s << bmode
            << u"子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。"_s;

        QTest::newRow("both kidneys normal") << u"5 6"_s << bmode << bothKidneys;
        QTest::newRow("right kidney findings, left normal")
            << u"5=g 6"_s << bmode
            << u"右肾大小正常，轮廓光滑规整，皮质髓质结构清晰，肾窦未见分离，肾窦见一强回声团伴声影，大小mmXmm，右输尿管无扩张。"_s + leftKidney;
        QTest::newRow("left kidney alone")
            << u"6"_s << bmode << leftKidney;
        QTest::newRow("left kidney missing does not state Doppler")
            << u"6=x"_s << colour << u"左肾未探及。"_s + generalDoppler;
        QTest::newRow("both testes with the same finding")
            << u"25=d 26=d"_s << colour
            << u"双侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，双附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。"_s;
        QTest::newRow("testes with the same findings in another order")
            << u"25=be 26=eb"_s << bmode
            << u"右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，精索走行区见多发迂曲管状无回声，内径≥2mm。"_s
               u"左侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm，精索走行区见多发迂曲管状无回声，内径≥2mm。"_s;
        QTest::newRow("right testis findings, left normal")
            << u"25=b 26"_s << colour
            << u"右侧睾丸大小形态正常，包膜完整，实质回声细密均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声，鞘膜腔内见无回声区，最宽达mm。"_s
                   + leftTestis + generalDoppler;
        QTest::newRow("both testes normal")
            << u"26 25"_s << bmode
            << u"双侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。"_s;

        QTest::newRow("eyes normal state Doppler")
            << u"27 28"_s << colour
            << u"双眼大小形态及结构正常，层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。"_s;
        QTest::newRow("right eye alone, B-mode")
            << u"27"_s << bmode
            << u"右眼大小形态及结构正常，右眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰。"_s;
        QTest::newRow("eyes and liver: no general sentence")
            << u"28 1"_s << colour
            << u"左眼大小形态及结构正常，左眼层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰，CDFI眼球壁无血流信号，视网膜中央动静脉可见。"_s + liver;
        QTest::newRow("breasts normal") << u"17 18"_s << colour << u"双乳"_s + breastTail + generalDoppler;
        QTest::newRow("left breast alone") << u"18"_s << bmode << u"左乳房"_s + breastTail;
        QTest::newRow("carotid normal ends its line")
            << u"29"_s << bmode
            << u"双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声。\r\n"_s;
        QTest::newRow("thyroid")
            << u"11"_s << colour
            << u"甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。"_s + generalDoppler;

        QTest::newRow("adnexa normal with ovulation")
            << u"14 15 16"_s << colour << u"双侧附件区未见明显异常回声。"_s + ovulation + generalDoppler;
        QTest::newRow("left adnexa alone") << u"15"_s << bmode << u"左侧附件区未见明显异常回声。"_s;
        QTest::newRow("ovulation alone asks for no Doppler") << u"16"_s << colour << ovulation;
        QTest::newRow("effusions follow the general sentence")
            << u"34 33 1"_s << colour << liver + generalDoppler + chestEffusion + abdominalEffusion;
        QTest::newRow("superficial mass")
            << u"32"_s << colour << u"肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位，CDFI未见异常血流信号。"_s;
        QTest::newRow("legs normal keep Doppler in B-mode") << u"30 31"_s << bmode << legs(u"双侧"_s);
        QTest::newRow("legs start a new line")
            << u"31 1"_s << colour << liver + generalDoppler + u"\r\n"_s + legs(u"左侧"_s);
        QTest::newRow("nothing ticked") << u""_s << colour << u""_s;
    }

    void composes()
    {
        QFETCH(QString, ticks);
        QFETCH(bool, colourReport);
        QFETCH(QString, expected);
        QCOMPARE(composeDescription(selectionOf(ticks), colourReport, QString()), expected);
    }

    void appendsToTheBoxText()
    {
        const QString typed = u"患者自述：\r\n"_s;
        QCOMPARE(composeDescription(selectionOf(u"8"_s), colour, typed), typed + appendix);
        QCOMPARE(composeDescription(OrganSelection(), colour, typed), typed);
        // A selection with findings but no tick describes nothing.
        OrganSelection unticked;
        unticked.setEntry(1, u"a"_s);
        QCOMPARE(composeDescription(unticked, colour, typed), typed);
    }

    // These cases depend on builders of other organ groups; they are checked by
    // how the composer places the builder's text, whatever that text is.
    void uterusAndAdnexaUnclearSkipsAdnexaAndOvulation()
    {
        const QString uterusOnly = composeDescription(selectionOf(u"13=w"_s), colour, QString());
        QCOMPARE(composeDescription(selectionOf(u"13=w 14 16"_s), colour, QString()), uterusOnly);
        QCOMPARE(composeDescription(selectionOf(u"13=w 14=c 15"_s), colour, QString()), uterusOnly);
    }

    void legWithFindingsBesideNormalLeg()
    {
        const QString right = describe::legVessels(DescriptionInput{u"a"_s, u"右"_s, true}).text;
        QCOMPARE(composeDescription(selectionOf(u"30=a 31"_s), colour, QString()),
                 right + u"\r\n"_s + legs(u"左侧"_s));
    }

    void heartFindingsEndWithABlankLine()
    {
        const QString heart = describe::heart(DescriptionInput{u"a"_s, QString(), false}).text;
        QCOMPARE(composeDescription(selectionOf(u"12=a 8"_s), bmode, QString()), heart + u"\r\n\r\n"_s + appendix);
    }

    void breastFindingsGetTheirSideWords()
    {
        const QString right = describe::breast(DescriptionInput{u"e"_s, QString(), true}).text;
        QCOMPARE(composeDescription(selectionOf(u"17=e 18"_s), colour, QString()).left(2 + right.size()),
                 u"右侧"_s + right);
        QVERIFY(composeDescription(selectionOf(u"17=e 18"_s), colour, QString())
                    .contains(u"左侧乳房"_s + breastTail));
    }
};

QTEST_APPLESS_MAIN(DescriptionComposerTest)
#include "tst_descriptioncomposer.moc"
