/*
 * Data-driven QtTest cases check the text that the gynaecology describe functions build from a
 * string of checklist codes and a colour-Doppler flag. Each _data slot builds rows from the shared
 * phrase constants, and its paired slot runs once per row: it feeds the codes and flag to one
 * describe function and compares the result. Rows set up by addPhraseColumns stream four values in
 * order: codes, colour, expected text and expected ownCdfi. The adnexa rows add bothSides as a
 * fifth value. The two fetus groups declare only three columns and check the text alone.
 */
#include "DescriptionPhrases.h"
#include "PhraseRows.h"

#include <QTest>

namespace {

// Builds the describe input from a row's values. Fields other than codes and colour keep
// DescriptionInput's defaults.
DescriptionInput input(const QString &codes, bool colour)
{
    DescriptionInput in;
    in.codes = codes;
    in.colour = colour;
    return in;
}

// The rows join these phrases with +, so each expected text reads as the sentences the composer
// should emit, in order. Where a constant ends in a mark, rows add nothing after it. For example,
// kFluidPouch already ends in "。".
const QString kFibroidSubserous = QStringLiteral("子宫壁浆膜下见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样");
const QString kFibroidIntramural = QStringLiteral("子宫壁肌壁间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样");
const QString kFluidPouch = QStringLiteral("子宫直肠窝可见片状无回声区，范围mmXmm。");
// Both Doppler clauses open and close with "，" so they sit between two sentences. The "/" keeps
// both alternatives, as written, in the expected text.
const QString kLowEchoFlow = QStringLiteral("，CDFI低回声区内部及边缘未见血流信号/低回声区边缘可见血流信号，");
const QString kLesionFlow = QStringLiteral("，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号，");

// ---- Uterus ----
const QString kUterusSize = QStringLiteral("子宫前位，大小mmXmmXmm，");
// These three phrases make the plain uterus body. Shape or wall findings take the place of
// kRegularOutline or kPlainWall rather than being added after them, as in the "ik" and "lh" rows.
const QString kRegularOutline = QStringLiteral("轮廓规整，");
const QString kPlainWall = QStringLiteral("前后壁对称，子宫肌壁回声均匀，");
// No closing mark here. Rows append "。" or a following sentence, and a cavity finding such as the
// multiple fibroids' cavity text replaces it.
const QString kPlainCavity = QStringLiteral("宫腔线居中，内膜厚mm");
const QString kMultipleFibroids = QStringLiteral(
    "子宫肌层内见多个大小不等的类圆形不均质低回声区，边缘欠清晰，内呈旋涡样，最大的大小mmXmmXmm");
const QString kThickEndometrium = QStringLiteral("子宫内膜均匀性增厚，边缘规整，最厚处达mm，呈均匀高回声，宫腔线居中");
const QString kAnomalyC = QStringLiteral("子宫横切面见宫底平滑，横径增宽，其内可见两个宫腔内膜回声，中央有一条状等回声的隔，");
const QString kHysterectomy = QStringLiteral("盆腔正中、膀胱后方无子宫结构，仅见阴道闭合气线回声");

// ---- First trimester ----
const QString kEnlargedUterus = QStringLiteral("子宫增大，大小mmXmmXmm，");
const QString kPlainPregnantWall = QStringLiteral("子宫肌壁回声均匀，");
const QString kSingleSac = QStringLiteral("宫腔内见一囊状暗区，大小mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊");
const QString kPlainPregnancy = QStringLiteral(
    "宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动");
const QString kFluidBesideSac = QStringLiteral("孕囊旁可见无回声区，范围mmXmm");

// ---- Adnexa ----
const QString kPolycystic = QStringLiteral(
    "双侧卵巢增大，包膜增厚回声增强，双侧卵巢均可见12个以上卵泡，直径在2—9mm左右，分布于卵巢周边呈蜂窝状或项链状，卵巢髓质面积增大回声增强");
const QString kLuteinCysts = QStringLiteral(
    "双侧卵巢增大，大小mmXmmXmm，双侧卵巢内探及类圆形多房无回声区，壁薄光滑，分隔纤细，透声好，后方回声增强");
const QString kSolidTumour = QStringLiteral("附件区探及一类圆形低回声实质性占位，大小mmXmmXmm，边界清晰。");
const QString kSerousCarcinoma = QStringLiteral(
    "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔透声好");
const QString kMucinousCarcinoma = QStringLiteral(
    "附件区探及一囊实混合性包块，大小mmXmmXmm，内见增厚分隔，囊壁不规则增厚，包块内可见较大实质性结节，囊腔无回区有胶冻样点状回声");
const QString kThickSeptaFlow = QStringLiteral("，CDFI增厚囊壁及分隔内见丰富血流信号。");
const QString kTeratoma = QStringLiteral(
    "附件区探及一囊性包块，大小mmXmmXmm，边界清楚，包膜完整，内见一mmXmmXmm强回声团，边界较清楚，附着于侧壁，呈面团征。内见一强回声水平分界线，线上为细密均匀的强回声，水平线下为无回声区，呈脂液分层征。内部回声细密，伴有点状强回声，呈星花征。囊壁可见隆起的强回声结节，类乳头状，后方伴有声影，呈壁立结节征。囊内见点状、斑片状、团状强回声，后方声衰减明显，呈杂乱结构征。内见多个小囊，呈多囊征");

// ---- Fetus ----
const QString kFetusOpening = QStringLiteral("宫内可见1个胎儿，胎方位位，");
const QString kEmSkull = QStringLiteral("颅骨光环完整，双顶径mm，头围mm，");
const QString kEmSpine = QStringLiteral("脊柱排列规整，头臀长mm，");
const QString kFemur = QStringLiteral("股骨长mm，");
const QString kEmHeart = QStringLiteral("可见胎心博动及胎动，心率次/分，律齐，");
const QString kEmAbdomen = QStringLiteral("腹部未见明显异常回声，");
const QString kEmPlacenta = QStringLiteral("胎盘0级附着于壁，厚mm，");
const QString kAbruption = QStringLiteral(
    "胎盘与子宫壁间见形态不规则边缘粗糙的无回声区，内散在斑点状强回声，胎盘明显增厚达mm，向羊膜腔膨出，");
const QString kAbruptionFluid = QStringLiteral("羊水深径mm，羊水指数mm，羊水中散在点状高回声，");
const QString kDeadFetus = QStringLiteral("颅骨呈叠瓦状，双顶径mm，颅内结构不清，");
const QString kSingleVentricle = QStringLiteral("心脏四腔结构消失，仅见一个心房一个心室，");

const QString kMlHead = QStringLiteral("颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，");
const QString kMlCordSpineFemur = QStringLiteral("无脐带绕颈，脊柱连续整齐，股骨长mm，");
const QString kMlHeart = QStringLiteral("四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，");
const QString kMlAbdomen = QStringLiteral("腹壁完整，肝脏、胃泡、肾、膀胱可见，");
const QString kMlPlacentaFluid = QStringLiteral("胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，");
const QString kMlUmbilical = QStringLiteral("脐带可见2根脐动脉及1根脐静脉");
const QString kMlTail = QStringLiteral("受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
// Built from earlier constants at namespace scope. Within one translation unit these are
// initialised in definition order, so this line must stay below every part it joins. It stops
// before kMlAbdomen so rows can insert abdominal findings between kMlAbdomen and the
// abdominal-circumference phrase, as the "dcut" row does.
const QString kMlPlainTillAbdomen = kFetusOpening + kMlHead + kMlCordSpineFemur + kMlHeart;

} // namespace

// Each private slot is a QtTest test function. A slot named X_data fills the table that slot X
// then reads, once per row.
class GynaecologyPhrasesTest : public QObject
{
    Q_OBJECT

private slots:
    void uterus_data();
    void uterus();
    void earlyEarlyPregnancy_data();
    void earlyEarlyPregnancy();
    void earlyPregnancy_data();
    void earlyPregnancy();
    void adnexa_data();
    void adnexa();
    void earlyMidPregnancy_data();
    void earlyMidPregnancy();
    void midLatePregnancy_data();
    void midLatePregnancy();
};

// Pairs of colour and B-mode rows with the same codes expect the same ownCdfi value. Both "unclear
// picture" rows expect false and both thick-endometrium rows expect true, so the flag follows the
// ticked codes, not the colour switch. Colour rows insert CDFI clauses where B-mode rows close
// with "。".
void GynaecologyPhrasesTest::uterus_data()
{
    addPhraseColumns();
    // Both rows containing "w" expect only this sentence, whatever else is ticked, with ownCdfi
    // false.
    const QString repeat = QStringLiteral("膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。");
    QTest::newRow("unclear picture wins, colour") << "hwa" << true << repeat << false;
    QTest::newRow("unclear picture wins, B-mode") << "w" << false << repeat << false;
    // The hysterectomy text carries no closing mark. The row adds "。" on its own, or "，" and the
    // pouch-fluid sentence when "v" is also ticked.
    QTest::newRow("after hysterectomy") << "u" << true << kHysterectomy + "。" << false;
    QTest::newRow("after hysterectomy, with pouch fluid")
        << "vu" << true << kHysterectomy + "，子宫直肠窝可见片状无回声区，范围mmXmm。" << false;
    // A fibroid's clause ticked together with the hysterectomy is not in the text.
    QTest::newRow("after hysterectomy, fibroid dropped") << "ku" << true << kHysterectomy + "。" << true;
    // The intramural fibroid follows the multiple fibroids. kLowEchoFlow comes after the first and
    // kLesionFlow after the second, and both cavity sentences appear, each keeping its "/"
    // alternatives.
    QTest::newRow("multiple and intramural fibroids: both cavity sentences, colour")
        << "ik" << true
        << kUterusSize + "形态失常，表面凹凸不平，" + kMultipleFibroids + kLowEchoFlow + kFibroidIntramural + kLesionFlow
               + "宫腔线偏离中心/居中，内膜厚mm，宫腔线居中/偏离中心，内膜厚mm。"
        << true;
    // In colour, the endometrium's own CDFI clause replaces the closing "。" of the B-mode row
    // below.
    QTest::newRow("thick endometrium, colour") << "m" << true
                                               << kUterusSize + kRegularOutline + kPlainWall + kThickEndometrium
                                                      + "，CDFI子宫内膜未探及流信号。"
                                               << true;
    QTest::newRow("thick endometrium, B-mode") << "m" << false << kUterusSize + kRegularOutline + kPlainWall + kThickEndometrium + "。"
                                               << true;
    // The cavity already holds the multiple fibroids' sentence, so the endometrium sentence is not used.
    QTest::newRow("thick endometrium after multiple fibroids, B-mode")
        << "km" << false << kUterusSize + "形态失常，表面凹凸不平，" + kMultipleFibroids + "，宫腔线偏离中心/居中，内膜厚mm。" << true;
    // The stump sentence replaces the whole uterus body. A ticked fibroid leaves no text here, yet
    // ownCdfi is still expected true.
    QTest::newRow("cervical stump with a device; the fibroid goes")
        << "dth" << true << "子宫次全切除手术后宫颈残端大小mmXmm，形态规则，实质回声尚均匀，宫腔正中探及节育环强回声。" << true;
    // The submucous sentence opens with "，" after the plain wall's own comma.
    QTest::newRow("submucous fibroid, colour")
        << "j" << true
        << kUterusSize + kRegularOutline + kPlainWall
               + "，宫腔区域间见一类圆形欠均质低回声区，大小mmXmmXmm，边缘欠清晰，内呈旋涡样，CDFI病灶内部及边缘未见血流信号/病灶边缘可见血流信号。"
        << true;
    // Only the kAnomalyC text appears, with no regular-outline phrase. It is followed by the plain
    // wall and cavity, and ownCdfi is false.
    QTest::newRow("last anomaly wins, nothing else") << "ca" << true << kUterusSize + kAnomalyC + kPlainWall + kPlainCavity + "。" << false;
    QTest::newRow("subserous fibroid and adenomyosis, B-mode")
        << "lh" << false
        << kUterusSize + "子宫表面局部隆起，形态饱满，表面光滑，" + kFibroidSubserous + "，"
               + "子宫壁肌层增厚，回声粗糙，内见多个小无回声区，" + kPlainCavity + "。"
        << true;
    // The cervical findings take kPlainWall's place, and the pouch-fluid sentence ends the text
    // after kPlainCavity.
    QTest::newRow("cervical findings and pouch fluid, colour")
        << "vsg" << true
        << kUterusSize + kRegularOutline + "子宫颈部探及一小囊样无回声区，大小mmXmm，"
               + "宫颈外口处见一欠规则低回声区，大小mmXmmXmm，边界尚清，内部回声尚均匀，CDFI病灶可见丰富血流信号，频谱为呈高速低阻型动脉血流，"
               + kPlainCavity + "，子宫直肠窝可见片状无回声区，范围mmXmm。"
        << true;
    // Five cavity and device findings in one row fix their order. The endometrial sentences come
    // before the two device sentences, kPlainCavity is gone, and only the last device sentence
    // ends in "。".
    QTest::newRow("cavity findings and devices in order, colour")
        << "fepon" << true
        << kUterusSize + kRegularOutline + kPlainWall
               + "子宫内膜厚mm，子宫内膜局部回声增强不均匀，内见一椭圆形/舌状/乳头状高回声团，大小mmXmmXmmm，边界清无包膜，CDFI高回声团内未见血流信号，"
               + "内膜不规则增厚，最厚处约mm，CDFI示可见少量血流信号，"
               + "宫腔内呈蜂窝状充满大小不等的无回声区，CDFI蜂窝状回声区可见稀疏星点状血流信号，PI>1，RI0.78±0.07，"
               + "宫内探及节育环强回声，下缘位于宫颈内口，上缘距宫腔底>20mm，"
               + "宫内探及节育环强回声，节育环偏离子宫内膜，位于子宫肌壁低回声内。"
        << true;
    // In B-mode neither the mole nor the choriocarcinoma text has a CDFI clause, yet ownCdfi stays
    // true.
    QTest::newRow("invasive mole and choriocarcinoma, B-mode")
        << "rq" << false
        << kUterusSize + kRegularOutline + "子宫肌层内见一蜂窝状回声不均区，大小mmXmmXmm，内充满大小不等的无回声区，"
               + "子宫肌层见一回声极度不均区，大小mmXmmXmm，内可见不规则强回声、弱回声、无回声，" + kPlainCavity + "。"
        << true;
}

// checkPhraseRow receives the describe function itself and reads the current row that uterus_data
// added.
void GynaecologyPhrasesTest::uterus()
{
    checkPhraseRow(describe::uterus);
}

// Every row opens with kEnlargedUterus. Wall findings take kPlainPregnantWall's place, and the
// two-sac finding replaces kSingleSac.
void GynaecologyPhrasesTest::earlyEarlyPregnancy_data()
{
    addPhraseColumns();
    // kFluidPouch carries its own "。", so the row only adds the "，" that joins it to the sac
    // sentence.
    QTest::newRow("pouch fluid, B-mode") << "k" << false << kEnlargedUterus + kPlainPregnantWall + kSingleSac + "，" + kFluidPouch << false;
    QTest::newRow("two sacs with fluid beside")
        << "ji" << true
        << kEnlargedUterus + kPlainPregnantWall
               + "宫腔内见两个独立的囊状暗区，大小分别为mmXmmXmm、mmXmmXmm，囊壁厚呈高回声，其内未见胎芽及卵黄囊，囊状暗区旁可见无回声区，范围mmXmm。"
        << false;
    // With "h" and "g" both ticked, only the displaced-device sentence appears. "g" alone gives
    // the beside-the-sac wording in the next row.
    QTest::newRow("displaced device wins") << "hg" << true
                                           << kEnlargedUterus + kPlainPregnantWall + kSingleSac + "，子宫处探及节育环强回声。" << false;
    QTest::newRow("device beside the sac") << "g" << true
                                           << kEnlargedUterus + kPlainPregnantWall + kSingleSac + "，囊状暗区旁可见节育环强回声。" << false;
    // Each colour fibroid is followed by kLesionFlow. This row expects ownCdfi true, while the
    // device rows expect false.
    QTest::newRow("bicornuate with fibroids, colour")
        << "edb" << true
        << kEnlargedUterus + "子宫横面见宫底有一凹陷，子宫中段至宫底可见两个宫腔，只见单个宫颈，子宫表面局部隆起，" + kFibroidSubserous
               + kLesionFlow + kFibroidIntramural + kLesionFlow + kSingleSac + "。"
        << true;
    QTest::newRow("cervical cyst") << "f" << false << kEnlargedUterus + "子宫颈部探及一小囊样无回声区，大小mmXmmXmm，" + kSingleSac + "。"
                                   << false;
}

void GynaecologyPhrasesTest::earlyEarlyPregnancy()
{
    checkPhraseRow(describe::earlyEarlyPregnancy);
}

void GynaecologyPhrasesTest::earlyPregnancy_data()
{
    addPhraseColumns();
    // The abortion sentence already ends with the fluid-beside phrase, so ticking "l" adds no
    // second copy.
    QTest::newRow("inevitable abortion already names the fluid")
        << "ml" << true
        << kEnlargedUterus + kPlainPregnantWall
               + "宫内见一皱缩变形孕囊，边缘缺损，胎囊位置下移，胚胎长mm，CDFI未探及胎心搏动，孕囊旁可见无回声区，范围mmXmm。"
        << true;
    // kFluidBesideSac has no full stop, so the row appends "。". At this stage the default sac text
    // is kPlainPregnancy, not kSingleSac.
    QTest::newRow("fluid beside a plain sac, B-mode")
        << "l" << false << kEnlargedUterus + kPlainPregnantWall + kPlainPregnancy + "，" + kFluidBesideSac + "。" << false;
    QTest::newRow("missed abortion, colour")
        << "o" << true
        << kEnlargedUterus + kPlainPregnantWall + "宫内见一形态欠规整孕囊，大小mmXmmXmm，胚胎萎小，长mm，CDFI无心管搏动，卵黄囊结构不清。"
        << true;
    QTest::newRow("missed abortion, B-mode") << "o" << false
                                             << kEnlargedUterus + kPlainPregnantWall
                                                    + "宫内见一形态欠规整孕囊，大小mmXmmXmm，胚胎萎小，长mm，卵黄囊结构不清。"
                                             << true;
    // This finding also swaps kEnlargedUterus for a smaller-uterus opening, and no separate
    // fluid-beside sentence appears for "l".
    QTest::newRow("overdue abortion shrinks the uterus, colour")
        << "pl" << true
        << "子宫小于停经孕周，" + kPlainPregnantWall
               + "宫腔内回声杂乱，孕囊变形/结构不清，残存胚胎呈不规则形高回声，可见宫腔积液，CDFI宫腔内未探及血流信号。"
        << true;
    QTest::newRow("incomplete abortion, B-mode")
        << "n" << false
        << kEnlargedUterus + kPlainPregnantWall + "宫腔内未见正常孕囊，宫腔内见不规则高回声组织，大小mmXmmXmm，内可见少量无回声区。"
        << true;
    QTest::newRow("one sac with twins replaces two sacs")
        << "kj" << true
        << kEnlargedUterus + kPlainPregnantWall
               + "宫腔内见一孕囊，大小mmXmmXmm，孕囊内可见两个胚胎，两个胚胎均可见胎心博动，顶臀长分别为mm（相当于孕周天）、mm（相当于孕周天）。"
        << false;
    // The double-uterus text sits between the uterus size and kPlainPregnantWall. The device
    // sentence ends in "，" so that kFluidPouch closes the text.
    QTest::newRow("double uterus, device and pouch fluid")
        << "iha" << true
        << kEnlargedUterus + "子宫横切面见两个宫腔，可见两个宫颈及两条阴道气体回声，" + kPlainPregnantWall + kPlainPregnancy
               + "，子宫处探及节育环强回声，" + kFluidPouch
        << false;
}

void GynaecologyPhrasesTest::earlyPregnancy()
{
    checkPhraseRow(describe::earlyPregnancy);
}

// bothSides is added after the standard columns, so every adnexa row streams it as the fifth
// value.
void GynaecologyPhrasesTest::adnexa_data()
{
    addPhraseColumns();
    QTest::addColumn<bool>("bothSides");
    // In this table only the polycystic and lutein rows expect bothSides true.
    QTest::newRow("polycystic ovaries describe both sides") << "c" << true << kPolycystic + "，CDFI卵巢间质血流信号丰富。" << true << true;
    QTest::newRow("lutein cysts and solid tumour, B-mode") << "md" << false << kLuteinCysts + "。" + kSolidTumour << true << true;
    // Each carcinoma gets its own copy of kThickSeptaFlow. The expected order follows the
    // checklist, not the order of characters in the code string.
    QTest::newRow("carcinomas in checklist order, serous first")
        << "ki" << true << kSerousCarcinoma + kThickSeptaFlow + kMucinousCarcinoma + kThickSeptaFlow << true << false;
    // kSolidTumour already ends in "。" and gets no CDFI clause even in colour, so ownCdfi is
    // false.
    QTest::newRow("solid tumour has no clause") << "m" << true << kSolidTumour << false << false;
    // The teratoma text contains several inner "。". Only its end joins the Doppler clause, with
    // "，".
    QTest::newRow("teratoma keeps its inner full stops") << "l" << true << kTeratoma + "，CDFI囊内及周边未探及血流信号。" << true << false;
}

// Fetches the columns itself rather than using checkPhraseRow, because this table has the extra
// bothSides check.
void GynaecologyPhrasesTest::adnexa()
{
    QFETCH(QString, codes);
    QFETCH(bool, colour);
    const DescriptionPhrase phrase = describe::adnexa(input(codes, colour));
    QTEST(phrase.text, "text");
    QTEST(phrase.ownCdfi, "ownCdfi");
    QTEST(phrase.bothSides, "bothSides");
}

// Only three columns, so these rows carry no ownCdfi expectation.
void GynaecologyPhrasesTest::earlyMidPregnancy_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");

