/*
 * Tests the per-organ conclusion builders in namespace conclude directly, checking each field of
 * the ConclusionPhrase they return for given finding codes and side words. The build helper maps
 * organ numbers to builder function pointers and passes the codes and side as a ConclusionInput,
 * so both halves of a pair share one builder and differ only in the side word. Each field (text,
 * result, normalSide, ureterNormal, pouch, bothSides) has its own _data/test slot pair. The text
 * rows show that output follows a fixed table order rather than code order, that some codes
 * replace or absorb others, and which joiner links the phrases.
 */
#include "ConclusionPhrases.h"

#include <QtTest>

#include <map>

namespace {

using Builder = ConclusionPhrase (*)(const ConclusionInput &);

// side defaults to empty for organs whose builder takes no side word.
ConclusionPhrase build(int organ, const QString &codes, const QString &side = QString())
{
    // The static map is built once on the first call. Numbers missing from it, such as 16, make
    // at() throw std::out_of_range, so rows may only use the listed organs.
    static const std::map<int, Builder> builders = {
        {1, conclude::liver},
        {2, conclude::gallbladder},
        {3, conclude::pancreas},
        {4, conclude::spleen},
        {5, conclude::kidney},
        {6, conclude::kidney},
        {7, conclude::stomach},
        {8, conclude::appendix},
        {9, conclude::bladder},
        {10, conclude::prostate},
        {11, conclude::thyroid},
        {12, conclude::heart},
        {13, conclude::uterus},
        {14, conclude::adnexa},
        {15, conclude::adnexa},
        {17, conclude::breast},
        {18, conclude::breast},
        {19, conclude::earlyEarlyPregnancy},
        {20, conclude::earlyPregnancy},
        {21, conclude::earlyMidPregnancy},
        {22, conclude::midLatePregnancy},
        {23, conclude::intestine},
        {24, conclude::seminalVesicles},
        {25, conclude::testis},
        {26, conclude::testis},
        {27, conclude::eye},
        {28, conclude::eye},
        {29, conclude::carotid},
        {30, conclude::legVessels},
        {31, conclude::legVessels},
        {32, conclude::superficialMass},
    };
    // The braced list builds the ConclusionInput from codes and side, in that order.
    return builders.at(organ)({codes, side});
}

} // namespace

class ConclusionPhrasesTest : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void result_data();
    void result();
    void normalSideName_data();
    void normalSideName();
    void ureterNormal_data();
    void ureterNormal();
    void pouch_data();
    void pouch();
    void bothSides_data();
    void bothSides();
};

