/*
 * Data-driven QtTest cases check the description text built for heart, carotid and vertebral,
 * leg-vessel, eye, thyroid, breast and superficial-mass findings. The inputs are checklist codes,
 * a colour-Doppler flag and, for legs and eyes, a side string. Phrase constants and small builder
 * functions in the anonymous namespace assemble each expected text. Each _data slot fills a table,
 * and its paired slot runs per row and calls one describe function. Tables set up by
 * addPhraseColumns go through checkPhraseRow with an expected ownCdfi column. The carotid, leg and
 * eye slots fetch their own columns and require ownCdfi true on every row.
 */
#include "DescriptionPhrases.h"
#include "PhraseRows.h"

#include <QTest>

namespace {

// side defaults to an empty string. Only the legVessels and eye tests pass one.
DescriptionInput input(const QString &codes, bool colour, const QString &side = {})
{
    DescriptionInput in;
    in.codes = codes;
    in.colour = colour;
    in.side = side;
    return in;
}

// ---- Heart ----
const QString kHeartMeasurements = QStringLiteral(
    "心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。");
// Starts with "\r\n    " so the Doppler part forms its own indented paragraph between the
// measurements and the imaging. Only colour rows include it.
const QString kHeartDoppler = QStringLiteral(
    "\r\n    频谱多谱勒：主动脉根部m/s，降主动脉m/s，主肺动脉m/s，二尖瓣m/s，三尖瓣m/s。\r\n    彩色多谱勒：二尖瓣返流，三尖瓣返流，主动脉瓣返流，肺动脉瓣返流，心房水平分流，心室水平分流，大动脉水平分流。");
const QString kHeartImaging = QStringLiteral(
    "\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。");

// ---- Carotid ----
const QString kCarotidOpening = QStringLiteral(
    "    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右颈动脉内-中膜厚mm，左颈动脉内-中膜厚mm，");
// Each side's intima has three phrases: smooth, rough and mostly smooth. Plaque rows follow the
// rough or mostly-smooth phrase with "，" and the plaque text. Otherwise the side ends with
// kIntimaFlow in colour or "。" in B-mode.
const QString kRightSmooth = QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜表面光滑");
const QString kRightRough = QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜表面毛糙");
const QString kRightMostlySmooth = QStringLiteral("右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑");
const QString kLeftSmooth = QStringLiteral("左颈总动脉、左颈内动脉、左颈外动脉内膜表面光滑");
const QString kLeftRough = QStringLiteral("左颈总动脉、左颈内动脉、左颈外动脉内膜表面毛糙");
const QString kLeftMostlySmooth = QStringLiteral("左颈总动脉、左颈内动脉、左颈外动脉内膜大体尚光滑");
// Opens with "，" and ends with "。", closing one side's sentence in colour rows.
const QString kIntimaFlow = QStringLiteral("，CDFI彩色血流充盈良好，PW频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。");
// Begins with "壁" and is preceded by the vessel name, for example "右颈总动脉" + kPlaque.
const QString kPlaque = QStringLiteral("壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不平整，纤维帽不完整");

// Builds one vessel's colour plaque text with three alternatives separated by "//": plaque alone,
// narrowing and occlusion. Each alternative is followed by its own CDFI clause ending in "。".
QString plaqueColour(const QString &vessel)
{
    return vessel + kPlaque + QStringLiteral("，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变。")
           + QStringLiteral("//斑块处管径变窄，狭窄程度约%")
           + QStringLiteral("，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI。") + QStringLiteral("//斑块处血管完全闭塞")
           + QStringLiteral("，CDFI远端无血流信号。");
}

// The B-mode form keeps the same three alternatives without clauses, each ending in "。". For
// example, plaqueBMode("左颈外动脉") ends with "…血管完全闭塞。".
QString plaqueBMode(const QString &vessel)
{
    return vessel + kPlaque + QStringLiteral("。//斑块处管径变窄，狭窄程度约%。//斑块处血管完全闭塞。");
}

// Indented with four spaces like kCarotidOpening, because it opens the second paragraph.
const QString kVertebralNormal = QStringLiteral("    双侧椎动脉管径大小正常，");
const QString kVertebralCourseNormal = QStringLiteral("两侧椎动脉走行正常，");
// No closing mark. Rows add "。", or "，" when a vertebral plaque follows.
const QString kVertebralForward = QStringLiteral("CDFI两侧椎动脉血流色彩与同侧颈总动脉相同");

// Puts the carotid and vertebral paragraphs on separate lines, each ending "\r\n", so every
// carotid row expects a trailing line break.
QString carotidText(const QString &carotids, const QString &vertebrals)
{
    return carotids + QStringLiteral("\r\n") + vertebrals + QStringLiteral("\r\n");
}

// ---- Leg vessels ----
const QString kArteryA = QStringLiteral(
    "动脉内膜粗糙，管壁增厚，回声增强，血管呈不规则扭曲，在动脉处管腔内见一高/低回声附壁斑块，大小mmXmmXmm，形态不规则，表面不光滑，内部回声不均，斑块处管腔变窄，内径mm//斑块处管腔闭塞");
const QString kArteryAFlow = QStringLiteral(
    "，CDFI斑块处血流形态不规则，血流变细，局部血流色彩明亮呈五彩镶嵌血流，PW频带增宽，峰值流速cm/s，RI，舒张期反向血流消失。//CDFI闭塞处彩色血流信号中断，PW闭塞处及下端未见血流信号。");
const QString kArteryC = QStringLiteral("动脉处管腔内见一实性低、高回声团块填塞血管腔，大小mmXmmXmm，近心端较整齐，内部回声不均");
const QString kArteryG = QStringLiteral(
    "动脉处血管形态结构失常，动、静脉局限性扩张呈梭形，内径分别为mm、mm，血管内呈一致性暗区，动静脉之间见一洞口状/管状异常瘘口连通动静脉");
// Closes the artery part once any arterial finding is listed. With no arterial finding,
// kNormalArteries names every artery instead.
const QString kOtherArteries = QStringLiteral(
    "下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。");
const QString kNormalArteries = QStringLiteral(
    "股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。");
// The venous counterpart: kOtherVeins follows vein findings, and kNormalVeins is used when there
// are none.
const QString kOtherVeins = QStringLiteral(
    "下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。");
const QString kNormalVeins = QStringLiteral(
    "股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。");
// The thrombosis text is split around a second side string. Rows write side + kVeinKBefore + side
// + kVeinKAfter, then kVeinKFlow in colour or "。" in B-mode.
const QString kVeinKBefore = QStringLiteral(
    "静脉管径增宽，静脉至静脉水平段管腔内可见实质性回声低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪。");
const QString kVeinKAfter = QStringLiteral(
    "侧下肢及足部皮下浅筋膜层增厚，回声轻度增强，深浅筋膜之间可探及不规则低回声带，散布于增厚的浅筋膜层的深面，以小腿下端及足背部为重");
const QString kVeinKFlow = QStringLiteral(
    "。CDFI(完全栓塞时)病变处及其近端无彩色血流信号，PW病变区及其近、远端未取到血流频谱信号。//CDFI(部分栓塞时)于低、等回声团边缘或中间有条带状或点状彩色血流，血流束明显变细，粗细不一，PW非病变部位取样时可探及连续性血流频谱，不随呼吸运动而变化。");
const QString kVeinL = QStringLiteral(
    "静脉局部曲张，管径增宽明显，管壁不均匀增厚，管壁回声增强，血管腔内可见实质性低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪");
const QString kVeinH = QStringLiteral("静脉管径增宽，内径约mm，管壁光滑，静脉瓣相对短小，边缘较模糊，探头加压后管腔能被完全压瘪，");
const QString kVeinJ = QStringLiteral("隐静脉增宽，内径约mm，其远端浅静脉扩张纡曲，探头加压后管腔能被完全压瘪，内膜光滑，管腔内透声好");

// ---- Eye ----
const QString kIris = QStringLiteral("虹膜对称，");
// Default lens, vitreous and fundus phrases. A finding in one part replaces that part's default,
// for example kLensA in place of kClearLens.
const QString kClearLens = QStringLiteral("晶状体呈凸透镜样无回声，");
const QString kClearVitreous = QStringLiteral("玻璃体呈无回声，");
const QString kSmoothFundus = QStringLiteral("眼底呈光滑带状回声，");
const QString kOpticNerve = QStringLiteral("视神经位于眼底中央后方，呈带状低回声，");
// Only colour rows end with this sentence. B-mode rows end the optic-nerve sentence with "。"
// instead.
const QString kEyeWallFlow = QStringLiteral("CDFI眼球壁无血流信号，视网膜中央动静脉可见。");
// Neither vitreous band text carries a closing mark. After either band the expected text has
// neither kClearVitreous nor kSmoothFundus.
const QString kVitreousF = QStringLiteral("玻璃体区域内见与眼球壁相连的连续光滑的中高回声带，不与视盘相连，运动度大，后运动明显");
const QString kVitreousG = QStringLiteral("玻璃体区域内见长弧形连续光滑的中高回声带，不与眼底相连，运动度大，后运动明显");
const QString kBandFlow = QStringLiteral("，CDFI中高回声带内未见血流信号，");
const QString kVitreousD = QStringLiteral("玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，");
const QString kVitreousK = QStringLiteral(
    "玻璃体内见多个弧形高回声带，与球壁相连，不与视盘相连，其凸面均指向玻璃体中轴，呈玫瑰花征，有轻度运动，无后运动");
const QString kFundusL = QStringLiteral("玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均");
const QString kFundusM = QStringLiteral("玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减");
const QString kLensA = QStringLiteral("晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，");
const QString kLensB = QStringLiteral("晶状体位置的异常，一侧悬空位于玻璃体内，一侧相连悬挂职于睫状突上，");
const QString kLensC = QStringLiteral("玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，");

// ---- Thyroid ----
const QString kThyroidMeasurements = QStringLiteral("甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，");
// Shape phrases chosen by the gland finding. The cyst-only and lesion rows carry neither.
const QString kSymmetric = QStringLiteral("呈弥漫对称增大，包膜规整，");
const QString kAsymmetric = QStringLiteral("两侧叶呈非对称性增大，表面不平，");
// Gland texts start with "侧" and lesion texts with "侧叶", with no side word before them in the
// expected text.
const QString kGlandB = QStringLiteral(
    "侧甲状腺回声不均匀，内见多个形态不规则大小不等不均质低/中高回声结节，边界模糊，无包膜，一些结节内见薄壁无回声区，最大结节大小mmXmm");
const QString kGlandD = QStringLiteral("侧甲状腺不均匀，见数个形态不规则低回声区，边界不清，无包膜");
const QString kGlandE = QStringLiteral("实质内条状高回声与小的低回声区相间呈网格状改变");
const QString kLesionG = QStringLiteral(
    "侧叶内探及一类圆形低回声团块，大小mmXmmXmm，边界清晰，周围有光滑低回声晕圈，团块内见少量不规则无回声区");
const QString kLesionF = QStringLiteral("侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔");
const QString kLesionH = QStringLiteral("侧叶内探及一实质性低回声区，大小mmXmmXmm，形态不规则，边缘模糊，内见多粒点状强回声");

// ---- Breast ----
const QString kNormalBody = QStringLiteral("乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，");
// Closes most breast rows, ending in "。". In the plasma-cell row kDuctsG takes its place.
const QString kNormalDucts = QStringLiteral("乳头下导管无增宽，");
const QString kFullBreast = QStringLiteral("乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，");
// Nodule texts start with the clock-position wording. In colour rows each nodule gets its own CDFI
// clause.
const QString kNoduleE = QStringLiteral(
    "点钟方向距乳头约mm皮下mm处，探及一欠均质低回声结节，大小mmXmmXmm，纵横比＜1，无分叶，边界清楚，无包膜");
const QString kNoduleL = QStringLiteral(
    "点钟方向距乳头约mm皮下mm处，探及一形态不规则低回声团块，大小mmXmmXmm，纵横比＞1，边界毛糙，内部回声不均，内可见多粒沙粒样点状高回声，后方声衰减");
const QString kBodyC = QStringLiteral(
    "乳房形态正常，组织层次清，腺体层边缘不平整，腺体结构紊乱，回声增强，可见粗大的高回声区夹杂杂乱低回区，呈结节状\\簇状结构，无包膜，边界不清，后方回声衰减");
const QString kBodyD = QStringLiteral(
    "乳房形态正常，组织层次清，腺体层结构紊乱，回声分布不均，腺体层散在分布短管状或小囊肿样无回声区，无回声区后方回声增强");
const QString kLesionFBreast = QStringLiteral("点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均");
const QString kLesionHBreast = QStringLiteral(
    "点钟方向距乳头约mm皮下mm处，见一不规则混合性回声，大小mmXmmXmm，压痛明显，其无回声区内见密集点状回声，加压见液体流动征");
const QString kDuctsG = QStringLiteral("乳头、乳晕下方见多个明显扩张的乳腺导管，导管内透声欠佳");

// ---- Superficial masses ----
const QString kMassA = QStringLiteral(
    "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构");
// kMassA and kMassC share kLymphNodeFlow, which keeps two alternatives joined by "//".
const QString kMassC = QStringLiteral(
    "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面欠光滑，内部回声欠均，中央回声略高周边回声略低，可见类似肾门样结构");
const QString kLymphNodeFlow = QStringLiteral(
    "，CDFI结节内及门区未见明显血流信号。//CDFI结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。");
const QString kMassE = QStringLiteral(
    "皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，隐约可见包膜，中央回声略高周边回声极低而均匀，可见类似肾门样结构");
// Follows kMassE for code "f". Code "e" uses kMassE too, with just "。" in the B-mode row.
const QString kMassFFlow = QStringLiteral(
    "，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周爪样放射，支尖大多到达包膜区，Vmax13.1±1.02cm/s，RI0.8±0.03。");
const QString kMass0 = QStringLiteral(
    "大腿根部腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带下方，股静脉内上方，呈囊袋状，内偶见肠管蠕动");
const QString kMassK = QStringLiteral("皮下mm处见一形态不规则肿物，大小mmXmmXmm，边界尚清，团块内可见点、条状及迂曲管状无回声，呈蜂窝状");

} // namespace