    // A shared ending for the fetal-death rows. It has no closing mark, so each row picks "。", the
    // colour no-flow clause or the single-artery sentence.
    const QString deadTail = QStringLiteral(
        "股骨长mm，胸廓塌陷，胎心胎动消失，胸腹部及肢体皮下组织层呈双层回声，胎盘肿胀厚达mm，羊水减少，羊水无回声区内悬浮斑点状回声，深径mm");

    QTest::newRow("cord round the neck, B-mode")
        << "a" << false
        << kFetusOpening + kEmSkull + "可见脐带绕颈圈，" + kEmSpine + kFemur + kEmHeart + kEmAbdomen + kEmPlacenta + "羊水深径mm。";
    QTest::newRow("fetal death, B-mode: only the last comma becomes a full stop")
        << "k" << false << kFetusOpening + kDeadFetus + kEmSpine + deadTail + "。";
    QTest::newRow("fetal death, colour") << "k" << true << kFetusOpening + kDeadFetus + kEmSpine + deadTail + "，未探及脐带血流信号。";
    // The B-mode single-artery sentence has no CDFI prefix, unlike the colour wording in the next
    // row.
    QTest::newRow("fetal death keeps the single artery sentence in B-mode")
        << "bk" << false << kFetusOpening + kDeadFetus + kEmSpine + deadTail + "，脐带仅见一条脐动脉一条脐静脉。";
    QTest::newRow("single umbilical artery, colour") << "b" << true
                                                     << kFetusOpening + kEmSkull + kEmSpine + kFemur + kEmHeart + kEmAbdomen + kEmPlacenta
                                                            + "羊水深径mm，CDFI仅见一条脐动脉一条脐静脉。";
    // "\\" in the C++ literal is one backslash character, which the expected text keeps between
    // the two alternatives. The abruption's own fluid wording replaces the plain fluid depth.
    QTest::newRow("placenta findings in step order, with the backslash")
        << "dec" << true
        << kFetusOpening + kEmSkull + kEmSpine + kFemur + kEmHeart + kEmAbdomen + kEmPlacenta + "胎盘下缘达到\\覆盖宫颈内口，"
               + "胎盘侧局部呈柱状体样横越羊膜腔与对侧胎盘相连，柱体内部回声与胎盘实质回声相似，" + kAbruption
               + "羊水深径mm，羊水指数mm，羊水中散在点状高回声。";
    // The single-ventricle text replaces kEmHeart, and its heart-rate phrase follows a CDFI
    // clause.
    QTest::newRow("single ventricle, colour") << "h" << true
                                              << kFetusOpening + kEmSkull + kEmSpine + kFemur + kSingleVentricle
                                                     + "CDFI只显示一条房室血流，心率次/分，律齐，" + kEmAbdomen + kEmPlacenta
                                                     + "羊水深径mm。";
    // The anencephaly text replaces kEmSkull, the spina bifida text replaces kEmSpine, and
    // gastroschisis replaces kEmAbdomen.
    QTest::newRow("anencephaly wins, spina bifida, gastroschisis, B-mode")
        << "jigf" << false
        << kFetusOpening + "头部未见圆形颅骨光环，仅见一团强回声，大小约mmXmmXmm，"
               + "脊柱失去正常平行结构，腰骶部回声紊乱，向外突起一包块，大小约mmXmmXmm，" + kFemur + kEmHeart
               + "腹壁连续性中断，腹腔脏器由此脱入羊水中，在羊水中漂浮，" + kEmPlacenta + "羊水深径mm。";
}