void ConclusionPhrasesTest::text_data()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("expected");

    auto row = [](const char *name, int organ, const QString &side, const QString &codes, const QString &expected) {
        QTest::newRow(name) << organ << side << codes << expected;
    };

    // Each row gives organ, side, codes and the exact phrase text expected.
    row("heart", 12, "", "a", "心。");

    // Right (a) plus left (h) carotid findings merge into a both-sides phrase. The vertebral
    // phrase after it is joined with a comma.
    row("carotid both, right, first", 29, "", "ahf", "双侧颈动脉内中膜增厚，右椎动脉发育细小。");
    // The both-sides vertebral wording differs depending on whether it comes first or after
    // another phrase.
    row("carotid vertebral both first", 29, "", "fm", "双椎动脉发育细小。");
    row("carotid vertebral both after", 29, "", "afm", "右颈动脉内中膜增厚，双侧椎动脉发育细小。");
    // Steal on both sides names only the right side.
    row("carotid steal both sides names the right", 29, "", "qr", "右锁骨下动脉盗血。");
    row("carotid steal left", 29, "", "r", "左锁骨下动脉盗血。");
    // Phrases come out in a fixed row order, not in the order of the codes.
    row("carotid row order", 29, "", "pgq", "右锁骨下动脉盗血，右椎动脉走行扭曲，左椎动脉附壁斑块。");

    row("eye both", 27, "双", "ad", "双眼白内障伴玻璃体出血。");
    row("eye right", 27, "右", "gf", "右眼部分性玻璃体后脱离伴完全性玻璃体后脱离。");

    row("thyroid in table order", 11, "", "hb", "结节性甲状腺肿伴甲状腺癌。");

    // Codes a and c combine into one phrase in either order, and d outranks a.
    row("breast a then c", 17, "", "ac", "乳腺硬化腺病型增生。");
    row("breast c then a", 17, "", "ca", "乳腺硬化腺病型增生。");
    row("breast cystic wins", 18, "", "da", "乳腺囊性增生。");
    // Within the cystic phrase, lesion j is written before lesion i.
    row("breast hyperplasia with lesions, j before i", 17, "", "dij", "乳腺囊性增生伴乳腺积乳囊肿伴乳腺囊肿。");
    row("breast nodule alone", 17, "", "e", "乳腺低回声实性结节（BI-RADS分类3类）。");

    row("stomach", 7, "", "ca", "胃下垂伴慢性浅表性胃炎。");

    // For the liver, c drops b. Code s shows its own phrase only alone or beside c; with b, t or
    // d, only the other phrase remains.
    row("liver c drops b", 1, "", "cb", "非均匀性脂肪肝（脂肪肝中存在小范围相对正常肝组织）。");
    row("liver s with b", 1, "", "sb", "脂肪肝。");
    row("liver s with c", 1, "", "sc", "非均匀性脂肪肝（脂肪肝中存在小范围相对正常肝组织）伴肝实质回声弥漫性增粗（慢性肝病可能）。");
    row("liver s with t", 1, "", "st", "肝硬化。");
    row("liver s with d", 1, "", "sd", "肝淤血。");
    row("liver s alone", 1, "", "s", "肝实质回声弥漫性增粗（慢性肝病可能）。");
    // Code m yields to j or y, and its own phrase appears only when alone.
    row("liver m with j", 1, "", "mj", "肝外胆管结石。");
    row("liver m with y", 1, "", "my", "壶腹部实质性占位（壶腹部癌可能）。");
    row("liver m alone", 1, "", "m", "肝外胆管扩张（可见于部分正常老年人，不排除肝外胆管远端梗阻可能）。");
    row("liver intrahepatic dilation alone", 1, "", "l", "肝内胆管扩张。");
    // Intrahepatic dilation comes after its stone phrase.
    row("liver intrahepatic dilation beside its stone", 1, "", "lh", "肝内胆管结石伴肝内胆管扩张。");
    row("liver cyst and ampulla", 1, "", "ye", "肝囊肿伴壶腹部实质性占位（壶腹部癌可能）。");

    row("gallbladder in table order", 2, "", "dfj", "胆囊息肉伴胆囊结石伴慢性胆囊炎。");
    row("gallbladder oedema", 2, "", "b", "胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)。");
    // The gallbladder's unseen code n gives empty text, and code o replaces the other findings.
    row("gallbladder not shown after meal", 2, "", "fn", "");
    row("gallbladder not found", 2, "", "fo", "胆囊未探及。");

    row("pancreas", 3, "", "c", "慢性胰腺炎。");

    row("spleen in table order", 4, "", "ac", "脾钙化灶伴脾肿大。");
    // For the spleen, the not-found code m replaces d.
    row("spleen not found", 4, "", "dm", "脾未探及。");

    row("kidney ureter stone, mild", 5, "右", "ad", "右输尿管段结石伴右肾轻度积液。");
    // The distal stone b outranks the ureter stone a, and f sets the severity word.
    row("kidney distal stone wins", 5, "右", "abf", "右输尿管末端结石伴右肾重度积液。");
    row("kidney stone with hydronephrosis", 5, "右", "gd", "右肾结石伴右肾轻度积液。");
    row("kidney dilated ureter, moderate", 6, "左", "ce", "左输尿管近段扩张伴左肾中度积液(考虑左输尿管远段结石可能)。");
    row("kidney dilation before stone", 5, "右", "dgc", "右输尿管近段扩张伴右肾轻度积液(考虑右输尿管远段结石可能)伴右肾结石。");
    row("kidney hydronephrosis alone", 5, "右", "e", "右肾中度积液。");
    row("kidney intramural stone", 6, "左", "ab", "左输尿管膀胱壁内段结石。");
    row("kidney dilated ureter alone", 6, "左", "c", "左输尿管段扩张。");
    // A cyst comes before the ureter stone, and the kidney stone comes last.
    row("kidney all three steps", 5, "右", "gah", "右肾囊肿伴右输尿管段结石伴右肾结石。");
    row("kidney structure", 5, "右", "mjihvwu",
        "右肾重复肾伴右肾小伴右肾急性肾衰竭可能伴右肾囊肿伴右肾盂旁囊肿伴右肾多囊肾伴右肾髓质海绵肾。");
    row("kidney parenchyma", 6, "左", "tk", "左肾皮质内钙化灶伴左肾全层裂伤。");
    // Code x replaces every other kidney finding.
    row("kidney not found", 5, "右", "hx", "右肾未探及。");
    row("kidney both", 5, "双", "h", "双肾囊肿。");

    row("bladder not shown", 9, "", "j", "膀胱无尿未显示。");
    row("bladder trabeculae last", 9, "", "fb", "膀胱结石伴膀胱小梁形成。");
    row("bladder cyst before stone", 9, "", "bca", "膀胱高度充盈伴输尿管末端囊肿伴膀胱结石。");

    // For the prostate, the unseen code i replaces c and changes the wording.
    row("prostate not shown", 10, "", "ci", "因膀胱无尿，前列腺未显示。");
    row("prostate", 10, "", "dc", "前列腺度良性增生伴前列腺钙化灶。");

    // The vesicles take their side from the codes, not from the side argument, which stays empty
    // here.
    row("vesicles right", 24, "", "a", "右侧精囊急性精囊炎。");
    // Right not-found (g) drops the right-side dysplasia but keeps left-side findings. Not-found
    // on both sides leaves only the both-sides not-found phrase.
    row("vesicles right not found drops its dysplasia", 24, "", "fg", "右精囊未探及。");
    row("vesicles both", 24, "", "ha", "双侧精囊急性精囊炎。");
    row("vesicles both not found", 24, "", "gn", "双侧精囊未探及。");
    row("vesicles rows", 24, "", "jcmf", "双侧精囊发育不良，双侧精囊结石。");
    row("vesicles right not found keeps the left", 24, "", "ahg", "左侧精囊急性精囊炎，右精囊未探及。");
    row("vesicles left not found keeps the right", 24, "", "ahn", "右侧精囊急性精囊炎，左精囊未探及。");
    row("vesicles neither found", 24, "", "ahgn", "双侧精囊未探及。");

    row("testis right", 25, "右", "ab", "右睾丸炎伴睾丸鞘膜积液。");
    row("testis both", 26, "双", "ed", "双附睾炎伴精索静脉曲张。");

    row("appendix faecolith alone", 8, "", "e", "阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。");
    // Only the first appendix stage is kept when two stages are given.
    row("appendix first stage wins", 8, "", "ba", "阑尾区腊肠样盲管——考虑单纯性阑尾炎。");
    row("appendix gangrenous with faecolith", 8, "", "ce", "阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。");
    row("appendix abscess", 8, "", "d", "阑尾区混合回声包块——考虑阑尾周围脓肿。");

    row("intestine", 23, "", "fb", "考虑回肠梗可能伴肠系膜间低回声结节（考虑肠系膜淋巴结肿大）。");

    // For the uterus, t replaces h, and w drops the pouch fluid v.
    row("uterus stump replaces", 13, "", "ht", "宫颈残端。");
    row("uterus stump with cervix", 13, "", "tg", "宫颈残端伴宫颈囊肿。");
    row("uterus unclear", 13, "", "vw", "膀胱不充盈，子宫附件图象模糊难辨。");
    // A tumour (o) absorbs the thick endometrium (m).
    row("uterus thick endometrium beside tumour", 13, "", "mo", "子宫实质性占位（子宫内膜癌可能）。");
    row("uterus thick endometrium", 13, "", "mn", "子宫内膜增厚伴子宫内膜高回声团（子宫内膜息肉可能）。");
    row("uterus after hysterectomy", 13, "", "iug", "子宫全切术后，仅见阴道闭合气线回声。");
    row("uterus ring and cervix", 13, "", "gd", "带环子宫伴宫颈囊肿。");

    row("early-early twins", 19, "", "ij", "宫内双孕囊早早孕（双胎？）伴孕囊旁积液。");
    row("early-early pouch only", 19, "", "k", "宫内早早孕。");
    row("early-early uterus and cervix", 19, "", "fa", "双子宫伴宫内早早孕伴宫颈囊肿。");

    row("early arrested with fluid", 20, "", "lo", "胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液。");
    row("early arrested", 20, "", "o", "胚胎萎小未见胎心（考虑胚胎停止发育）。");
    row("early twins", 20, "", "aj", "双子宫伴宫内双孕囊双胎早孕。");
    row("early cervix", 20, "", "f", "宫内早孕伴宫颈囊肿。");
    row("early fluid", 20, "", "l", "宫内早孕伴孕囊旁少量积液。");
    // For early pregnancy, m replaces the fluid phrase l.
    row("early inevitable abortion", 20, "", "lm", "孕囊皱缩变形下移无胎心（考虑难免流产）。");
    row("early missed abortion", 20, "", "p", "子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）。");
    row("early ring", 20, "", "ig", "宫内节育环伴宫内早孕。");

    // Code k for early-mid and w for mid-late change the stage sentence itself, not just add a
    // phrase.
    row("early-mid dead", 21, "", "ka", "单胎头位中孕（相当于孕周天），胎死宫内，脐带绕颈圈。");
    row("early-mid order", 21, "", "afc", "单活胎头位中孕（相当于孕周天），脑膨出，胎盘前置状态，脐带绕颈圈。");

    row("mid-late renal pelvis both", 22, "", "cd", "单活胎头位晚孕，双侧肾窦分离。");
    row("mid-late dead", 22, "", "wa", "单胎头位晚孕，胎死宫内，脐带绕颈圈。");
    row("mid-late Dandy-Walker", 22, "", "nd", "单活胎头位晚孕，Dandy-Walker综合征，左侧肾窦分离。");
    row("mid-late order", 22, "", "vcl", "单活胎头位晚孕，唇裂，右侧肾窦分离，致死性软骨发育不全可能。");

    row("adnexa polycystic", 14, "", "c", "多囊卵巢。");
    row("adnexa ectopic", 15, "", "on",
        "厚壁囊样包块（宫外孕待排，请结合临床，进一步检查。）伴混合性包块（宫外孕破裂可能，请结合临床，进一步检查。）。");

    row("mass direct hernia alone", 32, "", "z", "腹股沟区囊实混合性肿物（考虑腹股沟直疝）。");
    // Zero is a valid mass code, and mass phrases are joined with a comma.
    row("mass joined with comma", 32, "", "0a", "皮下椭圆形结节（考虑淋巴结反应性增生），腹股沟区囊实混合性肿物（考虑股疝）。");

    row("legs right", 30, "右", "ka", "右下肢动脉硬化闭塞症，右下肢深静脉血栓形成。");
    row("legs thrombophlebitis before valves", 31, "左", "hl", "左下肢血栓性静脉炎，左下肢深静脉瓣功能不全。");
}