// Same layout as the gynaecology test: each slot is paired with its _data table.
class HeartVesselPhrasesTest : public QObject
{
    Q_OBJECT

private slots:
    void heart_data();
    void heart();
    void carotid_data();
    void carotid();
    void legVessels_data();
    void legVessels();
    void eye_data();
    void eye();
    void thyroid_data();
    void thyroid();
    void breast_data();
    void breast();
    void superficialMass_data();
    void superficialMass();
};

// Code "a" selects the whole template, and both modes expect ownCdfi true. An empty code string
// expects empty text and false.
void HeartVesselPhrasesTest::heart_data()
{
    addPhraseColumns();
    QTest::newRow("template, colour") << "a" << true << kHeartMeasurements + kHeartDoppler + kHeartImaging << true;
    QTest::newRow("template, B-mode") << "a" << false << kHeartMeasurements + kHeartImaging << true;
    QTest::newRow("no template") << "" << true << QString() << false;
}

void HeartVesselPhrasesTest::heart()
{
    checkPhraseRow(describe::heart);
}

// Three columns only. ownCdfi is checked in the slot, not per row.
void HeartVesselPhrasesTest::carotid_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");

    // Colour closes each side with kIntimaFlow and B-mode with "。". In B-mode the vertebral course
    // phrase ends in "。", without kVertebralForward.
    const QString plainColour = kCarotidOpening + kRightSmooth + kIntimaFlow + kLeftSmooth + kIntimaFlow;
    const QString plainBMode = kCarotidOpening + kRightSmooth + "。" + kLeftSmooth + "。";
    const QString vertebralBMode = kVertebralNormal + "两侧椎动脉走行正常。";

    // Intima-media thickening is already asked for by the plain text.
    QTest::newRow("thickening only, colour") << "ah" << true
                                             << carotidText(plainColour,
                                                            kVertebralNormal + kVertebralCourseNormal + kVertebralForward + "。");
    QTest::newRow("thickening only, B-mode") << "ah" << false << carotidText(plainBMode, vertebralBMode);
    // A right plaque turns the right intima to mostly smooth while the left stays smooth.
    QTest::newRow("right common plaque, B-mode")
        << "c" << false
        << carotidText(
               kCarotidOpening + kRightMostlySmooth + "，"
                   + "右颈总动脉壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不平整，纤维帽不完整。//斑块处管径变窄，狭窄程度约%。//斑块处血管完全闭塞。"
                   + kLeftSmooth + "。",
               vertebralBMode);
    // Plaques follow checklist order, common before internal. The left side, with its own plaque,
    // switches to mostly smooth.
    QTest::newRow("rough intima with plaques in checklist order, colour")
        << "kdcb" << true
        << carotidText(kCarotidOpening + kRightRough + "，" + plaqueColour("右颈总动脉") + plaqueColour("右颈内动脉") + kLeftMostlySmooth
                           + "，" + plaqueColour("左颈内动脉"),
                       kVertebralNormal + kVertebralCourseNormal + kVertebralForward + "。");
    QTest::newRow("rough intima both sides, left external plaque, B-mode")
        << "bil" << false
        << carotidText(kCarotidOpening + kRightRough + "。" + kLeftRough + "，" + plaqueBMode("左颈外动脉"), vertebralBMode);
    // With both steal codes, only the right steal wording appears and the left reads as forward.
    QTest::newRow("both steals, colour: the right one")
        << "rq" << true
        << carotidText(plainColour, kVertebralNormal + kVertebralCourseNormal
                                        + "CDFI右侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，左侧椎动脉血流色彩与同侧颈总动脉相同。");
    QTest::newRow("left steal, colour")
        << "r" << true
        << carotidText(plainColour, kVertebralNormal + kVertebralCourseNormal
                                        + "CDFI右侧椎动脉血流色彩与同侧颈总动脉相同，左侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态。");
    // Steals change only the colour flow sentence, so the B-mode text matches the plain text.
    QTest::newRow("steals, B-mode: no flow sentence") << "qr" << false << carotidText(plainBMode, vertebralBMode);
    // Thin and tortuous findings rewrite the whole vertebral paragraph, including the diameter
    // phrase with its per-side reference text.
    QTest::newRow("right vertebral thin and tortuous, B-mode")
        << "fg" << false
        << carotidText(
               plainBMode,
               "    右椎动脉管径全程细小，内径mm（参考值3.2—4.2mm），左椎动脉管径大小正常，右侧椎动脉走行迂曲，左侧椎动脉走行正常。");
    QTest::newRow("left vertebral thin and tortuous, B-mode")
        << "nm" << false
        << carotidText(
               plainBMode,
               "    右椎动脉管径大小正常，左椎动脉管径全程细小，内径mm（参考值3.4—4.2mm），右侧椎动脉走行正常，左侧椎动脉走行迂曲。");
    QTest::newRow("both vertebrals thin and tortuous, B-mode")
        << "gmnf" << false
        << carotidText(
               plainBMode,
               "    双侧椎动脉管径全程细小，右椎动脉内径mm（参考值3.2—4.2mm），左椎动脉内径mm（参考值3.4—4.2mm），两侧椎动脉走行迂曲。");
    // The full-stop rule runs over the vertebral part only: its plaque's marks become commas.
    QTest::newRow("vertebral plaques, colour")
        << "po" << true
        << carotidText(
               plainColour,
               kVertebralNormal + kVertebralCourseNormal + kVertebralForward + "，" + "右椎动脉" + kPlaque
                   + "，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变，//斑块处管径变窄，狭窄程度约%，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI，//斑块处血管完全闭塞，CDFI远端无血流信号，"
                   + "左椎动脉" + kPlaque
                   + "，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变，//斑块处管径变窄，狭窄程度约%，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI，//斑块处血管完全闭塞，CDFI远端无血流信号。");
    // In B-mode the "。" after the plaque and after each alternative also becomes "，", leaving one
    // "。" at the end.
    QTest::newRow("vertebral plaque, B-mode") << "o" << false
                                              << carotidText(plainBMode, kVertebralNormal + kVertebralCourseNormal + "右椎动脉" + kPlaque
                                                                             + "，//斑块处管径变窄，狭窄程度约%，//斑块处血管完全闭塞。");
}

