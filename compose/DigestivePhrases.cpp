// Description phrases of the digestive organs: liver, gallbladder, pancreas,
// spleen, stomach, appendix and intestine.
#include "DescriptionPhrases.h"
#include "PhraseSlots.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using phrases::Clause;
using phrases::Op;
using phrases::Recipe;

namespace describe {

namespace {

const Recipe &liverRecipe()
{
    enum { Size, Capsule, Edge, Parenchyma, Ducts, Veins, Intrahepatic, Portal, Extrahepatic };
    static const Recipe recipe{
        .start = {u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，"_s, u""_s, u""_s,
                  u"实质回声均匀，"_s, u""_s, u""_s, u""_s, u"门脉主干内径mm，"_s, u""_s},
        .steps = {
            {.when = u"a"_s, .slot = Size, .text = u"肝脏增大，左叶前后径mm，右叶最大斜径mm，"_s},
            {.when = u"s"_s, .slot = Parenchyma, .text = u"实质回声弥漫性增粗，"_s},
            // Fatty liver: focal spared area, diffuse, or none.
            {.when = u"c"_s, .slot = Ducts, .text = u"肝内管状结构无扩张/不欠清晰，"_s},
            {.when = u"c"_s, .slot = Parenchyma,
             .text = u"实质回声细密增强，深部肝组织回声衰减，肝叶实质内见一欠规则均匀低回声区，范围mmXmm，边缘清晰无声晕，低回声区无血管绕行或中断现象。"_s},
            {.when = u"c"_s, .slot = Capsule, .text = u"被膜光滑连续，"_s},
            {.when = u"b"_s, .unless = u"c"_s, .slot = Ducts, .text = u"肝内管状结构无扩张/不欠清晰，"_s},
            {.when = u"b"_s, .unless = u"c"_s, .slot = Parenchyma, .text = u"实质回声细密增强，深部肝组织回声衰减。"_s},
            {.when = u"b"_s, .unless = u"c"_s, .slot = Capsule, .text = u"被膜光滑，边缘稍钝，"_s},
            {.unless = u"bc"_s, .slot = Ducts, .text = u"肝内管状结构无扩张，"_s},
            {.unless = u"bc"_s, .slot = Capsule, .text = u"被膜光滑连续，"_s},
            // Congestion.
            {.when = u"d"_s, .slot = Veins, .text = u"肝静脉增宽，内径mm,"_s},
            {.when = u"d"_s, .slot = Ducts},
            {.when = u"d"_s, .slot = Parenchyma, .text = u"实质回声减低均匀，"_s},
            // Cirrhosis.
            {.when = u"t"_s, .slot = Veins, .text = u"肝静脉变细走行迂曲，"_s},
            {.when = u"t"_s, .slot = Ducts},
            {.when = u"t"_s, .slot = Parenchyma, .text = u"实质回声粗糙增强，"_s},
            {.when = u"t"_s, .slot = Edge, .text = u"肝缘钝，"_s},
            {.when = u"t"_s, .slot = Capsule, .text = u"表面不光滑呈波浪状，"_s},
            // Cyst, haemangioma, calcification, intrahepatic stones.
            {.when = u"e"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强"_s,
             .clause = {u"，CDFI囊肿内无彩色血流信号。"_s, u"。"_s}},
            {.when = u"f"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一类圆形低中高回声团块，大小mmXmmXmm，内部回声欠均匀，边缘回声清晰略增强无声晕"_s,
             .clause = {u"，CDFI病灶内部及周边未见血流信号。"_s, u"。"_s}},
            {.when = u"g"_s, .slot = Parenchyma, .op = Op::Append, .text = u"肝叶实质内探及一强回声团伴声影，大小mmXmm，"_s},
            {.when = u"h"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶探及沿肝内胆管走行方向分布的斑点样、串珠样、条带样强回声。"_s},
            // Bile ducts.
            {.when = u"i"_s, .slot = Intrahepatic,
             .text = u"左右肝管内探及一等/高回声团，其后方有声影，大小mmXmm，阻塞部位以上肝管扩张，"_s},
            {.when = u"i"_s, .slot = Ducts},
            {.when = u"l"_s, .unless = u"i"_s, .slot = Intrahepatic, .text = u"肝内胆管树叉样扩张，"_s},
            {.when = u"l"_s, .unless = u"i"_s, .slot = Ducts},
            {.when = u"j"_s, .slot = Extrahepatic,
             .text = u"肝外胆管管腔增宽，内径mm，内探及一等/高回声团伴声影，大小mmXmm。"_s},
            {.when = u"j"_s, .slot = Ducts},
            {.when = u"k"_s, .slot = Extrahepatic,
             .text = u"肝外胆管内探及一条平行双线状强回声带，宽2—5mm，前端圆钝，有蠕动，近端胆管轻度扩张。"_s},
            {.when = u"k"_s, .slot = Ducts},
            {.when = u"m"_s, .unless = u"jky"_s, .slot = Extrahepatic,
             .text = u"肝外胆管增宽，内径mm，远端因胃肠气体干扰未显示。"_s},
            {.when = u"m"_s, .unless = u"jky"_s, .slot = Ducts},
            // Abscesses, tumours and tumour-like lesions.
            {.when = u"n"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一不均质低回声区，大小mmXmmXmm，边缘模糊，后方回声无明显改变"_s,
             .clause = {u"，CDFI病灶周边血流丰富。"_s, u"。"_s}},
            {.when = u"o"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一混合回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内部不规则无回声区内散在斑片状高回声"_s,
             .clause = {u"，CDFI病灶周边血流丰富。"_s, u"。"_s}},
            {.when = u"p"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一无回声区，大小mmXmmXmm，边缘模糊，周围有mm宽环形低回声带，内壁不整，无回声区内漂浮点状低回声"_s,
             .clause = {u"，CDFI病灶周边血流丰富。"_s, u"。"_s}},
            {.when = u"q"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶见一类圆形/不规则形欠均质低回声区，大小mmXmmXmm，边界欠/清晰，无包膜无声晕，后方回声无明显改变"_s,
             .clause = {u"，CDFI：病灶内部及周边未见明显的血流信号。"_s, u"。"_s}},
            {.when = u"r"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶见一形态欠规则高/低/等回声区，大小mmXmmXmm，边界清晰，无声晕，病灶中央可见星芒样发出细条索样高回声向周围放射状分布"_s,
             .clause = {u"，CDFI：病灶中央有粗大动脉向四周放射，呈高速低阻动脉血流。"_s, u"。"_s}},
            {.when = u"u"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶见一类圆形低/等/高回声区，大小mmXmmXmm，内部回声均匀细密，边界清晰有包膜，后方回声无改变"_s,
             .clause = {u"，CDFI：病灶内见丰富点条状血流信号，其周边可见彩色血流环绕或分支进入病灶内，PW可探及持续低速静脉频谱及低速低阻动脉频谱。"_s, u"。"_s}},
            {.when = u"v"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边缘有低回声晕"_s,
             .clause = {u"，CDFI团块周边见彩色血流环绕，内部血流信号丰富，呈高速高阻频谱。//，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。"_s, u"。"_s}},
            {.when = u"w"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及一类圆形欠均质回声团块，大小mmXmmXmm，边界模糊，团块周围肝内胆管壁增厚向管腔隆起，病灶阻塞胆管致远端小胆管扩张"_s,
             .clause = {u"，CDFI团块内部血流稀少。"_s, u"。"_s}},
            {.when = u"w"_s, .slot = Ducts},
            {.when = u"x"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肝叶实质内探及多个类圆形欠均质高/等/低回声团块，最大的mmXmmXmm，边界欠清有声晕呈靶环征，内部回声不均"_s,
             .clause = {u"，CDFI团块周边见彩色血流绕行，内部未见明显血流信号。"_s, u"。"_s}},
            // Tumour of the ampulla.
            {.when = u"y"_s, .slot = Extrahepatic, .op = Op::Append,
             .text = u"肝外胆管扩张，内径mm，胆总管末端见一不规则不均质低回声团块，大小mmXmmXmm，边缘模糊"_s,
             .clause = {u"，CDFI内部见点状血流信号。"_s, u"。"_s}},
            {.when = u"y"_s, .slot = Ducts},
            {.slot = Extrahepatic, .op = Op::SetIfEmpty, .text = u"肝外胆管内径mm。"_s},
        },
    };
    return recipe;
}

const Recipe &gallbladderRecipe()
{
    enum { Size, Wall, Bile, Cavity };
    static const Clause acuteClause{u"，CDFI囊壁有短条状血流信号，"_s, u"，"_s};
    static const Recipe recipe{
        .start = {u"胆囊形态大小正常，"_s, u"壁薄光滑，"_s, u"胆汁透声性好，"_s, u"囊腔内未见异常回声。"_s},
        .steps = {
            {.when = u"a"_s, .slot = Size, .text = u"胆囊增大，长径mm，横径mm，"_s},
            {.when = u"b"_s, .slot = Wall, .text = u"囊壁增厚呈双边影，厚mm，"_s},
            // Acute cholecystitis.
            {.when = u"c"_s, .slot = Wall, .text = u"囊壁增厚呈双边影，回声粗乱，厚mm"_s, .clause = acuteClause},
            {.when = u"c"_s, .slot = Bile, .text = u"胆汁透声差充满细点状回声，"_s},
            {.when = u"c"_s, .slot = Size, .text = u"胆囊增大，长径mm，横径mm，"_s},
            // Chronic cholecystitis.
            {.when = u"d"_s, .slot = Wall, .text = u"囊壁增厚毛糙，厚mm，"_s},
            {.when = u"d"_s, .slot = Size, .text = u"胆囊较正常偏小，"_s},
            // Sediment and stones.
            {.when = u"e"_s, .slot = Cavity,
             .text = u"胆囊内见细小点状/絮状弱回声沉积于胆囊低位，结构松散，后方无声影，可随体位改变而移动或飘浮。"_s},
            {.when = u"e"_s, .slot = Bile},
            {.when = u"f"_s, .slot = Cavity, .text = u"胆囊内见一等高回声团不伴声影，大小mmXmm，随体位移动。"_s},
            {.when = u"g"_s, .slot = Cavity,
             .text = u"胆囊内见较小颗粒状、碎屑状等/高回声位于胆囊低位，随体位移动，总大小mmXmm，后方无明显/有声影。"_s},
            // A wall stone repeats the clause of acute cholecystitis, when there is one.
            {.when = u"ic"_s, .slot = Wall, .op = Op::Append,
             .text = u"胆囊壁内见一强回声斑伴慧尾征，大小mmXmm，不随体位改变而移动，"_s, .clause = acuteClause},
            {.when = u"i"_s, .unless = u"c"_s, .slot = Wall, .op = Op::Append,
             .text = u"胆囊壁内见一强回声斑伴慧尾征，大小mmXmm，不随体位改变而移动，"_s},
            // Polyp and adenoma.
            {.when = u"j"_s, .slot = Wall, .op = Op::Append,
             .text = u"胆囊壁见一等回声团块向腔内突出，大小mmXmm，无声影，不随体位移动"_s,
             .clause = {u"，CDFI团块内无明显血流信号，"_s, u"，"_s}},
            {.when = u"l"_s, .slot = Wall, .op = Op::Append,
             .text = u"胆囊壁见一等回声团块向腔内突出，大小mmXmmXmm，无声影，基底部较窄"_s,
             .clause = {u"，CDFI：未见明显血流信号，"_s, u"，"_s}},
            // Gallbladder full of stones.
            {.when = u"h"_s, .slot = Size,
             .text = u"胆囊窝正常无回声的胆囊腔消失，前方胆囊壁可见，囊壁后方见宽大弧形强回声伴声影。"_s},
            {.when = u"h"_s, .slot = Wall},
            {.when = u"h"_s, .slot = Bile},
            {.when = u"h"_s, .slot = Cavity},
            // Adenomyomatosis and carcinoma.
            {.when = u"k"_s, .slot = Wall, .op = Op::Append,
             .text = u"囊壁弥漫性/局部/节段性增厚达mm，增厚的囊壁回声不均内见多个微小无回声区，小囊腔内有斑点状高回声伴慧尾征，"_s},
            {.when = u"m"_s, .slot = Wall, .op = Op::Append,
             .text = u"胆囊壁见不规则低回声团块突向囊腔内，基底宽，大小mmXmmXmm"_s,
             .clause = {u"，CDFI低回声团块内有血流信号，PW呈动脉频谱，Vmaxcm/s，RI，"_s, u"，"_s}},
        },
        .overrides = {{u'n', u"餐后胆囊未显示。"_s}, {u'o', u"胆囊未探及示。"_s}},
        .fullStop = false,
    };
    return recipe;
}

const Recipe &pancreasRecipe()
{
    enum { Size, Outline, Parenchyma, Duct, Surroundings };
    static const Recipe recipe{
        .start = {u"胰腺形态大小正常，"_s, u"轮廓规整，"_s, u"实质回声均匀，"_s, u"主胰管无扩张，"_s,
                  u"胰周动静脉走行正常。"_s},
        .steps = {
            // Oedematous pancreatitis.
            {.when = u"a"_s, .slot = Surroundings, .text = u"胰周未见异常回声。"_s},
            {.when = u"a"_s, .slot = Parenchyma, .text = u"实质回声均匀减低，"_s},
            {.when = u"a"_s, .slot = Outline, .text = u"边缘光滑清晰，"_s},
            {.when = u"a"_s, .slot = Size, .text = u"胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，"_s},
            // Necrotising pancreatitis.
            {.when = u"b"_s, .slot = Surroundings, .text = u"胰周可见环绕胰腺的低/无回声带。"_s},
            {.when = u"b"_s, .slot = Duct, .text = u"主胰管扩张，内径mm，"_s},
            {.when = u"b"_s, .slot = Parenchyma, .text = u"实质回声不均，"_s},
            {.when = u"b"_s, .slot = Outline, .text = u"边缘模糊不规则，"_s},
            {.when = u"b"_s, .slot = Size, .text = u"胰腺增大形态失常，胰头mm，胰体mm，胰尾mm，"_s},
            // Chronic pancreatitis.
            {.when = u"c"_s, .slot = Surroundings, .text = u"胰周未见异常回声。"_s},
            {.when = u"c"_s, .slot = Duct, .text = u"主胰管扭曲扩张，内径mm，"_s},
            {.when = u"c"_s, .slot = Parenchyma, .text = u"实质回声增强/减低不均匀，"_s},
            {.when = u"c"_s, .slot = Outline, .text = u"形态疆硬，边缘欠清晰不规整，"_s},
            {.when = u"c"_s, .slot = Size, .text = u"胰腺稍增大/大小正常/体积缩小，胰头mm，胰体mm，胰尾mm，"_s},
            // Focal pancreatitis.
            {.when = u"d"_s, .slot = Surroundings, .text = u"胰周未见异常回声。"_s},
            {.when = u"d"_s, .slot = Duct, .text = u"主胰管无/轻度扩张，内径mm，"_s},
            {.when = u"d"_s, .slot = Parenchyma,
             .text = u"胰部见一形态较规整较均质低回声肿块，大小mmXmmXmm，边缘不清，内见一斑点状钙化灶，肿块内有胰管贯穿，肿块后方回声增强/无衰减，"_s},
            {.when = u"d"_s, .slot = Outline},
            {.when = u"d"_s, .slot = Size, .text = u"胰腺实质回声增粗，表面欠光滑，"_s},
            // Carcinoma.
            {.when = u"h"_s, .slot = Parenchyma,
             .text = u"胰部见一形态不规则不均质低回声团块，大小mmXmmXmm，边缘不清，后方回声衰减"_s,
             .clause = {u"，CDFI内部可见少许点状血流信号，"_s, u"，"_s}},
            {.when = u"h"_s, .slot = Surroundings, .text = u"胰周未见异常回声。"_s},
            {.when = u"h"_s, .slot = Duct, .text = u"主胰管扩张，内径mm，"_s},
            {.when = u"h"_s, .slot = Outline},
            {.when = u"h"_s, .slot = Size, .text = u"胰腺不规则增大形态失常，胰头mm，胰体mm，胰尾mm，"_s},
            // Insulinoma, stones, cysts.
            {.when = u"i"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"胰部实质内见一类圆形均质低回声团块，大小mmXmmXmm，边界清晰光滑"_s,
             .clause = {u"，CDFI团块内血流信号丰富，"_s, u"，"_s}},
            {.when = u"e"_s, .slot = Duct, .op = Op::Append, .text = u"胰管内见数个强回声团，"_s},
            {.when = u"f"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"胰部实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，透声性好，"_s},
            {.when = u"g"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"胰部见一类圆形无回声区，大小mmXmmXmm，内壁不光滑，内部回声不清晰，可见碎屑样回声"_s,
             .clause = {u"，CDFI无回声区内无彩色血流，"_s, u"，"_s}},
        },
        .overrides = {{u'j', u"胰腺因胃肠气干扰未显示。"_s}},
    };
    return recipe;
}

const Recipe &spleenRecipe()
{
    enum { Size, Parenchyma, Hilum, Extra };
    static const Recipe recipe{
        .start = {u"脾脏形态大小正常，厚径mm,长径mm，"_s, u"实质回声均匀，"_s, u"脾门处脾静脉内径未见增宽。"_s, u""_s},
        .steps = {
            {.when = u"a"_s, .slot = Size, .text = u"脾脏增大，厚径mm，长径mm，"_s},
            {.when = u"b"_s, .slot = Hilum, .text = u"脾门处脾静脉内径mm"_s},
            {.when = u"c"_s, .slot = Parenchyma, .op = Op::Append, .text = u"脾实质内见一强回声团伴声影，大小mmXmm，"_s},
            {.when = u"d"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"脾实质内见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强"_s,
             .clause = {u"，CDFI病灶内无血流信号，"_s, u"，"_s}},
            {.when = u"e"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"脾实质内见一类圆形高回声团块，大小mmXmmXmm，边界清晰"_s,
             .clause = {u"，CDFI病灶内无血流信号，"_s, u"，"_s}},
            {.when = u"h"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"脾实质内见一楔形低回声区，大小mmXmmXmm，底部宽朝向包膜，尖端指向脾门"_s,
             .clause = {u"，CDFI病灶内无血流信号，脾内树枝状血流到达病灶前中断，"_s, u"，"_s}},
            // Accessory and ectopic spleen.
            {.when = u"f"_s, .slot = Extra,
             .text = u"脾脏旁近脾门处另见一类圆形肿物，大小mmXmmXmm，内部回声与脾回声相同，包膜光滑"_s,
             .clause = {u"，CDFI见肿物血管与脾血管相通。"_s, u"。"_s}},
            {.when = u"g"_s, .slot = Size,
             .text = u"脾区未探及脾，腹部发现一轮廓形状及内部回声与脾相似的肿块，大小mmXmmXmm，有类似脾门结构"_s,
             .clause = {u"，CDFI血流分布与脾相似。"_s, u"。"_s}},
            {.when = u"g"_s, .slot = Extra},
            {.when = u"g"_s, .slot = Hilum},
            {.when = u"g"_s, .slot = Parenchyma},
            // Ruptures.
            {.when = u"i"_s, .slot = Parenchyma,
             .text = u"大部分实质回声均匀，包膜下见一梭形/不规则形低回声区，大小mmXmmXmm"_s,
             .clause = {u"，CDFI低回声区未见彩色血流信号，"_s, u"，"_s}},
            {.when = u"j"_s, .slot = Parenchyma,
             .text = u"脾包膜完整，实质内见一不规则形/片状/线状高回声区，大小mmXmmXmm"_s,
             .clause = {u"，CDFI高回声区未见血流信号，"_s, u"，"_s}},
            {.when = u"k"_s, .slot = Parenchyma,
             .text = u"脾包膜连续性中断，实质内见一回声不均区，大小mmXmmXmm"_s,
             .clause = {u"，CDFI回声不均区未见血流信号，"_s, u"，"_s}},
            {.when = u"k"_s, .slot = Extra, .text = u"脾周可见无回声区。"_s},
        },
        .overrides = {{u'l', u"脾被肺下界掩盖未显示。"_s}, {u'm', u"脾未探及。"_s}},
    };
    return recipe;
}

const Recipe &stomachRecipe()
{
    enum { Intro, Cardia, Retention, Ptosis, Layers, Thickness, Folds, Lesions, Peristalsis, Pylorus, Bulb };
    static const Recipe recipe{
        .start = {u"胃饮水600ml扫查，"_s, u"贲门形态规整，液体通过顺利，"_s, u"胃内未见潴留食物，"_s, u""_s,
                  u"胃壁层次均匀清晰连续，"_s, u"胃壁厚度正常，"_s, u"粘膜皱襞无明显增粗，"_s, u""_s,
                  u"胃蠕动正常，"_s, u"幽门开放自然，"_s, u"十二指肠球形态大小及内部回声未见异常。"_s},
        .steps = {
            {.when = u"a"_s, .slot = Ptosis, .text = u"胃小弯位于脐下mm，胃下界位于脐下mm，"_s},
            // Gastritis.
            {.when = u"b"_s, .slot = Pylorus, .text = u"幽门管关闭欠佳，"_s},
            {.when = u"b"_s, .slot = Peristalsis, .text = u"胃壁蠕动减弱，"_s},
            {.when = u"b"_s, .slot = Folds, .text = u"粘膜明显水肿，皱襞肿胀，胃部胃腔相对变小，"_s},
            {.when = u"b"_s, .slot = Thickness, .text = u"胃部胃壁呈弥漫性、均匀性、对称性增厚，回声减低，"_s},
            {.when = u"c"_s, .slot = Folds, .text = u"粘膜稍水肿，皱襞略肿胀，以胃小弯或胃窦部改变明显，"_s},
            {.when = u"d"_s, .slot = Folds, .text = u"粘膜层变薄，皱襞稀少，以胃体部或胃窦部改变明显，"_s},
            {.when = u"e"_s, .slot = Folds,
             .text = u"粘膜层增厚回声粗糙，可见粘膜呈绒球样中高回声团突入胃腔，肌层回声正常，"_s},
            {.when = u"e"_s, .slot = Thickness},
            // Duodenal bulb.
            {.when = u"f"_s, .slot = Bulb,
             .text = u"十二指肠球部形态尚规则，面积变小，粘膜增厚水肿，未见明显溃疡灶，球部充盈有激惹征象。"_s},
            {.when = u"g"_s, .slot = Lesions,
             .text = u"胃局部胃壁呈低回声增厚，范围约mmXmm，粘膜面可见一mmXmm凹陷，表面附着少量不规则强回声斑，局部壁层次不清，病灶周边粘膜皱襞增粗，"_s},
            {.when = u"h"_s, .slot = Bulb,
             .text = u"十二指肠球部形态欠规则，面积偏小，其前壁可见mmXmm的附壁强回声斑，局部壁呈低回声增厚，球壁粘膜皱襞略增粗。"_s},
            {.when = u"i"_s, .slot = Lesions, .op = Op::Append,
             .text = u"胃部见一中/低回声小肿块，大小mmXmm，自粘膜面向胃腔内隆起，表面尚光滑，随蠕动而移动但不消失，"_s},
            // The cardia carcinoma sentence states its Doppler finding in both report types.
            {.when = u"j"_s, .slot = Cardia,
             .text = u"贲门管壁增厚形态失常层次不清，局部见一不均质低回声包块突向管腔，大小mmXmmXmm，管腔明显变窄，液体通过缓慢或受阻，CDFI增厚管壁内见多条细条状彩色血流，"_s},
            {.when = u"k"_s, .slot = Lesions, .op = Op::Append,
             .text = u"胃壁局限性不规则增厚，最厚达mm，范围达mm，层次紊乱回声减低，其粘膜面见一mm深的火山口状凹陷，表面见强回声斑块附着，浆膜连续（或不连续，和周围组织粘连浸润）"_s,
             .clause = {u"，CDFI增厚胃壁内见多条细条状彩色血流，"_s, u"，"_s}},
            {.when = u"k"_s, .slot = Peristalsis, .text = u"病灶胃壁蠕动僵硬，"_s},
            {.when = u"l"_s, .slot = Lesions, .op = Op::Append,
             .text = u"幽门管处胃壁不规则增厚，呈一mmXmmXmm包块，层次不清，粘膜破溃，表面高低不平，管腔明显变窄"_s,
             .clause = {u"，CDFI增厚胃壁内见多条细条状彩色血流，"_s, u"，"_s}},
            {.when = u"l"_s, .slot = Pylorus},
            {.when = u"l"_s, .slot = Peristalsis, .text = u"病灶胃壁蠕动僵硬，"_s},
            {.when = u"l"_s, .slot = Retention, .text = u"胃内见大量潴留食物，"_s},
            {.when = u"m"_s, .slot = Lesions, .op = Op::Append,
             .text = u"胃部胃壁粘膜下见一欠类圆形低回声实性团块，大小mmXmmXmm，边界清晰，局部粘膜完整//局部粘膜表面见一mm溃疡凹陷，周围胃壁层次清晰"_s,
             .clause = {u"，CDFI病灶内血流信号丰富，"_s, u"，"_s}},
            {.when = u"n"_s, .slot = Cardia, .op = Op::Append,
             .text = u"贲门胃底部粘膜下见多条管状无回声，管径约mm，部分扭曲成团，向胃腔内突起"_s,
             .clause = {u"，CDFI内见丰富的血流信号，PW为低速静脉频谱，"_s, u"，"_s}},
            {.slot = Lesions, .op = Op::SetIfEmpty, .text = u"未见明显肿块和溃疡灶，"_s},
        },
    };
    return recipe;
}

// Appendicitis: the first case present decides the sentence; a fecalith adds its
// stone at a fixed place in that sentence.
struct AppendixCase
{
    QChar code;
    QString sentence;
    QString stone;        // inserted when the fecalith code is also present
    QString stoneBefore;  // the stone goes in front of this text; "" = at the end
    QString colourClause;
};

const std::vector<AppendixCase> &appendixCases()
{
    static const std::vector<AppendixCase> cases = {
        {u'a',
         u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声"_s,
         u"，管腔内另见一强回声团伴声影，大小mmXmm"_s, u""_s,
         u"，CDFI管壁内有点条状血流信号，周边血流信号增多。"_s},
        {u'b',
         u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径>10mm，管壁毛糙呈强弱相间回声，厚mm，管腔内呈弱回声散在点状回声，管壁周围见少许无回声区，周边见增厚的高回声脂肪组织聚集"_s,
         u"管腔内另见一强回声团伴声影，大小mmXmm，"_s, u"管壁周围"_s,
         u"，CDFI管壁及周边血流信号增多。"_s},
        {u'c',
         u"右下腹阑尾区探及一形态失常的低回声盲管样结构，盲端游离，另一端接盲肠，长约mm，直径>15mm，管壁轮廓层次模糊，厚薄不均，最厚处达mm，局部连续性中断，管腔内呈密集点状弱回声，管壁周围见不规则无回声区，周边见增厚的高回声脂肪组织聚集包裹"_s,
         u"管腔内见一强回声团伴声影，大小mmXmm，"_s, u"管壁周围"_s,
         u"，CDFI病灶周边血流信号增多。"_s},
        {u'd',
         u"右下腹阑尾区探及一mmXmmXmm形态不规则杂乱不均的弱回声区，位置固定，边界模糊，(内见一管壁粗糙模糊的低回声盲管样结构，管径mm，长约mm，)弱回声区周边见增厚的高回声脂肪组织聚集包裹"_s,
         u"其内见一强回声团伴声影，大小mmXmm，"_s, u"弱回声区周边"_s,
         u"，CDFI病灶周边可见血流信号。"_s},
        {u'e',
         u"右下腹阑尾区探及一低回声盲管样结构，盲端游离，另一端接盲肠，无蠕动，长约mm，直径7-10mm，管壁层次清晰，纵切呈多层管壁征，横切呈同心圆征，管腔内呈均匀弱回声，管腔内见一强回声团伴声影，大小mmXmm"_s,
         u""_s, u""_s,
         u"，CDFI管壁内有点条状血流信号，周边血流信号增多。"_s},
    };
    return cases;
}

// Intestine: one sentence per finding, in code order.
struct IntestineFinding
{
    QChar code;
    QString sentence;
    Clause clause;
};

const std::vector<IntestineFinding> &intestineFindings()
{
    static const QString obstructionHead = u"腹部扫查见腹部肠管扩张积液，内径mm，扩张肠壁变薄/水肿增厚，"_s;
    static const QString obstructionTail = u"肠管蠕动增强/减弱，可见肠腔内液体往返流动或漩涡样流动。"_s;
    static const std::vector<IntestineFinding> findings = {
        {u'a', obstructionHead + u"粘膜皱襞呈长鱼刺状，"_s + obstructionTail, {}},
        {u'b', obstructionHead + u"粘膜皱襞短而稀疏，"_s + obstructionTail, {}},
        {u'c', obstructionHead + u"扩张肠管呈较大的分节袋状，皱襞粗大呈火柴头状，"_s + obstructionTail, {}},
        {u'd',
         u"右下腹部探及一包块样回声，大小mmXmmXmm，纵切面中央为带状高回声，两侧呈对称的多层结构，呈套袖征，横切面呈同心圆征，外圆轮廓光滑完整，外圆内呈较厚的环状低回声，部分肠管扩张蠕动亢进"_s,
         {u"，CDFI包块内可见星点状血流信号。"_s, u"。"_s}},
        {u'e', u"腹部探及一mmXmmXmm低回声包块，包块近中心部位可见气体强回声，纵切面呈假肾征，横切面呈靶环"_s,
         {u"，CDFI低回声内血流信号丰富。"_s, u"。"_s}},
        {u'f',
         u"腹部扫查见腹部肠系膜间多个大小不等的椭圆形低回声结节，最大的大小mmXmmXmm，纵横比＞2，边界清楚，表面光滑，内部回声尚均，中央回声略高周边回声略低，可见类似肾门样结构"_s,
         {u"，CDFI结节内及门区未见明显血流信号。//CDFI结节内见点状血流信号，结节门区可见点条状血流信号。"_s, u"。"_s}},
    };
    return findings;
}

} // namespace

DescriptionPhrase liver(const DescriptionInput &in)
{
    return phrases::build(liverRecipe(), in);
}

DescriptionPhrase gallbladder(const DescriptionInput &in)
{
    return phrases::build(gallbladderRecipe(), in);
}

DescriptionPhrase pancreas(const DescriptionInput &in)
{
    return phrases::build(pancreasRecipe(), in);
}

DescriptionPhrase spleen(const DescriptionInput &in)
{
    return phrases::build(spleenRecipe(), in);
}

DescriptionPhrase stomach(const DescriptionInput &in)
{
    return phrases::build(stomachRecipe(), in);
}

DescriptionPhrase appendix(const DescriptionInput &in)
{
    const QChar fecalith = u'e';
    for (const AppendixCase &c : appendixCases()) {
        if (!in.has(c.code))
            continue;
        QString sentence = c.sentence;
        if (c.code != fecalith && in.has(fecalith)) {
            const qsizetype at = c.stoneBefore.isEmpty() ? sentence.size() : sentence.indexOf(c.stoneBefore);
            sentence.insert(at, c.stone);
        }
        return {sentence + (in.colour ? c.colourClause : u"。"_s), true};
    }
    return {};
}

DescriptionPhrase intestine(const DescriptionInput &in)
{
    DescriptionPhrase phrase;
    for (const IntestineFinding &finding : intestineFindings()) {
        if (!in.has(finding.code))
            continue;
        phrase.text += finding.sentence + finding.clause.pick(in.colour);
        phrase.ownCdfi = phrase.ownCdfi || finding.clause.present();
    }
    phrase.text = applyFullStop(phrase.text);
    return phrase;
}

} // namespace describe