void ConclusionPhrasesTest::text()
{
    QFETCH(int, organ);
    QFETCH(QString, side);
    QFETCH(QString, codes);
    QFETCH(QString, expected);
    QCOMPARE(build(organ, codes, side).text, expected);
}

// result is false only for the unseen codes in these rows. Not-found codes and ordinary findings
// give true.
void ConclusionPhrasesTest::result_data()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("gallbladder") << 2 << "f" << true;
    QTest::newRow("gallbladder not shown after meal") << 2 << "fn" << false;
    QTest::newRow("gallbladder not found") << 2 << "fo" << true;
    QTest::newRow("pancreas") << 3 << "c" << true;
    QTest::newRow("pancreas not shown") << 3 << "cj" << false;
    QTest::newRow("spleen not shown") << 4 << "al" << false;
    QTest::newRow("spleen not found") << 4 << "m" << true;
    QTest::newRow("bladder") << 9 << "a" << true;
    QTest::newRow("bladder not shown") << 9 << "j" << false;
    QTest::newRow("prostate") << 10 << "b" << true;
    QTest::newRow("prostate not shown") << 10 << "ai" << false;
    QTest::newRow("appendix faecolith") << 8 << "e" << true;
    QTest::newRow("intestine") << 23 << "a" << true;
    QTest::newRow("mass") << 32 << "z" << true;
    QTest::newRow("legs") << 30 << "a" << true;
}