// Every carotid row, B-mode included, must report ownCdfi true.
void HeartVesselPhrasesTest::carotid()
{
    QFETCH(QString, codes);
    QFETCH(bool, colour);
    const DescriptionPhrase phrase = describe::carotid(input(codes, colour));
    QTEST(phrase.text, "text");
    QVERIFY(phrase.ownCdfi);
}

// The column order is codes, side, colour, which differs from input()'s parameter order, so rows
// stream the side second.
void HeartVesselPhrasesTest::legVessels_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");

    // Artery lines come first, then vein lines. Each line is four spaces, the side, a sentence and
    // "\r\n".
    QTest::newRow("stenosis and thrombosis, right, colour")
        << "ak"
        << "右" << true
        << "    右" + kArteryA + kArteryAFlow + "\r\n    右" + kOtherArteries + "\r\n" + "    右" + kVeinKBefore + "右" + kVeinKAfter
               + kVeinKFlow + "\r\n    右" + kOtherVeins + "\r\n";
    QTest::newRow("stenosis and thrombosis, left, B-mode")
        << "ka"
        << "左" << false
        << "    左" + kArteryA + "。\r\n    左" + kOtherArteries + "\r\n" + "    左" + kVeinKBefore + "左" + kVeinKAfter + "。\r\n    左"
               + kOtherVeins + "\r\n";
    // This clause has a space after "CDFI" and then the side word.
    QTest::newRow("saphenous insufficiency names the side in its clause")
        << "j"
        << "左" << true
        << "    左" + kNormalArteries + "\r\n" + "    左" + kVeinJ
               + "，CDFI 左隐静脉及其远端浅静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验隐静脉处探及持续反流信号约秒。" + "\r\n    左"
               + kOtherVeins + "\r\n";
    // B-mode arterial findings end in "。", and with no venous finding the row expects
    // kNormalVeins.
    QTest::newRow("arterial lines in table order, veins normal, B-mode")
        << "gc"
        << "右" << false
        << "    右" + kArteryC + "。\r\n    右" + kArteryG + "。\r\n    右" + kOtherArteries + "\r\n" + "    右" + kNormalVeins + "\r\n";
    // The deep-vein sentence ends in "，" and its clause opens with another one.
    QTest::newRow("venous lines in table order, colour")
        << "hlk"
        << "右" << true
        << "    右" + kNormalArteries + "\r\n" + "    右" + kVeinKBefore + "右" + kVeinKAfter + kVeinKFlow + "\r\n    右" + kVeinL
               + "，CDFI病变区域内无明显血流信号//呈一侧充盈缺损样改变。" + "\r\n    右" + kVeinH
               + "，CDFI增宽的静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验静脉内探及持续反流信号约秒。" + "\r\n    右" + kOtherVeins
               + "\r\n";
}

