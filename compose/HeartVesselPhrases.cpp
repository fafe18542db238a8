// Description phrases of the heart, the neck and leg vessels, the eyes, the thyroid,
// the breasts and superficial masses.
#include "DescriptionPhrases.h"
#include "PhraseSteps.h"

#include <QStringList>

#include <algorithm>

// clang-format off
namespace describe {

using enum SlotOp;

namespace {

// ---- Heart -----------------------------------------------------------------------

// The only finding is a measurement template for the doctor to fill in.
constexpr QChar kHeartTemplate = u'a';

// heart() always starts its text with this, whenever code a is present. Each measurement is a
// label followed directly by its unit (mm or %), with the number left blank for the doctor to type
// in.
constexpr QStringView kHeartMeasurements =
    u"心脏超声检查：\r\n    M超测量值：左心室舒张末期内径mm，左心室收缩末期内径mm，右心室舒张末期内径mm，右心室流出道内径mm，室间隔舒张期厚mm，室间隔收缩期厚mm，左室后壁舒张期厚mm，左室后壁收缩期厚mm，主动脉根部内径mm，左心房内径mm，左室射血分数%，左室短轴缩短率%。";
// The Doppler part is chosen through pick with in.colour. Its second text is empty, so one of the
// two choices adds nothing between the measurements and the imaging text.
constexpr Clause kHeartDoppler = {
    u"\r\n    频谱多谱勒：主动脉根部m/s，降主动脉m/s，主肺动脉m/s，二尖瓣m/s，三尖瓣m/s。\r\n    彩色多谱勒：二尖瓣返流，三尖瓣返流，主动脉瓣返流，肺动脉瓣返流，心房水平分流，心室水平分流，大动脉水平分流。",
    u""};
// Appended after the Doppler clause in every case, so the heart text always ends with this
// two-dimensional description.
constexpr QStringView kHeartImaging =
    u"\r\n    二维声像图：左房不大，左室不大，室间隔无增厚，左室后壁无增厚，室间隔与左室后壁运动协调，二尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；右房不大，右室不大，三尖瓣回声纤细柔软，开放幅度正常，关闭活动未见异常；房间隔回声无中断，室间隔回声无中断；主动脉位置正常，形态正常，主动脉瓣开放活动正常，关闭活动未见异常；肺动脉位置正常，形态正常，肺动脉瓣开放活动正常，关闭活动未见异常；左肺动脉根部与降主动脉之间未见异常通道；心包腔未见积液。";

// ---- Carotid and vertebral arteries ------------------------------------------------

struct PlaqueVessel
{
    // plaque() matches this field against the requested code to find the vessel name that opens
    // the plaque sentence.
    QChar code;
    QStringView vessel;
};

// Eight plaque codes: six carotid (right c–e, left j–l) and two vertebral (o, p). Their order here
// does not set the output order, because plaques() walks the code string it is given.
constexpr PlaqueVessel kPlaqueVessels[] = {
    {u'c', u"右颈总动脉"}, {u'd', u"右颈内动脉"}, {u'e', u"右颈外动脉"},
    {u'j', u"左颈总动脉"}, {u'k', u"左颈内动脉"}, {u'l', u"左颈外动脉"},
    {u'o', u"右椎动脉"},   {u'p', u"左椎动脉"},
};

// Follows the vessel name with no separator, so the name and this text read as one sentence. Each
// size dimension is left blank before its mm for the doctor to fill.
constexpr QStringView kPlaqueSentence =
    u"壁见一形态欠不规则欠不均质回声附壁斑块，大小mmXmmXmm，表面欠不平整，纤维帽不完整";
// The three courses a plaque can take, separated by "//" for the doctor to keep one.
constexpr Clause kPlaqueFlow = {u"，CDFI斑块处彩色血流充盈缺损，PW血流速度、频谱形态无明显改变。", u"。"};
constexpr QStringView kPlaqueNarrowing = u"//斑块处管径变窄，狭窄程度约%";
// All three flow clauses of one plaque are picked with the same colour flag, so the plain,
// narrowed and occluded alternatives always match one another in style.
constexpr Clause kNarrowingFlow = {u"，CDFI斑块处彩色血流充盈缺损，狭窄处见多彩血流，PW峰值流速cm/s，RI。", u"。"};
constexpr QStringView kPlaqueOcclusion = u"//斑块处血管完全闭塞";
constexpr Clause kOcclusionFlow = {u"，CDFI远端无血流信号。", u"。"};

// Everything needed to describe one side's common, internal and external carotid arteries. It
// holds the plaque codes of that side, the code for a rough intima, and the three intima sentences
// that carotidIntima chooses between.
struct CarotidSide
{
    // plaques() walks these codes in this order, so this side's plaque sentences come out as
    // common, then internal, then external.
    QStringView plaqueCodes;
    // When this code is present, the rough wording is used even if plaques are present too.
    QChar roughIntima;
    QStringView smooth;
    QStringView rough;
    QStringView mostlySmooth; // said before a plaque of this side
};

// Right side first, then left; carotid() appends the two sides in this order after
// kCarotidOpening.
constexpr CarotidSide kCarotidSides[] = {
    {u"cde", u'b',
     u"右颈总动脉、右颈内动脉、右颈外动脉内膜表面光滑",
     u"右颈总动脉、右颈内动脉、右颈外动脉内膜表面毛糙",
     u"右颈总动脉、右颈内动脉、右颈外动脉内膜大体尚光滑"},
    {u"jkl", u'i',
     u"左颈总动脉、左颈内动脉、左颈外动脉内膜表面光滑",
     u"左颈总动脉、左颈内动脉、左颈外动脉内膜表面毛糙",
     u"左颈总动脉、左颈内动脉、左颈外动脉内膜大体尚光滑"},
};

// Ends with a comma because the right side's intima sentence follows immediately. The IMT values
// are left blank before their mm.
constexpr QStringView kCarotidOpening =
    u"    双侧颈总动脉、颈内动脉、颈外动脉结构管径大体正常，右颈动脉内-中膜厚mm，左颈动脉内-中膜厚mm，";
// Closes the intima sentence of a side without plaques. A side with plaques gets a bare comma
// instead, and its plaque sentences follow.
constexpr Clause kPlainCarotidFlow = {
    u"，CDFI彩色血流充盈良好，PW频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。", u"。"};

// Calibre of the vertebral arteries, by which of them are thin: index = right (f) + 2 * left (m).
constexpr QStringView kVertebralCalibre[] = {
    u"    双侧椎动脉管径大小正常，",
    u"    右椎动脉管径全程细小，内径mm（参考值3.2—4.2mm），左椎动脉管径大小正常，",
    u"    右椎动脉管径大小正常，左椎动脉管径全程细小，内径mm（参考值3.4—4.2mm），",
    u"    双侧椎动脉管径全程细小，右椎动脉内径mm（参考值3.2—4.2mm），左椎动脉内径mm（参考值3.4—4.2mm），",
};
// These codes feed presenceIndex for kVertebralCalibre: f counts 1 and m counts 2.
constexpr QChar kRightVertebralThin = u'f';
constexpr QChar kLeftVertebralThin = u'm';

// Course of the vertebral arteries, by which of them are tortuous: index = right (g) + 2 * left (n).
constexpr QStringView kVertebralCourse[] = {
    u"两侧椎动脉走行正常，",
    u"右侧椎动脉走行迂曲，左侧椎动脉走行正常，",
    u"右侧椎动脉走行正常，左侧椎动脉走行迂曲，",
    u"两侧椎动脉走行迂曲，",
};
// The same scheme for kVertebralCourse: g counts 1 and n counts 2. For example, only n present
// gives index 2, which means right normal and left tortuous.
constexpr QChar kRightVertebralTortuous = u'g';
constexpr QChar kLeftVertebralTortuous = u'n';

// Flow direction, colour reports only; the first steal present wins.
constexpr FindingSentence kVertebralSteal[] = {
    {u'q', u"CDFI右侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，左侧椎动脉血流色彩与同侧颈总动脉相同，", {}},
    {u'r', u"CDFI右侧椎动脉血流色彩与同侧颈总动脉相同，左侧椎动脉血流色彩与同侧颈总动脉相反呈倒流状态，", {}},
};
// Written only for a colour report in which neither q nor r is present.
constexpr QStringView kVertebralForwardFlow = u"CDFI两侧椎动脉血流色彩与同侧颈总动脉相同，";

// Vertebral plaques are kept apart from the carotid sides and come last on the vertebral line,
// right (o) before left (p).
constexpr QStringView kVertebralPlaqueCodes = u"op";

// Packs the two presence flags into 0–3 so that the four-entry tables can be indexed directly. For
// example, right only gives 1, left only gives 2, and both give 3; the result never falls outside
// the four entries.
int presenceIndex(const DescriptionInput &in, QChar right, QChar left)
{
    return (in.has(right) ? 1 : 0) + (in.has(left) ? 2 : 0);
}

// Builds one whole plaque sentence: the vessel name, the shared plaque description, then the
// plain, narrowed and occluded alternatives, each followed by its flow clause.
QString plaque(QChar code, bool colour)
{
    QString text;
    // Linear search with an early stop. A code missing from kPlaqueVessels adds no name, and the
    // sentence then starts directly at the plaque wording.
    for (const PlaqueVessel &v : kPlaqueVessels) {
        if (v.code == code) {
            text += v.vessel;
            break;
        }
    }
    text += kPlaqueSentence;
    text += kPlaqueFlow.pick(colour);
    text += kPlaqueNarrowing;
    text += kNarrowingFlow.pick(colour);
    text += kPlaqueOcclusion;
    text += kOcclusionFlow.pick(colour);
    return text;
}

// Appends one plaque() text per present code, following the order of codes rather than the order
// in which findings were ticked. Absent codes add nothing, so with no plaques the result is empty.
QString plaques(QStringView codes, const DescriptionInput &in)
{
    QString text;
    for (QChar code : codes) {
        if (in.has(code))
            text += plaque(code, in.colour);
    }
    return text;
}

// Rough wins if the rough code is present; otherwise any plaque code gives the mostly-smooth
// wording, and no plaque gives the smooth one. For example, right side with d present and b absent
// gives the mostly-smooth wording, a comma, then the internal carotid plaque sentence.
QString carotidIntima(const CarotidSide &side, const DescriptionInput &in)
{
    const bool rough = in.has(side.roughIntima);
    const bool hasPlaque = std::any_of(side.plaqueCodes.begin(), side.plaqueCodes.end(),
                                       [&](QChar c) { return in.has(c); });
    QString text = (rough ? side.rough : hasPlaque ? side.mostlySmooth : side.smooth).toString();
    // With plaques, the normal-flow clause is left out, and only a comma joins the intima wording
    // to the plaque sentences that follow.
    if (hasPlaque)
        text += u'，';
    else
        text += kPlainCarotidFlow.pick(in.colour);
    return text + plaques(side.plaqueCodes, in);
}

// A non-colour report gets no flow sentence at all. Otherwise kVertebralSteal is scanned in array
// order, so when both q and r are present only q's sentence is written.
QString vertebralFlow(const DescriptionInput &in)
{
    if (!in.colour)
        return {};
    for (const FindingSentence &steal : kVertebralSteal) {
        if (in.has(steal.code))
            return steal.sentence.toString();
    }
    return kVertebralForwardFlow.toString();
}

// ---- Leg vessels -------------------------------------------------------------------

constexpr FindingSentence kLegArteries[] = {
    {u'a', u"动脉内膜粗糙，管壁增厚，回声增强，血管呈不规则扭曲，在动脉处管腔内见一高/低回声附壁斑块，大小mmXmmXmm，形态不规则，表面不光滑，内部回声不均，斑块处管腔变窄，内径mm//斑块处管腔闭塞",
     u"，CDFI斑块处血流形态不规则，血流变细，局部血流色彩明亮呈五彩镶嵌血流，PW频带增宽，峰值流速cm/s，RI，舒张期反向血流消失。//CDFI闭塞处彩色血流信号中断，PW闭塞处及下端未见血流信号。"},
    {u'b', u"动脉血管内膜呈弥漫性不均匀性增厚，呈节段性细窄，正常部分与病变部分界限分明，与其伴行的静脉内膜粗糙不光滑，在动脉处腔内见一异常实质性低、等回声团，大小mmXmmXmm，形态不规则，表面不光滑，管腔闭塞",
     u"，CDFI彩色血流呈节段形态不规则，血流变细，PW峰值流速减慢，cm/s，RI，舒张期反向血流消失。//CDFI闭塞处彩色血流信号中断，PW闭塞处及下端未见血流信号。"},
    {u'c', u"动脉处管腔内见一实性低、高回声团块填塞血管腔，大小mmXmmXmm，近心端较整齐，内部回声不均",
     u"，CDFI（团块完全栓塞血管）彩色血流于栓塞部位突然中断，于中断处出现红蓝血流，PW血管栓塞处及远端无血流频谱。//CDFI（团块不完全栓塞血管）团块边缘见彩色血流呈不规则细条状或红蓝色点状，远端动脉通畅可见彩色血流，但充盈欠佳，色彩暗淡，血流变细，PW栓塞区域内血流速度快，频窗消失，远端血流呈低速低阻，单相连续性，酷似静脉血流频谱。"},
    {u'd', u"动脉处血管腔局部膨大呈梭形/囊球形，大小mmXmmXmm，膨大处内膜粗糙，管壁连续性尚好，腔内未见异常实质性回声//腔内见一mmXmm异常实质性回声附于管壁",
     u"，CDFI膨大的血管腔内可见红蓝相间的涡流，PW检测为杂乱无章的低速血流，cm/s。"},
    {u'e', u"动脉旁见一类圆形博动性囊样无回声区通过一欠光滑窦道与动脉相通，无回声区大小mmXmmXmm，囊壁为周围组织，囊腔内血流呈云雾状随动脉博动而往返流动",
     u"，CDFI见囊腔内呈红蓝各半的旋流/稀疏血流，窦道内见鲜亮的红色和蓝色交替血流束，PW窦道内呈往返运动的双相血流频谱。"},
    {u'f', u"动脉处局部动脉壁内膜分离，分离的内膜呈线状回声将管腔分隔成真假两个腔，分离的内膜回声随心动周期不停地摆动，收缩期摆动的方向指向假腔",
     u"，CDFI真腔中血流正常/轻度紊乱，假腔内呈紊乱血流信号，假腔入口处血流收缩期由真腔流向假腔，舒张期由假腔流向真腔，PW真腔血流速度与正常基本相同，为层流频谱，假腔中血流缓慢/测不到血流信号，入口处探及收缩期由真腔流向假腔和舒张期由假腔流入真腔的血流频谱。"},
    {u'g', u"动脉处血管形态结构失常，动、静脉局限性扩张呈梭形，内径分别为mm、mm，血管内呈一致性暗区，动静脉之间见一洞口状/管状异常瘘口连通动静脉",
     u"，CDFI见色彩明亮的血流柱从动脉通过瘘口进入静脉，PW瘘口内呈收缩期大于舒张期的全心动周期连续性血流频谱，峰值流速cm/s。"},
};

// Vein lines come out in this array order (k, l, h, i, j), not in code order.
constexpr FindingSentence kLegVeins[] = {
    {u'k', u"静脉管径增宽，静脉至静脉水平段管腔内可见实质性回声低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪。{W}侧下肢及足部皮下浅筋膜层增厚，回声轻度增强，深浅筋膜之间可探及不规则低回声带，散布于增厚的浅筋膜层的深面，以小腿下端及足背部为重",
     u"。CDFI(完全栓塞时)病变处及其近端无彩色血流信号，PW病变区及其近、远端未取到血流频谱信号。//CDFI(部分栓塞时)于低、等回声团边缘或中间有条带状或点状彩色血流，血流束明显变细，粗细不一，PW非病变部位取样时可探及连续性血流频谱，不随呼吸运动而变化。"},
    {u'l', u"静脉局部曲张，管径增宽明显，管壁不均匀增厚，管壁回声增强，血管腔内可见实质性低、等回声团部分/完全占据血管腔，探头加压管腔不能被压瘪",
     u"，CDFI病变区域内无明显血流信号//呈一侧充盈缺损样改变。"},
    {u'h', u"静脉管径增宽，内径约mm，管壁光滑，静脉瓣相对短小，边缘较模糊，探头加压后管腔能被完全压瘪，",
     u"，CDFI增宽的静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验静脉内探及持续反流信号约秒。"},
    {u'i', u"下肢处探及扩张的穿静脉，内径约mm，扩张的穿静脉相对应的皮下浅筋膜层增厚，回声减低，其内可见扩张的浅静脉",
     u"，挤压肢体近段/远段可见扩张的穿静脉内逆流信号显示。"},
    {u'j', u"隐静脉增宽，内径约mm，其远端浅静脉扩张纡曲，探头加压后管腔能被完全压瘪，内膜光滑，管腔内透声好",
     u"，CDFI {W}隐静脉及其远端浅静脉血流信号充盈完整，瓦氏试验、远端肢体挤压试验隐静脉处探及持续反流信号约秒。"},
};

// Closes an artery block that has at least one finding line. kNormalLegArteries instead replaces
// the whole block when none of a–g is present, and it names each artery explicitly.
constexpr QStringView kOtherLegArteries =
    u"下肢其他动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
constexpr QStringView kNormalLegArteries =
    u"股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速等在正常范围。";
// The same pair for the vein block: the closing line when any of h–l is present, and the normal
// line otherwise.
constexpr QStringView kOtherLegVeins =
    u"下肢其他静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";
constexpr QStringView kNormalLegVeins =
    u"股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。";

// Four spaces, put together with the side text at the start of every line of a leg block.
constexpr QStringView kIndent = u"    ";

// One block of indented lines: a line per finding present and a closing line for the
// other vessels, or the normal line when no finding of the block is present.
QString legBlock(std::span<const FindingSentence> lines, QStringView closing,
                 QStringView normal, const DescriptionInput &in)
{
    // Every line starts with the indent followed by in.side, so the side word leads each sentence.
    const QString lead = concat({kIndent, in.side});
    QStringList produced;
    for (const FindingSentence &line : lines) {
        if (!in.has(line.code))
            continue;
        // A non-colour report replaces each finding's colour clause with kBModeFullStop.
        const QStringView clause = in.colour ? line.colourClause : kBModeFullStop;
        // Both the sentence and the clause go through withSide, and several texts in both leg
        // tables contain a {W} marker.
        produced << concat({lead, withSide(line.sentence, in.side), withSide(clause, in.side)});
    }
    // When no finding of this block is present, the block is a single normal line with no closing
    // line.
    if (produced.isEmpty())
        return concat({lead, normal});
    // The closing line for the other vessels always comes after every finding line.
    produced << concat({lead, closing});
    // Lines are joined with CRLF, and the block itself gets no trailing break; legVessels adds the
    // breaks between and after the blocks.
    return produced.join(u"\r\n");
}

// ---- Eye ---------------------------------------------------------------------------

enum EyeSlot { Lens, Vitreous, Fundus, EyeSlotCount };

// Shared by three vitreous steps (f, g and e). Its second text is only a comma, which keeps the
// sentence running.
constexpr Clause kBandWithoutFlow = {u"，CDFI中高回声带内未见血流信号，", u"，"};
// Shared by the two retinal-detachment steps, i and j.
constexpr Clause kDetachmentFlow = {u"，CDFI强回声带可见血流信号，并见两条伴行的动静脉与视网膜中央动静脉相连续，", u"，"};

// parts.run goes through these steps in array order. Within each slot, the Set steps come before
// the Append steps, and the lens kEveryTime step comes after every lens finding. The fundus has
// two Set steps, l and m, with m listed last.
constexpr SlotStep kEyeSteps[] = {
    {u'b', Lens, Set, u"晶状体位置的异常，一侧悬空位于玻璃体内，一侧相连悬挂职于睫状突上，"},
    {u'c', Lens, Set, u"玻璃体前方未见晶状体回声，玻璃体后壁见椭圆形晶状体回声，"},
    {u'a', Lens, Append, u"晶状体囊透明膜回声增强，晶状体内可见斑片状强回声，"},
    {kEveryTime, Lens, SetIfEmpty, u"晶状体呈凸透镜样无回声，"},
    {u'f', Vitreous, Set, u"玻璃体区域内见与眼球壁相连的连续光滑的中高回声带，不与视盘相连，运动度大，后运动明显", kBandWithoutFlow},
    {u'g', Vitreous, Set, u"玻璃体区域内见长弧形连续光滑的中高回声带，不与眼底相连，运动度大，后运动明显", kBandWithoutFlow},
    {u'd', Vitreous, Append, u"玻璃体内可见点片状、絮状弱回声，与眼底带状回声不相连，有后运动，"},
    {u'e', Vitreous, Append, u"玻璃体内可见形态不规则中高回声带，运动度及后运动明显", kBandWithoutFlow},
    {u'h', Vitreous, Append, u"玻璃体内见不规则不均质中高回声，无明确边界，(一般)不与眼底光带相连",
     {u"，CDFI中高回声区内未见血流信号，", u"，"}},
    {u'i', Vitreous, Append, u"玻璃体无回声区内见一强回声带，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动", kDetachmentFlow},
    {u'j', Vitreous, Append, u"玻璃体无回声区内见强回声带呈V字，薄而整齐，凹面向前，后端连接视乳头，(前端可达锯齿缘，)有轻度运动，无后运动", kDetachmentFlow},
    {u'k', Vitreous, Append, u"玻璃体内见多个弧形高回声带，与球壁相连，不与视盘相连，其凸面均指向玻璃体中轴，呈玫瑰花征，有轻度运动，无后运动",
     {u"，CDFI高回声带可见血流信号，为动脉频谱，", u"，"}},
    {u'l', Fundus, Set, u"玻璃体内见一mmXmmXmm与眼底相连的不规则高回声团块，回声不均",
     {u"，CDFI其内可见红蓝伴行的血流信号，与视网膜中央动静脉相连续，", u"，"}},
    {u'm', Fundus, Set, u"玻璃体内见一mmXmmXmm与眼球后壁相连的蘑菇样实性团块，表面光滑，前方回声高，后方逐渐衰减",
     {u"，CDFI其内血流信号丰富，呈动脉动频谱，与睫后短动脉相延续。", u"。"}},
};

// Used only when in.side is exactly 双, to give both eyes' axis and lens values in one run.
constexpr QStringView kBothEyesAxis = u"左眼轴长mm，左眼晶状体厚mm，右眼轴长mm，右眼晶状体厚mm，";
// eye() writes this only when the vitreous slot is still empty after all steps have run.
constexpr QStringView kClearVitreous = u"玻璃体呈无回声，";
constexpr QStringView kSmoothFundus = u"眼底呈光滑带状回声，";
// The iris text is always written before the lens slot, and kOpticNerve always closes the slots.
constexpr QStringView kIris = u"虹膜对称，";
constexpr QStringView kOpticNerve = u"视神经位于眼底中央后方，呈带状低回声，";
// The eye's only wall-flow sentence. Its second text is empty, so one choice adds nothing.
constexpr Clause kEyeWallFlow = {u"CDFI眼球壁无血流信号，视网膜中央动静脉可见。", u""};

// Any other side text is put before the generic axis wording, so an empty side gives the wording
// with no side word.
QString eyeAxis(const QString &side)
{
    if (side == u"双")
        return kBothEyesAxis.toString();
    return concat({side, u"眼轴长mm，晶状体厚mm，"});
}

// ---- Thyroid -----------------------------------------------------------------------

enum ThyroidSlot { ThyroidShape, Gland, ThyroidSlotCount };

// Shared by a, c and e, so any of them yields the same shape text.
constexpr QStringView kSymmetricEnlargement = u"呈弥漫对称增大，包膜规整，";

// Every step here carries OwnCdfi, and thyroid() hands parts.ownCdfi() back as the phrase's flag.
constexpr SlotStep kThyroidSteps[] = {
    // The symmetric enlargement of a, c or e wins over the nodular goitre's.
    {u'b', ThyroidShape, Set, u"两侧叶呈非对称性增大，表面不平，"},
    {u'a', ThyroidShape, Set, kSymmetricEnlargement},
    {u'c', ThyroidShape, Set, kSymmetricEnlargement},
    {u'e', ThyroidShape, Set, kSymmetricEnlargement},
    {u'a', Gland, Set, u"腺体内回声增粗/散在边界模糊的小结节/可见多个形态不一的薄壁无回声区",
     {u"，CDFI腺体内血流条状均匀分布。", u"。"}, OwnCdfi},
    {u'c', Gland, Set, u"腺体回声尚均匀",
     {u"，CDFI腺体内血流丰富呈火海征，Vmax>70cm/s。", u"。"}, OwnCdfi},
    {u'b', Gland, Set, u"侧甲状腺回声不均匀，内见多个形态不规则大小不等不均质低/中高回声结节，边界模糊，无包膜，一些结节内见薄壁无回声区，最大结节大小mmXmm",
     {u"，CDFI结节内血流信号明显少于其周边。", u"。"}, OwnCdfi},
    {u'd', Gland, Set, u"侧甲状腺不均匀，见数个形态不规则低回声区，边界不清，无包膜",
     {u"，CDFI低回声区血流信号稀疏，周边血流信号略增多。", u"。"}, OwnCdfi},
    {u'e', Gland, Set, u"实质内条状高回声与小的低回声区相间呈网格状改变",
     {u"，CDFI腺体内血流信号略增多。", u"。"}, OwnCdfi},
    {u'g', Gland, Append, u"侧叶内探及一类圆形低回声团块，大小mmXmmXmm，边界清晰，周围有光滑低回声晕圈，团块内见少量不规则无回声区",
     {u"，CDFI见团块周围血管环绕，并从周边进入团块内部。", u"。"}, OwnCdfi},
    {u'f', Gland, Append, u"侧叶内探及一类圆形无回声区，大小mmXmmXmm，边界清晰，内见数个条状分隔",
     {u"，CDFI无回声区内部及周边未见明显血流信号。", u"。"}, OwnCdfi},
    {u'h', Gland, Append, u"侧叶内探及一实质性低回声区，大小mmXmmXmm，形态不规则，边缘模糊，内见多粒点状强回声",
     {u"，CDFI见病灶内有多而弯曲、混乱的彩色血流。", u"。"}, OwnCdfi},
};

// Always opens the thyroid text, before the shape slot and the gland slot.
constexpr QStringView kThyroidMeasurements = u"甲状腺右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，";

// ---- Breast ------------------------------------------------------------------------

enum BreastSlot { Body, Lesions, Ducts, BreastSlotCount };

// Shared by f, g and h. Each of them also has a Body step setting this text, listed right after
// its own lesion or duct step.
constexpr QStringView kFullBreast = u"乳房饱满，腺体层增厚，最厚处厚mm，回声增粗，";

// The two kEveryTime steps come first, so the body and duct defaults are in place before any
// finding step on those slots. Lesions has no default and stays empty unless e, f, h, i, j, k, l
// or m is present. For example, with a and f both present, the f Body step comes later in the
// array than a's.
constexpr SlotStep kBreastSteps[] = {
    {kEveryTime, Body, Set, u"乳房大体形态正常，层次清晰，腺体层内腺体分布均匀，"},
    {kEveryTime, Ducts, Set, u"乳头下导管无增宽，"},
    {u'a', Body, Set, u"乳房形态正常，组织层次清，腺体层边缘欠平整，小叶数目增多呈粗大斑点状、条纹状低回声，分布不均，腺体层间质回声增强。"},
    {u'b', Body, Set, u"乳房形态正常，组织层次清，腺体层边缘不平整，腺体结构较紊乱，高回声区夹杂不规则低回区，呈粗网状\\蜂窝状结构。"},
    {u'c', Body, Set, u"乳房形态正常，组织层次清，腺体层边缘不平整，腺体结构紊乱，回声增强，可见粗大的高回声区夹杂杂乱低回区，呈结节状\\簇状结构，无包膜，边界不清，后方回声衰减",
     {u"，CDFI内部未见明显血流信号。", u"。"}, OwnCdfi},
    {u'd', Body, Set, u"乳房形态正常，组织层次清，腺体层结构紊乱，回声分布不均，腺体层散在分布短管状或小囊肿样无回声区，无回声区后方回声增强。"},
    {u'f', Lesions, Set, u"点钟方向距乳头约mm皮下mm处，局部组织回声减低/增高，范围约mmXmmXmm，边界模糊，内部回声不均",
     {u"，CDFI病灶区内部及周边彩色血流信号增多，PW呈高速低阻型动脉频谱。", u"。"}, OwnCdfi},
    {u'f', Body, Set, kFullBreast},
    {u'g', Ducts, Set, u"乳头、乳晕下方见多个明显扩张的乳腺导管，导管内透声欠佳",
     {u"，CDFI局部可见点条状彩色血流，PW呈高速低阻型动脉频谱。", u"。"}, OwnCdfi},
    {u'g', Body, Set, kFullBreast},
    {u'h', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，见一不规则混合性回声，大小mmXmmXmm，压痛明显，其无回声区内见密集点状回声，加压见液体流动征",
     {u"，CDFI见局灶边缘有丰富彩色血流信号，PW呈高速低阻型动脉频谱。", u"。"}, OwnCdfi},
    {u'h', Body, Set, kFullBreast},
    {u'e', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，探及一欠均质低回声结节，大小mmXmmXmm，纵横比＜1，无分叶，边界清楚，无包膜",
     {u"，CDFI低回声结节内部及周边未见血流信号。", u"。"}, OwnCdfi},
    {u'j', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，见一类圆形囊实混合性回声，大小mmXmmXmm，囊壁局部增厚，实质部分呈不均质高回声，无回声区内有漂浮絮状回声",
     {u"，CDFI显示周边囊壁增厚处有血流信号。", u"。"}, OwnCdfi},
    {u'i', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，见一类圆形无回声区，大小mmXmmXmm，边界清晰光滑，内部透声好，后壁回声增强",
     {u"，CDFI内部及边缘未见血流信号。", u"。"}, OwnCdfi},
    {u'k', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，探及一类圆均质低回声团块，大小mmXmmXmm，边界清晰有包膜，后方回声略增强",
     {u"，CDFI显示周边极少血流信号，内部未见明显血流信号。", u"。"}, OwnCdfi},
    {u'l', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，探及一形态不规则低回声团块，大小mmXmmXmm，纵横比＞1，边界毛糙，内部回声不均，内可见多粒沙粒样点状高回声，后方声衰减",
     {u"，CDFI团块边缘及内部血流信号丰富，PW呈高速高阻型动脉频谱，RI，Vmaxcm/s。", u"。"}, OwnCdfi},
    {u'm', Lesions, Append, u"点钟方向距乳头约mm皮下mm处，探及一类圆形均质低回声团块，大小mmXmmXmm",
     {u"，CDFI团块内见点条状彩色血流，RI≥0.7。", u"。"}, OwnCdfi},
};

// ---- Superficial masses ------------------------------------------------------------

constexpr QStringView kLymphNodeFlow =
    u"，CDFI结节内及门区未见明显血流信号。//CDFI结节内见点状血流信号，结节门区可见点条状血流信号，Vmax4.2±0.21cm/s，RI0.50±0.03。";
// Shared by e and f, which differ only in their CDFI clauses.
constexpr QStringView kLymphomaNode =
    u"皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，隐约可见包膜，中央回声略高周边回声极低而均匀，可见类似肾门样结构";

// Handed whole to concatenateFindings. Codes a and c share kLymphNodeFlow, and after the letters
// a–z the last entry uses the digit 0 as its code.
constexpr FindingSentence kSuperficialMasses[] = {
    {u'a', u"皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构", kLymphNodeFlow},
    {u'b', u"皮下mm处见一类圆形低回声结节，大小mmXmmXmm，边界清楚，表面光滑，内部呈均质细点状弱回声，可见类似肾门样结构",
     u"，CDFI结节内见小点状血流信号，结节门区偶见点条状血流信号，Vmax8.1±0.29cm/s，RI0.52±0.03。"},
    {u'c', u"皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚，表面欠光滑，内部回声欠均，中央回声略高周边回声略低，可见类似肾门样结构", kLymphNodeFlow},
    {u'd', u"皮下mm处见一椭圆形低回声结节，大小mmXmmXmm，边界清楚欠规则，内部回声较低且不均，可见散在点状强回声/不规则液性暗区",
     u"，CDFI结节内未见血流信号。"},
    {u'e', kLymphomaNode,
     u"，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周放射，支尖大多未达包膜区，Vmax13.0±0.90cm/s，RI0.73±0.04。"},
    {u'f', kLymphomaNode,
     u"，CDFI内部血流信号极丰富，可见门区进入的动脉分支向结节内四周爪样放射，支尖大多到达包膜区，Vmax13.1±1.02cm/s，RI0.8±0.03。"},
    {u'g', u"皮下mm处见一近圆形形态不规整低回声结节，大小mmXmmXmm，边界不光滑，被膜断续可见，内部回声较低，可见类似肾门样结构",
     u"，CDFI结节内中央及周边血流信号都丰富，门区小动脉可见，Vmax9.0±0.28cm/s，RI0.66±0.03。"},
    {u'h', u"腘窝皮下mm处见一圆形或者椭圆形囊性无回声区，大小mmXmmXmm，囊壁清晰光滑，囊内容物透声好，可/未见囊肿有蒂状管道与深部膝关节腔相连",
     u"，CDFI无回声区未见血流信号。"},
    {u'i', u"皮下mm处见一椭圆形无回声区，大小mmXmmXmm，边界清楚，壁薄无搏动，后方回声增强",
     u"，CDFI无回声区未见血流信号。"},
    {u'j', u"皮下mm处见一类圆形高/等/低回声肿物，大小mmXmmXmm，边界清楚，有完整包膜，内部可见散在分布或交织的线样、短线样强回声，活动度大，挤压可变形",
     u"，CDFI未见明显血流信号。"},
    {u'k', u"皮下mm处见一形态不规则肿物，大小mmXmmXmm，边界尚清，团块内可见点、条状及迂曲管状无回声，呈蜂窝状",
     u"，CDFI肿物内偶见血流信号。//CDFI肿物内血流信号丰富。"},
    {u'l', u"皮下mm处见一类圆形低回肿物，大小mmXmmXmm，与周围组织分界清晰，有包膜，内部回声分布均匀",
     u"，CDFI肿物内无血流信号。"},
    {u'm', u"皮下mm处见一不均质中高回声肿物，大小mmXmmXmm，边界不清，无包膜，内部条索样高低回声相间",
     u"，CDFI肿物内无血流信号。"},
    {u'n', u"皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，后方回声无增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带）",
     u"，CDFI肿物内可见少许血流信号。"},
    {u'o', u"皮下mm处见一类圆形低回肿物，大小mmXmmXmm，有包膜，边界清晰光滑，内部呈均质低回声，（发生坏死出血时内见小的低回声暗区），后方回声增强，（肿物长轴两端可见逐渐变细的鼠尾状低回声带）",
     u"，CDFI肿物内可见少许血流信号。"},
    {u'p', u"皮下见一与表皮相接的类圆形肿物，大小mmXmmXmm，边界清晰光滑有完整包膜，内部呈不均匀密集点状回声，加压见内部光点流动，后方回声增强",
     u"，CDFI肿物内部无血流信号。"},
    {u'q', u"皮下mm处见一类圆形低/无回声肿物，大小mmXmmXmm，壁薄边界清晰，内部回声不均，（典型的呈洋葱皮样层状改变），加压见内部光点流动，后方回声增强",
     u"，CDFI肿物内部无血流信号。"},
    {u'r', u"皮下mm处见一类圆形博动性囊样无回声区通过一欠光滑窦道与其旁的动脉相通，无回声区大小mmXmmXmm，囊壁为周围组织，内见细小流沙样回声随动脉博动而往返流动",
     u"，CDFI见囊腔内呈红蓝相间的涡流，窦道内见鲜亮的红色和蓝色交替血流束，PW窦道内呈往返交替的血流频谱。"},
    {u's', u"皮下软组织肿胀回声减低不均，组织层次欠清，脂肪层呈弥漫性岛状实性回声包绕缝隙样低回声暗带，病变区与正常组织分界不清，未见明显液化灶",
     u"，CDFI病灶内部及周边血流信号增多。"},
    {u't', u"皮下软组织肿胀回声减低不均，组织层次欠清，皮下mm处见一形态不规则弱回声区，大小mmXmmXmm，加压有压痛并可见内部光点流动，后方回声稍增强",
     u"，CDFI病灶内未探及血流信号，周边软组织血流信号增多。"},
    {u'u', u"皮下mm处见一不均质低回声区，大小mmXmmXmm，边界尚清",
     u"，CDFI病灶内未探及血流信号，周边软组织偶见血流信号。"},
    {u'v', u"皮下层明显增厚，内可见不规则条形无回声，管径不一，呈蛇行状广泛分布于皮下层",
     u"，CDFI未见血流信号。"},
    {u'w', u"乳头后方可见以乳头为中心的盘状中高回声组织，无包膜，内部回声欠均呈粗大条状或斑片状，厚约4—13mm，其深部为胸大肌，界限分明",
     u"，CDFI未见血流信号。"},
    {u'x', u"乳头后方可见以乳头为中心的近似扇形分布的不均质低回声组织，边缘不清，最厚处约mm，其深部为胸大肌",
     u"，CDFI未见血流信号。"},
    {u'y', u"腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点外侧",
     u"，CDFI可见腹壁下动脉绕行于包块后内侧，包块内肠管壁可探及少许斑点状血流信号。"},
    {u'z', u"腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带上方，呈囊袋状，内可见肠管蠕动、液体气体回声，用力鼓肚增腹压时可见其内容物增多，有一通道与腹腔相通，其内口位于腹股沟韧带中点内侧",
     u"，CDFI可见腹壁下动脉绕行于包块外侧，包块内肠管壁可探及少许斑点状血流信号。"},
    {u'0', u"大腿根部腹股沟区肿物扫查见皮下mm处一mmXmmXmm囊实混合性包块，位于腹股沟韧带下方，股静脉内上方，呈囊袋状，内偶见肠管蠕动",
     u"，CDFI可见包块位于股静脉内上方，包块内容物可探及少许斑点状血流信号。"},
};

} // namespace

// Returns an empty phrase unless code a is present; otherwise the text is the measurements, the
// Doppler clause and the imaging text, in that order. The flag that thyroid() and breast() take
// from parts.ownCdfi() is true here, as it is in the carotid, leg and eye phrases.
DescriptionPhrase heart(const DescriptionInput &in)
{
    if (!in.has(kHeartTemplate))
        return {};
    QString text = kHeartMeasurements.toString();
    text += kHeartDoppler.pick(in.colour);
    text += kHeartImaging;
    return {text, true};
}

// Builds two lines, each ending in CRLF: the carotid text for both sides, then the vertebral text.
DescriptionPhrase carotid(const DescriptionInput &in)
{
    QString carotids = kCarotidOpening.toString();
    for (const CarotidSide &side : kCarotidSides)
        carotids += carotidIntima(side, in);

    // The vertebral line is assembled from calibre, course, flow and plaques, in that order. Each
    // of these pieces either ends with a comma or is empty.
    QString vertebrals =
        kVertebralCalibre[presenceIndex(in, kRightVertebralThin, kLeftVertebralThin)].toString();
    vertebrals += kVertebralCourse[presenceIndex(in, kRightVertebralTortuous, kLeftVertebralTortuous)];
    vertebrals += vertebralFlow(in);
    vertebrals += plaques(kVertebralPlaqueCodes, in);

    // Only the vertebral text goes through applyFullStop. Both intima endings end the carotid text
    // with 。, because kPlainCarotidFlow and the last plaque clause each end with it.
    return {concat({carotids, u"\r\n", applyFullStop(vertebrals), u"\r\n"}), true};
}

// Arteries first, then veins, each block followed by CRLF. Each block is either its finding lines
// plus a closing line, or a single normal line.
DescriptionPhrase legVessels(const DescriptionInput &in)
{
    const QString arteries = legBlock(kLegArteries, kOtherLegArteries, kNormalLegArteries, in);
    const QString veins = legBlock(kLegVeins, kOtherLegVeins, kNormalLegVeins, in);
    return {concat({arteries, u"\r\n", veins, u"\r\n"}), true};
}

// Runs the eye steps into three slots and fills any defaults. It then assembles axis, iris, lens,
// vitreous, fundus and optic nerve, followed by the wall-flow clause.
DescriptionPhrase eye(const DescriptionInput &in)
{
    SentenceSlots parts(EyeSlotCount);
    parts.run(kEyeSteps, in);
    // Without vitreous findings the vitreous is clear; the fundus line then also says
    // the fundus is smooth unless a tumour stands there.
    if (parts.isEmpty(Vitreous)) {
        parts.set(Vitreous, kClearVitreous.toString());
        if (parts.isEmpty(Fundus))
            parts.set(Fundus, kSmoothFundus.toString());
    }
    QString text = concat({eyeAxis(in.side), kIris, parts[Lens], parts[Vitreous], parts[Fundus], kOpticNerve});
    text += kEyeWallFlow.pick(in.colour);
    // The text so far can end with a comma, so the final punctuation is left to applyFullStop.
    return {applyFullStop(text), true};
}

// Unlike the heart, carotid and leg phrases, the flag here comes from parts.ownCdfi(), after the
// steps have run.
DescriptionPhrase thyroid(const DescriptionInput &in)
{
    SentenceSlots parts(ThyroidSlotCount);
    parts.run(kThyroidSteps, in);
    const QString text = concat({kThyroidMeasurements, parts[ThyroidShape], parts[Gland]});
    return {applyFullStop(text), parts.ownCdfi()};
}

// The output order is body, lesions, ducts, even though the duct default is set before any lesion
// step runs.
DescriptionPhrase breast(const DescriptionInput &in)
{
    SentenceSlots parts(BreastSlotCount);
    parts.run(kBreastSteps, in);
    const QString text = concat({parts[Body], parts[Lesions], parts[Ducts]});
    return {applyFullStop(text), parts.ownCdfi()};
}

// All the work is done by concatenateFindings over kSuperficialMasses.
DescriptionPhrase superficialMass(const DescriptionInput &in)
{
    return concatenateFindings(kSuperficialMasses, in);
}

} // namespace describe
// clang-format on