void ConclusionPhrasesTest::result()
{
    QFETCH(int, organ);
    QFETCH(QString, codes);
    QFETCH(bool, expected);
    // Organ 30 gets the right side because the leg builder takes the side word. The others get an
    // empty side.
    QCOMPARE(build(organ, codes, organ == 30 ? "右" : "").result, expected);
}

// normalSide names the side left unaffected by findings on one side only. It is empty when both
// sides are involved.
void ConclusionPhrasesTest::normalSideName_data()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("carotid both sides") << 29 << "ahf"
                                        << "";
    QTest::newRow("carotid vertebral both") << 29 << "fm"
                                            << "";
    QTest::newRow("carotid steal both") << 29 << "qr"
                                        << "";
    QTest::newRow("carotid right only") << 29 << "a"
                                        << "左侧颈动脉";
    QTest::newRow("carotid right steal") << 29 << "q"
                                         << "左侧颈动脉";
    QTest::newRow("carotid left only") << 29 << "h"
                                       << "右侧颈动脉";
    QTest::newRow("carotid left plaque") << 29 << "p"
                                         << "右侧颈动脉";
    QTest::newRow("vesicles right") << 24 << "a"
                                    << "左侧精囊";
    // A not-found side counts as affected, so the opposite side is the normal one.
    QTest::newRow("vesicles right not found") << 24 << "fg"
                                              << "左侧精囊";
    QTest::newRow("vesicles left not found") << 24 << "n"
                                             << "右侧精囊";
    QTest::newRow("vesicles both") << 24 << "ah"
                                   << "";
}