void HeartVesselPhrasesTest::legVessels()
{
    QFETCH(QString, codes);
    QFETCH(QString, side);
    QFETCH(bool, colour);
    const DescriptionPhrase phrase = describe::legVessels(input(codes, colour, side));
    QTEST(phrase.text, "text");
    QVERIFY(phrase.ownCdfi);
}

// The side column decides the opening. "右" or "左" gives that eye's axis and lens thickness. "双"
// lists left then right and repeats the eye word on each lens thickness.
void HeartVesselPhrasesTest::eye_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("text");

    const QString right = QStringLiteral("右眼轴长mm，晶状体厚mm，") + kIris;
    const QString left = QStringLiteral("左眼轴长mm，晶状体厚mm，") + kIris;

    // The fundus finding follows kClearVitreous and replaces kSmoothFundus. Its clause ends with
    // "，" before the optic-nerve sentence.
    QTest::newRow("retinoblastoma after the clear vitreous, colour")
        << "l"
        << "右" << true
        << right + kClearLens + kClearVitreous + kFundusL + "，CDFI其内可见红蓝伴行的血流信号，与视网膜中央动静脉相连续，" + kOpticNerve
               + kEyeWallFlow;
    QTest::newRow("vitreous finding leaves out the fundus, B-mode")
        << "f"
        << "左" << false << left + kClearLens + kVitreousF + "，" + "视神经位于眼底中央后方，呈带状低回声。";
    QTest::newRow("melanoma's full stop becomes a comma, colour")
        << "m"
        << "左" << true
        << left + kClearLens + kClearVitreous + kFundusM + "，CDFI其内血流信号丰富，呈动脉动频谱，与睫后短动脉相延续，" + kOpticNerve
               + kEyeWallFlow;
    QTest::newRow("cataract, colour") << "a"
                                      << "右" << true << right + kLensA + kClearVitreous + kSmoothFundus + kOpticNerve + kEyeWallFlow;
    QTest::newRow("subluxation with cataract, B-mode")
        << "ab"
        << "右" << false << right + kLensB + kLensA + kClearVitreous + kSmoothFundus + "视神经位于眼底中央后方，呈带状低回声。";
    // kLensC replaces kLensB, and the cataract's kLensA still follows.
    QTest::newRow("dislocation replaces subluxation")
        << "acb"
        << "右" << false << right + kLensC + kLensA + kClearVitreous + kSmoothFundus + "视神经位于眼底中央后方，呈带状低回声。";
    // kVitreousG replaces the partial-detachment text and is followed by kBandFlow. The "d" and
    // "k" texts come next, and a final CDFI clause closes them.
    QTest::newRow("complete detachment replaces partial, appended findings in order, colour")
        << "kdfg"
        << "右" << true
        << right + kClearLens + kVitreousG + kBandFlow + kVitreousD + kVitreousK + "，CDFI高回声带可见血流信号，为动脉频谱，" + kOpticNerve
               + kEyeWallFlow;
    QTest::newRow("both eyes' axes") << "a"
                                     << "双" << false
                                     << "左眼轴长mm，左眼晶状体厚mm，右眼轴长mm，右眼晶状体厚mm，" + kIris + kLensA + kClearVitreous
                                            + kSmoothFundus + "视神经位于眼底中央后方，呈带状低回声。";
}