// Only the text member is compared.
void GynaecologyPhrasesTest::earlyMidPregnancy()
{
    QFETCH(QString, codes);
    QFETCH(bool, colour);
    QTEST(describe::earlyMidPregnancy(input(codes, colour)).text, "text");
}

void GynaecologyPhrasesTest::midLatePregnancy_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");

    // The composer's normal mid-late sentence, as it reads in each report type.
    const QString normalHead = QStringLiteral(
        "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉");
    // normalHead spells out, as one literal, the same text as kMlPlainTillAbdomen + plainTail +
    // kMlUmbilical. An edit to any of those parts needs the same edit in normalHead.
    const QString plainTail = kMlAbdomen + "腹围mm，" + kMlPlacentaFluid;

    // Colour adds the S/D clause before the full stop. kMlTail always follows the closing mark.
    QTest::newRow("low-lying placenta reads as normal, colour") << "e" << true << normalHead + "，脐动脉血流S/D=。" + kMlTail;
    QTest::newRow("low-lying placenta reads as normal, B-mode") << "e" << false << normalHead + "。" + kMlTail;
    // The single-artery text replaces kMlUmbilical. In B-mode the CDFI and S/D parts go, leaving
    // "，" straight before kMlTail.
    QTest::newRow("single umbilical artery, colour")
        << "b" << true
        << kMlPlainTillAbdomen + plainTail + "脐带横切面呈“吕”字形，CDFI仅见一条脐动脉一条脐静脉，脐动脉血流S/D=，" + kMlTail;
    QTest::newRow("single umbilical artery, B-mode")
        << "b" << false << kMlPlainTillAbdomen + plainTail + "脐带横切面呈“吕”字形，" + kMlTail;
    QTest::newRow("abdominal findings in step order")
        << "dcut" << false
        << kMlPlainTillAbdomen + kMlAbdomen
               + "左上腹见两个相通的无回声区，大小分别为mmXmm、mmXmm，腹腔见肠袢扩张内径大于23mm，右肾窦分离mm，左肾窦分离mm，腹围mm，"
               + kMlPlacentaFluid + kMlUmbilical + "。" + kMlTail;
    // This row has no posterior-fossa phrase, and its own limb measures replace the femur phrase
    // of kMlCordSpineFemur.
    QTest::newRow("thanatophoric dysplasia")
        << "v" << false
        << kFetusOpening + "颅骨光环增大，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，无脐带绕颈，脊柱连续整齐，"
               + "四肢长骨明显缩短，股骨长约mm，肱骨长约mm，胸围明显缩小，约mm，" + kMlHeart + "腹部明显膨隆，" + plainTail + kMlUmbilical
               + "。" + kMlTail;
    // In colour the death text ends with a no-flow cord sentence. The B-mode row keeps the normal
    // umbilical wording instead.
    QTest::newRow("fetal death, colour")
        << "w" << true
        << kFetusOpening + kDeadFetus + kMlCordSpineFemur + "胸廓塌陷，胎心胎动消失，胸腹部及肢体皮下组织层呈双层回声，" + kMlAbdomen
               + "腹围mm，胎盘肿胀厚达mm，羊水减少，羊水无回声区内悬浮斑点状回声，深径mm，脐带未探及血流信号。" + kMlTail;
    QTest::newRow("fetal death, B-mode")
        << "w" << false
        << kFetusOpening + kDeadFetus + kMlCordSpineFemur + "胸廓塌陷，胎心胎动消失，胸腹部及肢体皮下组织层呈双层回声，" + kMlAbdomen
               + "腹围mm，胎盘肿胀厚达mm，羊水减少，羊水无回声区内悬浮斑点状回声，深径mm，脐带可见2根脐动脉及1根脐静脉。" + kMlTail;
    // "p", "n" and "m" all touch the head, and only the anencephaly text appears.
    QTest::newRow("anencephaly replaces the other head findings")
        << "pnm" << false
        << kFetusOpening + "头部未见圆形颅骨光环，仅见一团强回声，大小约mmXmmXmm，" + kMlCordSpineFemur + kMlHeart + plainTail
               + kMlUmbilical + "。" + kMlTail;
    // The encephalocele head drops the posterior-fossa phrase, the cleft-lip text follows, and the
    // cord-round-neck phrase replaces "无脐带绕颈".
    QTest::newRow("encephalocele replaces hydrocephalus, cleft lip, cord round the neck")
        << "aolm" << false
        << kFetusOpening + "颅骨光环连续性中断，宽约cm，缺口处可见囊实性包块向外突出，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，"
               + "面部冠状切面见唇弓回声中断，呈溃堤状，上唇结节回声消失，脐带绕颈圈，脊柱连续整齐，股骨长mm，" + kMlHeart + plainTail
               + kMlUmbilical + "。" + kMlTail;
    // The central previa text alone states the placenta position. Circumvallate and accreta follow
    // it, and the S/D clause still closes the colour text.
    QTest::newRow("central previa wins, circumvallate and accreta, colour")
        << "jihgf" << true
        << kMlPlainTillAbdomen + kMlAbdomen + "腹围mm，" + "胎盘位于子宫下段，厚mm，成熟度级，胎盘实质回声完全覆盖子宫颈内口，"
               + "胎盘边缘呈环状/片/柱状突向羊膜腔，胎盘边缘突起处的内部回声与胎盘实质回声相似，"
               + "胎盘部明显增厚，内见多个不规则无回声区，其内呈翻滚云雾状，内未见血流信号，胎盘后间隙消失，胎盘附着处子宫肌层菲薄/消失，血流信号丰富，"
               + "羊水深径mm，羊水指数mm，" + kMlUmbilical + "，脐动脉血流S/D=。" + kMlTail;
    // In B-mode the accreta text loses its two flow phrases.
    QTest::newRow("placenta accreta, B-mode")
        << "j" << false
        << kMlPlainTillAbdomen + kMlAbdomen + "腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，"
               + "胎盘部明显增厚，内见多个不规则无回声区，其内呈翻滚云雾状，胎盘后间隙消失，胎盘附着处子宫肌层菲薄/消失，"
               + "羊水深径mm，羊水指数mm，" + kMlUmbilical + "。" + kMlTail;
    // The abruption brings kAbruptionFluid in place of the fluid part of kMlPlacentaFluid.
    QTest::newRow("abruption and marginal previa")
        << "kf" << false
        << kMlPlainTillAbdomen + kMlAbdomen + "腹围mm，" + "胎盘位于子宫壁，厚mm，成熟度级，下缘紧靠子宫颈内口，未覆盖子宫颈内口，"
               + kAbruption + kAbruptionFluid + kMlUmbilical + "。" + kMlTail;
    // The spina bifida text replaces kMlCordSpineFemur's spine phrase, the single ventricle
    // replaces the four-chamber phrase, and gastroschisis replaces kMlAbdomen.
    QTest::newRow("single ventricle, spina bifida, gastroschisis, colour")
        << "sqr" << true
        << kFetusOpening + kMlHead + "无脐带绕颈，脊柱失去正常平行结构，腰骶部回声紊乱，向外突起一包块，大小约mmXmmXmm，" + kFemur
               + kSingleVentricle + "CDFI只显示一条房室血流，心率次/分，律齐，双侧胎肺呈均匀中等回声，"
               + "腹壁连续性中断，腹腔脏器由此脱入羊水中，在羊水中漂浮，腹围mm，" + kMlPlacentaFluid + kMlUmbilical + "，脐动脉血流S/D=。"
               + kMlTail;
}

void GynaecologyPhrasesTest::midLatePregnancy()
{
    QFETCH(QString, codes);
    QFETCH(bool, colour);
    QTEST(describe::midLatePregnancy(input(codes, colour)).text, "text");
}

// Runs the tests under a core application with no GUI. The .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(GynaecologyPhrasesTest)
#include "tst_gynaecologyphrases.moc"