void ConclusionPhrasesTest::normalSideName()
{
    QFETCH(int, organ);
    QFETCH(QString, codes);
    QFETCH(QString, expected);
    QCOMPARE(build(organ, codes).normalSide, expected);
}

// ureterNormal is false when a finding involves the ureter or the kidney is not found. It is true
// for findings in the kidney alone.
void ConclusionPhrasesTest::ureterNormal_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("ureter stone") << "右"
                                  << "ad" << false;
    QTest::newRow("kidney stone with hydronephrosis") << "右"
                                                      << "gd" << true;
    QTest::newRow("dilated ureter with hydronephrosis") << "左"
                                                        << "ce" << false;
    QTest::newRow("hydronephrosis alone") << "右"
                                          << "e" << true;
    QTest::newRow("intramural stone") << "右"
                                      << "b" << false;
    QTest::newRow("dilated ureter") << "左"
                                    << "c" << false;
    QTest::newRow("cyst") << "右"
                          << "h" << true;
    QTest::newRow("not found") << "右"
                               << "hx" << false;
}

void ConclusionPhrasesTest::ureterNormal()
{
    QFETCH(QString, side);
    QFETCH(QString, codes);
    QFETCH(bool, expected);
    // Left-side rows still use organ 5, because organs 5 and 6 share one builder.
    QCOMPARE(build(5, codes, side).ureterNormal, expected);
}

// pouch flags pouch fluid: v for the uterus, k for early-early, i for early. On the uterus, w
// clears it.
void ConclusionPhrasesTest::pouch_data()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("uterus fluid") << 13 << "v" << true;
    QTest::newRow("uterus myoma and fluid") << 13 << "hv" << true;
    QTest::newRow("uterus unclear clears it") << 13 << "vw" << false;
    QTest::newRow("uterus myoma") << 13 << "h" << false;
    QTest::newRow("early-early fluid") << 19 << "k" << true;
    QTest::newRow("early-early fluid with findings") << 19 << "ak" << true;
    QTest::newRow("early-early twin sacs") << 19 << "i" << false;
    QTest::newRow("early fluid") << 20 << "i" << true;
    // Code k means twins for early pregnancy, not pouch fluid.
    QTest::newRow("early twins") << 20 << "k" << false;
}

void ConclusionPhrasesTest::pouch()
{
    QFETCH(int, organ);
    QFETCH(QString, codes);
    QFETCH(bool, expected);
    QCOMPARE(build(organ, codes).pouch, expected);
}

// bothSides is true when c or d appears anywhere in the adnexa codes.
void ConclusionPhrasesTest::bothSides_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("polycystic") << "c" << true;
    QTest::newRow("theca-lutein cysts") << "d" << true;
    QTest::newRow("polycystic among others") << "ac" << true;
    QTest::newRow("one-sided findings") << "ae" << false;
}

void ConclusionPhrasesTest::bothSides()
{
    QFETCH(QString, codes);
    QFETCH(bool, expected);
    QCOMPARE(build(14, codes).bothSides, expected);
}

QTEST_GUILESS_MAIN(ConclusionPhrasesTest)
#include "tst_conclusionphrases.moc"