void HeartVesselPhrasesTest::eye()
{
    QFETCH(QString, codes);
    QFETCH(QString, side);
    QFETCH(bool, colour);
    const DescriptionPhrase phrase = describe::eye(input(codes, colour, side));
    QTEST(phrase.text, "text");
    QVERIFY(phrase.ownCdfi);
}

void HeartVesselPhrasesTest::thyroid_data()
{
    addPhraseColumns();
    QTest::newRow("nodular goitre replaces simple goitre, shape stays symmetric")
        << "ab" << true << kThyroidMeasurements + kSymmetric + kGlandB + "，CDFI结节内血流信号明显少于其周边。" << true;
    QTest::newRow("nodular goitre alone, B-mode") << "b" << false << kThyroidMeasurements + kAsymmetric + kGlandB + "。" << true;
    QTest::newRow("cyst alone, B-mode") << "f" << false << kThyroidMeasurements + kLesionF + "。" << true;
    // With "c" and "e", only kGlandE appears, after the symmetric shape phrase.
    QTest::newRow("Graves then chronic thyroiditis, colour")
        << "ce" << true << kThyroidMeasurements + kSymmetric + kGlandE + "，CDFI腺体内血流信号略增多。" << true;
    // The lesions follow the gland text in table order, each with its own CDFI clause, and no
    // shape phrase is used.
    QTest::newRow("lesions after the gland in table order, colour")
        << "hgd" << true
        << kThyroidMeasurements + kGlandD + "，CDFI低回声区血流信号稀疏，周边血流信号略增多，" + kLesionG
               + "，CDFI见团块周围血管环绕，并从周边进入团块内部，" + kLesionH + "，CDFI见病灶内有多而弯曲、混乱的彩色血流。"
        << true;
}

