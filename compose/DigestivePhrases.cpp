// Description phrases of the digestive organs: liver, gallbladder, pancreas,
// spleen, stomach, appendix and intestine.
#include "DescriptionPhrases.h"
#include "PhraseSteps.h"

// clang-format off
namespace describe {

using enum SlotOp;

namespace {

// ---- Liver -------------------------------------------------------------------------

enum LiverSlot { LvSize, LvCapsule, LvEdge, LvParenchyma, LvDucts, LvVeins, LvIntrahepatic, LvExtrahepatic, LiverSlotCount };

// Steps run in table order over the liver's slots. The kEveryTime steps first put each slot's
// normal text, then coded steps replace (Set) or extend (Append) a slot, so a later step on the
// same slot wins. Example: with s and t ticked, t's coarse parenchyma text replaces s's. Several
// findings clear LvDucts with an empty Set, which drops the normal duct phrase. The closing
// SetIfEmpty gives the extrahepatic slot its normal text only when no earlier step filled it.
constexpr SlotStep kLiverSteps[] = {
    {kEveryTime, LvSize, Set, u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，"},
    {kEveryTime, LvParenchyma, Set, u"实质回声均匀，"},
    {u'a', LvSize, Set, u"肝脏增大，左叶前后径mm，右叶最大斜径mm，"},
    {u's', LvParenchyma, Set, u"实质回声弥漫性增粗，"},
    // Fatty liver: focal spared area, diffuse, or none.
    {u'c', LvDucts, Set, u"肝内管状结构无扩张/不欠清晰，"},
    {u'c', LvParenchyma, Set, u"实质回声细密增强，深部肝组织回声衰减，肝叶实质内见一欠规则均匀低回声区，范围mmXmm，边缘清晰无声晕，低回声区无血管绕行或中断现象。"},
    {u'c', LvCapsule, Set, u"被膜光滑连续，"},
    {u'b', LvDucts, Set, u"肝内管状结构无扩张/不欠清晰，", {}, NoFlag, {}, u"c"},
    {u'b', LvParenchyma, Set, u"实质回声细密增强，深部肝组织回声衰减。", {}, NoFlag, {}, u"c"},
    {u'b', LvCapsule, Set, u"被膜光滑，边缘稍钝，", {}, NoFlag, {}, u"c"},
    {kEveryTime, LvDucts, Set, u"肝内管状结构无扩张，", {}, NoFlag, {}, u"bc"},
    {kEveryTime, LvCapsule, Set, u"被膜光滑连续，", {}, NoFlag, {}, u"bc"},
    // Congestion.
    {u'd', LvVeins, Set, u"肝静脉增宽，内径mm,"},
    {u'd', LvDucts, Set, u""},
    {u'd', LvParenchyma, Set, u"实质回声减低均匀，"},
    // Cirrhosis.
    {u't', LvVeins, Set, u"肝静脉变细走行迂曲，"},
    {u't', LvDucts, Set, u""},
    {u't', LvParenchyma, Set, u"实质回声粗糙增强，"},
    {u't', LvEdge, Set, u"肝缘钝，"},
    {u't', LvCapsule, Set, u"表面不光滑呈波浪状，"},
    // Cyst, haemangioma, calcification, intrahepatic stones.
    {u'e', LvParenchyma, Append, u"肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强", {u"，CDFI囊肿内无彩色血流信号。", u"。"}, OwnCdfi},
    {u'f', LvParenchyma, Append, u"肝叶实质内探及一类圆形低中高回声团块，大小mmXmmXmm，内部回声欠均匀，边缘回声清晰略增强无声晕", {u"，CDFI病灶内部及周边未见血流信号。", u"。"}, OwnCdfi},
    {u'g', LvParenchyma, Append, u"肝叶实质内探及一强回声团伴声影，大小mmXmm，"},
    {u'h', LvParenchyma, Append, u"肝叶探及沿肝内胆管走行方向分布的斑点样、串珠样、条带样强回声。"},
    // Bile ducts.
    {u'i', LvIntrahepatic, Set, u"左右肝管内探及一等/高回声团，其后方有声影，大小mmXmm，阻塞部位以上肝管扩张，"},
    {u'i', LvDucts, Set, u""},
    {u'l', LvIntrahepatic, Set, u"肝内胆管树叉样扩张，", {}, NoFlag, {}, u"i"},
    {u'l', LvDucts, Set, u"", {}, NoFlag, {}, u"i"},
    {u'j', LvExtrahepatic, Set, u"肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。"},
    {u'j', LvDucts, Set, u""},
    {u'k', LvExtrahepatic, Set, u"肝外胆管内探及一条平行双线状强回声带，宽2—5mm，前端圆钝，有蠕动，近端胆管轻度扩张。"},
    {u'k', LvDucts, Set, u""},
    {u'm', LvExtrahepatic, Set, u"肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。", {}, NoFlag, {}, u"jky"},
    {u'm', LvDucts, Set, u"", {}, NoFlag, {}, u"jky"},
    // Abscesses, tumours and tumour-like lesions.
    {u'n', LvParenchyma, Append, u"肝叶实质内探及一不均质低回声区，大小mmXmmXmm，边缘模糊，后方回声无明显改变", {u"，CDFI病灶周边血流丰富。", u"。"}, OwnCdfi},
    {u'o', LvParenchyma, Append, u"肝叶实质内探及一混合回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内部不规则无回声区内散在斑片状高回声", {u"，CDFI病灶周边血流丰富。", u"。"}, OwnCdfi},
    {u'p', LvParenchyma, Append, u"肝叶实质内探及一无回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内壁不整，无回声区内漂浮点状低回声", {u"，CDFI病灶周边血流丰富。", u"。"}, OwnCdfi},
    {u'q', LvParenchyma, Append, u"肝叶见一类圆形/不规则形欠均质低回声区，大小mmXmmXmm，边界欠/清晰，无包膜无声晕，后方回声无明显改变", {u"，CDFI：病灶内部及周边未见明显的血流信号。", u"。"}, OwnCdfi},
    {u'r', LvParenchyma, Append, u"肝叶见一形态欠规则高/低/等回声区，大小mmXmmXmm，边界清晰，无声晕，病灶中央可见星芒样发出细条索样高回声向周围放射状分布", {u"，CDFI：病灶中央有粗大动脉向四周放射，呈高速低阻动脉血流。", u"。"}, OwnCdfi},
    {u'u', LvParenchyma, Append, u"肝叶见一类圆形低/等/高回声区，大小mmXmmXmm，内部回声均匀细密，边界清晰有包膜，后方回声无改变", {u"，CDFI：病灶内见丰富点条状血流信号，其周边可见彩色血流环绕或分支进入病灶内，PW可探及持续低速静脉频谱及低速低阻动脉频谱。", u"。"}, OwnCdfi},
    {u'v', LvParenchyma, Append, u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边缘有低回声晕", {u"，CDFI团块周边见彩色血流环绕，内部血流信号丰富，呈高速高阻频谱。//，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。", u"。"}, OwnCdfi},
    {u'w', LvParenchyma, Append, u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张", {u"，CDFI团块内部血流稀少。", u"。"}, OwnCdfi},
    {u'w', LvDucts, Set, u""},
    {u'x', LvParenchyma, Append, u"肝叶实质内探及多个类圆形欠均质高/等/低回声团块，最大的mmXmmXmm，边界欠清有声晕呈靶环征，内部回声不均", {u"，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。", u"。"}, OwnCdfi},
    // Tumour of the ampulla.
    {u'y', LvExtrahepatic, Append, u"肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊", {u"，CDFI内部见点状血流信号。", u"。"}, OwnCdfi},
    {u'y', LvDucts, Set, u""},
    {kEveryTime, LvExtrahepatic, SetIfEmpty, u"肝外胆管内径mm。"},
};

// ---- Gallbladder -------------------------------------------------------------------

enum GallbladderSlot { GbSize, GbWall, GbBile, GbCavity, GallbladderSlotCount };

// Shared by acute cholecystitis and by the wall stone step built in gallbladder(), so both carry
// the same Doppler wording.
constexpr Clause kAcuteCholecystitisFlow = {u"，CDFI囊壁有短条状血流信号，", u"，"};
constexpr QStringView kWallStone = u"胆囊壁内见一强回声斑伴慧尾征，大小mmXmm，不随体位改变而移动，";
constexpr QChar kWallStoneCode = u'i';
constexpr QChar kAcuteCholecystitis = u'c';

// Each slot starts with its normal text and the findings replace it; e clears the bile slot,
// leaving the sediment sentence as the only description of the cavity contents.
constexpr SlotStep kGallbladderSteps[] = {
    {kEveryTime, GbSize, Set, u"胆囊形态大小正常，"},
    {kEveryTime, GbWall, Set, u"壁薄光滑，"},
    {kEveryTime, GbBile, Set, u"胆汁透声性好，"},
    {kEveryTime, GbCavity, Set, u"囊腔内未见异常回声。"},
    {u'a', GbSize, Set, u"胆囊增大，长径mm，横径mm，"},
    {u'b', GbWall, Set, u"囊壁增厚呈双边影，厚mm，"},
    // Acute cholecystitis.
    {u'c', GbWall, Set, u"囊壁增厚呈双边影，回声粗乱，厚mm", kAcuteCholecystitisFlow, OwnCdfi},
    {u'c', GbBile, Set, u"胆汁透声差充满细点状回声，"},
    {u'c', GbSize, Set, u"胆囊增大，长径mm，横径mm，"},
    // Chronic cholecystitis.
    {u'd', GbWall, Set, u"囊壁增厚毛糙，厚mm，"},
    {u'd', GbSize, Set, u"胆囊较正常偏小，"},
    // Sediment and stones.
    {u'e', GbCavity, Set, u"胆囊内见细小点状/絮状弱回声沉积于胆囊低位，结构松散，后方无声影，可随体位改变而移动或飘浮。"},
    {u'e', GbBile, Set, u""},
    {u'f', GbCavity, Set, u"胆囊内见一等高回声团不伴声影，大小mmXmm，随体位移动。"},
    {u'g', GbCavity, Set, u"胆囊内见较小颗粒状、碎屑状等/高回声位于胆囊低位，随体位移动，总大小mmXmm，后方无明显/有声影。"},
};

// After the wall stone.
constexpr SlotStep kGallbladderLaterSteps[] = {
    // Polyp and adenoma.
    {u'j', GbWall, Append, u"胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动", {u"，CDFI团块内无明显血流信号，", u"，"}, OwnCdfi},
    {u'l', GbWall, Append, u"胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄", {u"，CDFI：未见明显血流信号，", u"，"}, OwnCdfi},
    // Gallbladder full of stones.
    {u'h', GbSize, Set, u"胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"},
    {u'h', GbWall, Set, u""},
    {u'h', GbBile, Set, u""},
    {u'h', GbCavity, Set, u""},
    // Adenomyomatosis and carcinoma.
    {u'k', GbWall, Append, u"囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，小囊腔内有斑点状高回声伴慧尾征，"},
    {u'm', GbWall, Append, u"胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm", {u"，CDFI低回声团块内有血流信号，PW呈动脉频谱，Vmaxcm/s，RI，", u"，"}, OwnCdfi},
};

// ---- Pancreas ----------------------------------------------------------------------

enum PancreasSlot { PnSize, PnOutline, PnParenchyma, PnDuct, PnSurroundings, PancreasSlotCount };

// Findings b, c, d and h set all five slots and a sets all but the duct, so each rewrites nearly
// the whole sentence; when several are ticked, the one later in the table wins slot by slot.
// Findings i, e, f and g only append to the parenchyma or duct slot.
constexpr SlotStep kPancreasSteps[] = {
    {kEveryTime, PnSize, Set, u"胰腺形态大小正常，"},
    {kEveryTime, PnOutline, Set, u"轮廓规整，"},
    {kEveryTime, PnParenchyma, Set, u"实质回声均匀，"},
    {kEveryTime, PnDuct, Set, u"主胰管无扩张，"},
    {kEveryTime, PnSurroundings, Set, u"胰周动静脉走行正常。"},
    // Oedematous pancreatitis.
    {u'a', PnSurroundings, Set, u"胰周未见异常回声。"},
    {u'a', PnParenchyma, Set, u"实质回声均匀减低，"},
    {u'a', PnOutline, Set, u"边缘光滑清晰，"},
    {u'a', PnSize, Set, u"胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，"},
    // Necrotising pancreatitis.
    {u'b', PnSurroundings, Set, u"胰周可见环绕胰腺的低/无回声带。"},
    {u'b', PnDuct, Set, u"主胰管扩张，内径mm，"},
    {u'b', PnParenchyma, Set, u"实质回声不均，"},
    {u'b', PnOutline, Set, u"边缘模糊不规则，"},
    {u'b', PnSize, Set, u"胰腺增大形态失常，胰头mm，胰体mm，胰尾mm，"},
    // Chronic pancreatitis.
    {u'c', PnSurroundings, Set, u"胰周未见异常回声。"},
    {u'c', PnDuct, Set, u"主胰管扭曲扩张，内径mm，"},
    {u'c', PnParenchyma, Set, u"实质回声增强/减低不均匀，"},
    {u'c', PnOutline, Set, u"形态疆硬，边缘欠清晰不规整，"},
    {u'c', PnSize, Set, u"胰腺稍增大/大小正常/体积缩小，胰头mm，胰体mm，胰尾mm，"},
    // Focal pancreatitis.
    {u'd', PnSurroundings, Set, u"胰周未见异常回声。"},
    {u'd', PnDuct, Set, u"主胰管无/轻度扩张，内径mm，"},
    {u'd', PnParenchyma, Set, u"胰部见一形态较规整较均质低回声肿块，大小mmXmmXmm，边缘不清，内见一斑点状钙化灶，肿块内有胰管贯穿，肿块后方回声增强/无衰减，"},
    {u'd', PnOutline, Set, u""},
    {u'd', PnSize, Set, u"胰腺实质回声增粗，表面欠光滑，"},
    // Carcinoma.
    {u'h', PnParenchyma, Set, u"胰部见一形态不规则不均质低回声团块，大小mmXmmXmm，边缘不清，后方回声衰减", {u"，CDFI内部可见少许点状血流信号，", u"，"}, OwnCdfi},
    {u'h', PnSurroundings, Set, u"胰周未见异常回声。"},
    {u'h', PnDuct, Set, u"主胰管扩张，内径mm，"},
    {u'h', PnOutline, Set, u""},
    {u'h', PnSize, Set, u"胰腺不规则增大形态失常，胰头mm，胰体mm，胰尾mm，"},
    // Insulinoma, stones, cysts.
    {u'i', PnParenchyma, Append, u"胰部实质内见一类圆形均质低回声团块，大小mmXmmXmm，边界清晰光滑", {u"，CDFI团块内血流信号丰富，", u"，"}, OwnCdfi},
    {u'e', PnDuct, Append, u"胰管内见数个强回声团，"},
    {u'f', PnParenchyma, Append, u"胰部实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，透声性好，"},
    {u'g', PnParenchyma, Append, u"胰部见一类圆形无回声区，大小mmXmmXmm，内壁不光滑，内部回声不清晰，可见碎屑样回声", {u"，CDFI无回声区内无彩色血流，", u"，"}, OwnCdfi},
};

// ---- Spleen ------------------------------------------------------------------------

enum SpleenSlot { SpSize, SpParenchyma, SpHilum, SpExtra, SpleenSlotCount };

// Finding g, a spleen found elsewhere, clears every other slot. k sets SpExtra to free fluid, so
// with k and f both ticked, the later k text replaces f's.
constexpr SlotStep kSpleenSteps[] = {
    {kEveryTime, SpSize, Set, u"脾脏形态大小正常，厚径mm,长径mm，"},
    {kEveryTime, SpParenchyma, Set, u"实质回声均匀，"},
    {kEveryTime, SpHilum, Set, u"脾门处脾静脉内径未见增宽。"},
    {u'a', SpSize, Set, u"脾脏增大，厚径mm，长径mm，"},
    {u'b', SpHilum, Set, u"脾门处脾静脉内径mm"},
    {u'c', SpParenchyma, Append, u"脾实质内见一强回声团伴声影，大小mmXmm，"},
    {u'd', SpParenchyma, Append, u"脾实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强", {u"，CDFI病灶内无血流信号，", u"，"}, OwnCdfi},
    {u'e', SpParenchyma, Append, u"脾实质内见一类圆形高回声团块，大小mmXmmXmm，边界清晰", {u"，CDFI病灶内无血流信号，", u"，"}, OwnCdfi},
    {u'h', SpParenchyma, Append, u"脾实质内见一楔形低回声区，大小mmXmmXmm，底部宽朝向包膜，尖端指向脾门", {u"，CDFI病灶内无血流信号，脾内树枝状血流到达病灶前中断，", u"，"}, OwnCdfi},
    // Accessory and ectopic spleen.
    {u'f', SpExtra, Set, u"脾脏旁近脾门处另见一类圆形肿物，大小mmXmmXmm，内部回声与脾回声相同，包膜光滑", {u"，CDFI见肿物血管与脾血管相通。", u"。"}, OwnCdfi},
    {u'g', SpSize, Set, u"脾区未探及脾，腹部发现一轮廓形状及内部回声与脾相似的肿块，大小mmXmmXmm，有类似脾门结构", {u"，CDFI血流分布与脾相似。", u"。"}, OwnCdfi},
    {u'g', SpExtra, Set, u""},
    {u'g', SpHilum, Set, u""},
    {u'g', SpParenchyma, Set, u""},
    // Ruptures.
    {u'i', SpParenchyma, Set, u"大部分实质回声均匀，包膜下见一梭形/不规则形低回声区，大小mmXmmXmm", {u"，CDFI低回声区未见彩色血流信号，", u"，"}, OwnCdfi},
    {u'j', SpParenchyma, Set, u"脾包膜完整，实质内见一不规则形/片状/线状高回声区，大小mmXmmXmm", {u"，CDFI高回声区未见血流信号，", u"，"}, OwnCdfi},
    {u'k', SpParenchyma, Set, u"脾包膜连续性中断，实质内见一回声不均区，大小mmXmmXmm", {u"，CDFI回声不均区未见血流信号，", u"，"}, OwnCdfi},
    {u'k', SpExtra, Set, u"脾周可见无回声区。"},
};

// ---- Stomach -----------------------------------------------------------------------

enum StomachSlot {
    // The Count enumerator must stay last because it sizes SentenceSlots; the sentence order comes
    // from the concat call in stomach(), not from this enum.
    StCardia, StRetention, StPtosis, StThickness, StFolds, StLesions, StPeristalsis, StPylorus, StBulb,
    StomachSlotCount
};

// StPtosis has no kEveryTime default, so it stays empty unless a is ticked. StLesions gets its
// normal text only through the closing SetIfEmpty step, after every lesion finding had its turn.
constexpr SlotStep kStomachSteps[] = {
    {kEveryTime, StCardia, Set, u"贲门形态规整，液体通过顺利，"},
    {kEveryTime, StRetention, Set, u"胃内未见潴留食物，"},
    {kEveryTime, StThickness, Set, u"胃壁厚度正常，"},
    {kEveryTime, StFolds, Set, u"粘膜皱襞无明显增粗，"},
    {kEveryTime, StPeristalsis, Set, u"胃蠕动正常，"},
    {kEveryTime, StPylorus, Set, u"幽门开放自然，"},
    {kEveryTime, StBulb, Set, u"十二指肠球形态大小及内部回声未见异常。"},
    {u'a', StPtosis, Set, u"胃小弯位于脐下mm，胃下界位于脐下mm，"},
    // Gastritis.
    {u'b', StPylorus, Set, u"幽门管关闭欠佳，"},
    {u'b', StPeristalsis, Set, u"胃壁蠕动减弱，"},
    {u'b', StFolds, Set, u"粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，"},
    {u'b', StThickness, Set, u"胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，"},
    {u'c', StFolds, Set, u"粘膜稍水肿，皱襞略肿胀，以胃小弯或胃窦部改变明显，"},
    {u'd', StFolds, Set, u"粘膜层变薄，皱襞稀少，以胃体部或胃窦部改变明显，"},
    {u'e', StFolds, Set, u"粘膜层增厚回声粗糙，可见粘膜呈绒球样中高回声团突入胃腔，肌层回声正常，"},
    {u'e', StThickness, Set, u""},
    // Duodenal bulb.
    {u'f', StBulb, Set, u"十二指肠球部形态尚规则，面积变小，粘膜增厚水肿，未见明显溃疡灶，球部充盈有激惹征象。"},
    {u'g', StLesions, Set, u"胃局部胃壁呈低回声增厚，范围约mmXmm，粘膜面可见一mmXmm凹陷，表面附着少量不规则强回声斑，局部壁层次不清，病灶周边粘膜皱襞增粗，"},
    {u'h', StBulb, Set, u"十二指肠球部形态欠规则，面积偏小，其前壁可见mmXmm的附壁强回声斑，局部壁呈低回声增厚，球壁粘膜皱襞略增粗。"},
    {u'i', StLesions, Append, u"胃部见一中/低回声小肿块，大小mmXmm，自粘膜面向胃腔内隆起，表面尚光滑，随蠕动而移动但不消失，"},
    // The cardia carcinoma sentence states its Doppler finding in both report types.
    {u'j', StCardia, Set, u"贲门管壁增厚形态失常层次不清，局部见一不均质低回声包块突向管腔，大小mmXmmXmm，管腔明显变窄，液体通过缓慢或受阻，CDFI增厚管壁内见多条细条状彩色血流，"},
    {u'k', StLesions, Append, u"胃壁局限性不规则增厚，最厚达mm，范围达mm，层次紊乱回声减低，其粘膜面见一mm深的火山口状凹陷，表面见强回声斑块附着，浆膜连续（或不连续，和周围组织粘连浸润）", {u"，CDFI增厚胃壁内见多条细条状彩色血流，", u"，"}, OwnCdfi},
    {u'k', StPeristalsis, Set, u"病灶胃壁蠕动僵硬，"},
    {u'l', StLesions, Append, u"幽门管处胃壁不规则增厚，呈一mmXmmXmm包块，层次不清，粘膜破溃，表面高低不平，管腔明显变窄", {u"，CDFI增厚胃壁内见多条细条状彩色血流，", u"，"}, OwnCdfi},
    {u'l', StPylorus, Set, u""},
    {u'l', StPeristalsis, Set, u"病灶胃壁蠕动僵硬，"},
    {u'l', StRetention, Set, u"胃内见大量潴留食物，"},
    {u'm', StLesions, Append, u"胃部胃壁粘膜下见一欠类圆形低回声实性团块，大小mmXmmXmm，边界清晰，局部粘膜完整//局部粘膜表面见一mm溃疡凹陷，周围胃壁层次清晰", {u"，CDFI病灶内血流信号丰富，", u"，"}, OwnCdfi},
    {u'n', StCardia, Append, u"贲门胃底部粘膜下见多条管状无回声，管径约mm，部分扭曲成团，向胃腔内突起", {u"，CDFI内见丰富的血流信号，PW为低速静脉频谱，", u"，"}, OwnCdfi},
    {kEveryTime, StLesions, SetIfEmpty, u"未见明显肿块和溃疡灶，"},
};

// ---- Appendix ----------------------------------------------------------------------

// The first case present decides the sentence; a fecalith adds its stone at a fixed
// place in that sentence.
struct AppendixCase
{
    QChar code;
    QStringView sentence;
    QStringView stone;       // inserted when the fecalith code is also present
    QStringView stoneBefore; // the stone goes in front of this text; empty = at the end
    // Appended in colour reports; B-mode reports get kBModeFullStop instead.
    QStringView colourClause;
};

// The fecalith alone has its own case with the stone already in the sentence; together with
// another case it only adds that case's stone text.
constexpr QChar kFecalith = u'e';

// Table order decides precedence. Example: codes "ce" pick the c sentence and insert its stone
// text in front of "管壁周围".
constexpr AppendixCase kAppendixCases[] = {
    {u'a',
     u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声",
     u"，管腔内另见一强回声团伴声影，大小mmXmm", u"",
     u"，CDFI管壁内有点条状血流信号，周边血流信号增多。"},
    {u'b',
     u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径>10mm，管壁毛糙呈强弱相间回声，厚mm，管腔内呈弱回声散在点状回声，管壁周围见少许无回声区，周边见增厚的高回声脂肪组织聚集",
     u"管腔内另见一强回声团伴声影，大小mmXmm，", u"管壁周围",
     u"，CDFI管壁及周边血流信号增多。"},
    {u'c',
     u"右下腹阑尾区探及一形态失常的低回声盲管样结构，盲端游离，另一端接盲肠，长约mm，直径>15mm，管壁轮廓层次模糊，厚薄不均，最厚处达mm，局部连续性中断，管腔内呈密集点状弱回声，管壁周围见不规则无回声区，周边见增厚的高回声脂肪组织聚集包裹",
     u"管腔内见一强回声团伴声影，大小mmXmm，", u"管壁周围",
     u"，CDFI病灶周边血流信号增多。"},
    {u'd',
     u"右下腹阑尾区探及一mmXmmXmm形态不规则杂乱不均的弱回声区，位置固定，边界模糊，(内见一管壁粗糙模糊的低回声盲管样结构，管径mm，长约mm，)弱回声区周边见增厚的高回声脂肪组织聚集包裹",
     u"其内见一强回声团伴声影，大小mmXmm，", u"弱回声区周边",
     u"，CDFI病灶周边可见血流信号。"},
    {u'e',
     u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内见一强回声团伴声影，大小mmXmm",
     u"", u"",
     u"，CDFI管壁内有点条状血流信号，周边血流信号增多。"},
};

// ---- Intestine ---------------------------------------------------------------------

// The three obstructions share one frame around their own middle part.
constexpr QStringView kObstructionHead = u"腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，";
// Obstruction findings a, b and c each produce head + own middle + tail, so ticking two of them
// repeats the whole frame.
constexpr QStringView kObstructionTail = u"肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。";

struct IntestineFinding
{
    QChar code;
    QStringView sentence;
    Clause clause = {};
    bool obstruction = false; // the sentence is the middle of the obstruction frame
};

// The obstruction clauses are empty, so those findings never mark the text as carrying Doppler.
constexpr IntestineFinding kIntestineFindings[] = {
    {u'a', u"粘膜皱襞呈长鱼刺状，", {}, true},
    {u'b', u"粘膜皱襞短而稀疏，", {}, true},
    {u'c', u"扩张肠管呈较大的分节袋状，皱襞粗大呈火柴头状，", {}, true},
    {u'd', u"右下腹部探及一包块样回声，大小mmXmmXmm，纵切面中央为带状高回声，两侧呈对称的多层结构，呈套袖征，横切面呈同心圆征，外圆轮廓光滑完整，外圆内呈较厚的环状低回声，部分肠管扩张蠕动亢进",
     {u"，CDFI包块内可见星点状血流信号。", u"。"}},
    {u'e', u"腹部探及一mmXmmXmm低回声包块，包块近中心部位可见气体强回声，纵切面呈假肾征，横切面呈靶环",
     {u"，CDFI低回声内血流信号丰富。", u"。"}},
    {u'f', u"腹部扫查见腹部肠系膜间多个大小不等的椭圆形低回声结节，最大的大小mmXmmXmm，纵横比＞2，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构",
     {u"，CDFI结节内及门区未见明显血流信号。//CDFI结节内见点状血流信号，结节门区可见点条状血流信号。", u"。"}},
};

} // namespace

// Fills the slots, then joins them in a fixed reading order, with the portal-vein measurement as a
// constant between the bile-duct slots. applyFullStop then turns the full stops inside appended
// lesion texts into commas, making the result one sentence.
DescriptionPhrase liver(const DescriptionInput &in)
{
    SentenceSlots parts(LiverSlotCount);
    parts.run(kLiverSteps, in);
    const QString text = concat({parts[LvSize], parts[LvCapsule], parts[LvEdge], parts[LvParenchyma], parts[LvDucts],
                                 parts[LvVeins], parts[LvIntrahepatic], u"门脉主干内径mm，", parts[LvExtrahepatic]});
    return {applyFullStop(text), parts.ownCdfi()};
}

// Runs in three passes so the wall stone's Append lands after the main wall text and before the
// polyp, adenoma and later wall texts.
DescriptionPhrase gallbladder(const DescriptionInput &in)
{
    SentenceSlots parts(GallbladderSlotCount);
    parts.run(kGallbladderSteps, in);
    // A wall stone repeats the Doppler clause of acute cholecystitis, when there is one.
    if (in.has(kWallStoneCode)) {
        const bool acute = in.has(kAcuteCholecystitis);
        // Built at run time because its Doppler clause and flag depend on whether acute
        // cholecystitis is ticked; without it the stone adds no Doppler text.
        const SlotStep stone{kWallStoneCode, GbWall, Append, kWallStone,
                             acute ? kAcuteCholecystitisFlow : Clause{}, acute ? OwnCdfi : NoFlag};
        // A one-element span over the local step.
        parts.run({&stone, 1}, in);
    }
    parts.run(kGallbladderLaterSteps, in);
    // A gallbladder not seen replaces the text; what the other findings said about
    // Doppler still counts.
    if (in.has(u'n'))
        return {QStringLiteral("餐后胆囊未显示。"), parts.ownCdfi()};
    // n is tested first, so with both n and o ticked the after-meal text wins.
    if (in.has(u'o'))
        return {QStringLiteral("胆囊未探及示。"), parts.ownCdfi()};
    // This sentence keeps its own punctuation: no full-stop rule.
    return {concat({parts[GbSize], parts[GbWall], parts[GbBile], parts[GbCavity]}), parts.ownCdfi()};
}

DescriptionPhrase pancreas(const DescriptionInput &in)
{
    SentenceSlots parts(PancreasSlotCount);
    parts.run(kPancreasSteps, in);
    // Not shown at all: the text is replaced; what the other findings said about
    // Doppler still counts.
    if (in.has(u'j'))
        return {QStringLiteral("胰腺因胃肠气干扰未显示。"), parts.ownCdfi()};
    const QString text = concat({parts[PnSize], parts[PnOutline], parts[PnParenchyma], parts[PnDuct], parts[PnSurroundings]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase spleen(const DescriptionInput &in)
{
    // Checked before any step runs, so unlike pancreas and gallbladder these texts never report
    // the other findings' Doppler statements; l wins over m.
    if (in.has(u'l'))
        return {QStringLiteral("脾被肺下界掩盖未显示。")};
    if (in.has(u'm'))
        return {QStringLiteral("脾未探及。")};
    SentenceSlots parts(SpleenSlotCount);
    parts.run(kSpleenSteps, in);
    const QString text = concat({parts[SpSize], parts[SpParenchyma], parts[SpHilum], parts[SpExtra]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase stomach(const DescriptionInput &in)
{
    SentenceSlots parts(StomachSlotCount);
    parts.run(kStomachSteps, in);
    // Two fixed fragments are interleaved with the slots, so the water-intake and wall-layer
    // statements appear whatever is ticked.
    const QString text = concat({u"胃饮水600ml扫查，", parts[StCardia], parts[StRetention], parts[StPtosis],
                                 u"胃壁层次均匀清晰连续，", parts[StThickness], parts[StFolds], parts[StLesions],
                                 parts[StPeristalsis], parts[StPylorus], parts[StBulb]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase appendix(const DescriptionInput &in)
{
    for (const AppendixCase &c : kAppendixCases) {
        if (!in.has(c.code))
            continue;
        QString sentence = c.sentence.toString();
        // The stone is skipped when the chosen case is the fecalith itself; otherwise it goes at
        // the end or in front of stoneBefore.
        if (c.code != kFecalith && in.has(kFecalith))
            sentence.insert(c.stoneBefore.isEmpty() ? sentence.size() : sentence.indexOf(c.stoneBefore), c.stone);
        sentence += in.colour ? c.colourClause : kBModeFullStop;
        // ownCdfi is reported as true in both report types.
        return {sentence, true};
    }
    // An entry with none of a to e gives an empty phrase.
    return {};
}

DescriptionPhrase intestine(const DescriptionInput &in)
{
    DescriptionPhrase phrase;
    // Findings are appended in table order, not in the order ticked; each adds its sentence and
    // its report-type clause.
    for (const IntestineFinding &finding : kIntestineFindings) {
        if (!in.has(finding.code))
            continue;
        phrase.text += finding.obstruction ? concat({kObstructionHead, finding.sentence, kObstructionTail})
                                           : finding.sentence.toString();
        phrase.text += finding.clause.pick(in.colour);
        // Tests the colour wording rather than in.colour, so a finding with a Doppler clause sets
        // ownCdfi in B-mode reports too.
        phrase.ownCdfi = phrase.ownCdfi || !finding.clause.colour.isEmpty();
    }
    return {applyFullStop(phrase.text), phrase.ownCdfi};
}

} // namespace describe
// clang-format on