void HeartVesselPhrasesTest::thyroid()
{
    checkPhraseRow(describe::thyroid);
}

void HeartVesselPhrasesTest::breast_data()
{
    addPhraseColumns();
    // kNormalBody stays, and the nodules come in checklist order, E text before L, even though "l"
    // is written first.
    QTest::newRow("two nodules, body normal, colour")
        << "le" << true
        << kNormalBody + kNoduleE + "，CDFI低回声结节内部及周边未见血流信号，" + kNoduleL
               + "，CDFI团块边缘及内部血流信号丰富，PW呈高速高阻型动脉频谱，RI，Vmaxcm/s，" + "乳头下导管无增宽。"
        << true;
    // The lobular body replaces kNormalBody with no Doppler clause, and ownCdfi is false.
    QTest::newRow("lobular hyperplasia, B-mode")
        << "a" << false
        << "乳房形态正常，组织层次清，腺体层边缘欠平整，小叶数目增多呈粗大斑点状、条纹状低回声，分布不均，腺体层间质回声增强，乳头下导管无增宽。"
        << false;
    // "\\" is one backslash character in the expected text.
    QTest::newRow("fibroadenosis keeps its backslash")
        << "b" << true
        << "乳房形态正常，组织层次清，腺体层边缘不平整，腺体结构较紊乱，高回声区夹杂不规则低回区，呈粗网状\\蜂窝状结构，乳头下导管无增宽。"
        << false;
    QTest::newRow("sclerosing adenosis, colour") << "c" << true << kBodyC + "，CDFI内部未见明显血流信号，乳头下导管无增宽。" << true;
    // The cystic hyperplasia's body replaces the sclerosing one and its Doppler clause;
    // the Doppler mark the sclerosing finding set stays.
    QTest::newRow("cystic hyperplasia replaces sclerosing adenosis, colour") << "cd" << true << kBodyD + "，乳头下导管无增宽。" << true;
    QTest::newRow("plasma cell mastitis, B-mode") << "g" << false << kFullBreast + kDuctsG + "。" << true;
    // Mastitis brings kFullBreast, the abscess text follows with its own clause, and the ducts
    // phrase closes the text.
    QTest::newRow("mastitis then abscess, colour")
        << "hf" << true
        << kFullBreast + kLesionFBreast + "，CDFI病灶区内部及周边彩色血流信号增多，PW呈高速低阻型动脉频谱，" + kLesionHBreast
               + "，CDFI见局灶边缘有丰富彩色血流信号，PW呈高速低阻型动脉频谱，乳头下导管无增宽。"
        << true;
}

void HeartVesselPhrasesTest::breast()
{
    checkPhraseRow(describe::breast);
}

void HeartVesselPhrasesTest::superficialMass_data()
{
    addPhraseColumns();
    // The A text comes before the C text, each followed by its own copy of kLymphNodeFlow.
    QTest::newRow("checklist order, shared clause, colour") << "ca" << true << kMassA + kLymphNodeFlow + kMassC + kLymphNodeFlow << true;
    // In B-mode each mass sentence ends in "。", and the "0" text follows the "e" text even though
    // "0" is written first.
    QTest::newRow("femoral hernia after lymphoma, B-mode") << "0e" << false << kMassE + "。" + kMass0 + "。" << true;
    QTest::newRow("lymphoma sentence with its own clause") << "f" << true << kMassE + kMassFFlow << true;
    // Both "//" alternatives of the Doppler clause stay in the text.
    QTest::newRow("alternatives kept") << "k" << true << kMassK + "，CDFI肿物内偶见血流信号。//CDFI肿物内血流信号丰富。" << true;
}

void HeartVesselPhrasesTest::superficialMass()
{
    checkPhraseRow(describe::superficialMass);
}

// Same GUI-less runner and moc include as the gynaecology test, for this file's Q_OBJECT class.
QTEST_GUILESS_MAIN(HeartVesselPhrasesTest)
#include "tst_heartvesselphrases.moc"
