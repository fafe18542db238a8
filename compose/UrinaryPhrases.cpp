// Description phrases of the urinary and male genital organs: kidneys, bladder,
// prostate, seminal vesicles and testes.
#include "DescriptionPhrases.h"
#include "PhraseSlots.h"

using namespace Qt::Literals::StringLiterals;
using phrases::Clause;
using phrases::Op;
using phrases::Recipe;

namespace describe {

namespace {

const Recipe &kidneyRecipe()
{
    enum { Side, Size, Outline, Parenchyma, Sinus, Perirenal, UreterSide, Ureter };
    static const Recipe recipe{
        .start = {phrases::kSideWord, u"肾大小正常，"_s, u"轮廓光滑规整，"_s, u"皮质髓质结构清晰，"_s,
                  u"肾窦未见分离。"_s, u""_s, phrases::kSideWord, u""_s},
        .steps = {
            // Acute renal failure and small kidney.
            {.when = u"v"_s, .slot = Sinus, .text = u"肾窦面积缩小。"_s},
            {.when = u"v"_s, .slot = Parenchyma, .text = u"肾实质增厚，回声增高，肾锥体肿大，回声极低，"_s},
            {.when = u"v"_s, .slot = Outline, .text = u"轮廓尚规整，"_s},
            {.when = u"v"_s, .slot = Size, .text = u"肾增明显大，大小mmXmm，"_s},
            {.when = u"w"_s, .slot = Sinus, .text = u"肾窦未见分离"_s,
             .clause = {u"，CDFI肾内血流信号稀少。"_s, u"。"_s}},
            {.when = u"w"_s, .slot = Parenchyma, .text = u"皮质回声增强，皮质髓质结构不清晰，"_s},
            {.when = u"w"_s, .slot = Outline, .text = u"轮廓尚规整，"_s},
            {.when = u"w"_s, .slot = Size, .text = u"肾小，大小mmXmm，"_s},
            // Hydronephrosis, mild to severe.
            {.when = u"d"_s, .slot = Sinus, .text = u"肾窦分离mm呈带状/鹿角状/菱角状无回声区，"_s},
            {.when = u"e"_s, .slot = Sinus, .text = u"肾窦分离mm呈手套状/花朵状/烟斗状无回声区，"_s},
            {.when = u"e"_s, .slot = Parenchyma, .text = u"肾实质轻度变薄/厚度尚正常，"_s},
            {.when = u"e"_s, .slot = Outline, .text = u"轮廓饱满，"_s},
            {.when = u"e"_s, .slot = Size, .text = u"肾稍增大，大小mmXmmXmm，"_s},
            {.when = u"f"_s, .slot = Sinus, .text = u"肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔"_s,
             .clause = {u"，CDFI见沿分隔走行的血流信号。"_s, u"。"_s}},
            {.when = u"f"_s, .slot = Parenchyma, .text = u"肾实质明显变薄/菲薄，"_s},
            {.when = u"f"_s, .slot = Outline},
            {.when = u"f"_s, .slot = Size, .text = u"肾增大，大小mmXmmXmm，"_s},
            // Medullary sponge kidney.
            {.when = u"m"_s, .slot = Parenchyma,
             .text = u"肾髓质轮廓增大，肾锥体呈均匀一致高回声，呈花瓣样放射状排列，肾锥体内可见成簇点状强回声，"_s},
            // Cysts and polycystic kidney.
            {.when = u"h"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强"_s,
             .clause = {u"，CDFI其内未见血流信号，"_s, u"，"_s}},
            {.when = u"h"_s, .slot = Outline},
            {.when = u"i"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"肾窦边缘见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强"_s,
             .clause = {u"，CDFI其内未见血流信号，"_s, u"，"_s}},
            {.when = u"j"_s, .slot = Parenchyma,
             .text = u"肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，最大的无回声区大小mmXmm"_s,
             .clause = {u"，CDFI无回声区边缘可见血流信号。"_s, u"，"_s}, .tail = u"肾窦回声受挤压变形，"_s},
            {.when = u"j"_s, .slot = Outline, .text = u"表面凹凸不平，"_s},
            {.when = u"j"_s, .slot = Size, .text = u"肾增大，大小mmXmmXmm，"_s},
            // Calcification and milk of calcium.
            {.when = u"k"_s, .slot = Parenchyma, .op = Op::Append, .text = u"肾皮质内见一强回声团伴声影，大小mmXmm，"_s},
            {.when = u"l"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"实质内见一类圆形无回声区，大小mmXmm，内壁光滑，后方回声增强，内见一mmXmm强回声团伴声影"_s,
             .clause = {u"，CDFI无回声区未见血流信号，"_s, u"，"_s}},
            // Injuries.
            {.when = u"r"_s, .slot = Parenchyma, .op = Op::Append, .text = u"局部肾实质回声不规则增强，内见小片回声减低区，"_s},
            {.when = u"r"_s, .slot = Outline, .text = u"包膜连续，局部见包膜下与肾实质之间有一梭形低回声区，大小mmXmm，"_s},
            {.when = u"s"_s, .slot = Parenchyma, .op = Op::Append, .text = u"局部肾实质见带状低回声区，"_s},
            {.when = u"s"_s, .slot = Perirenal, .text = u"局部肾包膜外见无/低回声区包绕。"_s},
            {.when = u"s"_s, .slot = Outline, .text = u"包膜局部连续性中断，"_s},
            {.when = u"t"_s, .slot = Parenchyma, .op = Op::Append, .text = u"局部肾实质见带状低回声区，"_s},
            {.when = u"t"_s, .slot = Perirenal, .text = u"肾包膜外见无/低回声区包绕。"_s},
            {.when = u"t"_s, .slot = Sinus, .text = u"肾窦分离，内见不规则低回声。"_s},
            {.when = u"t"_s, .slot = Outline, .text = u"包膜局部连续性中断，"_s},
            // Stone, tumours, tuberculosis, duplex kidney.
            {.when = u"g"_s, .slot = Sinus, .op = Op::Append, .text = u"肾窦见一强回声团伴声影，大小mmXmm。"_s},
            {.when = u"n"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"实质内见一类圆形欠均质高回声区，大小mmXmmXmm，边缘光整"_s,
             .clause = {u"，CDFI病灶内未见明显血流信号，"_s, u"，"_s}},
            {.when = u"o"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清"_s,
             .clause = {u"，CDFI其周边及内部见较多血流信号，PW呈高速低阻动脉血流，Vmaxcm/s，"_s, u"，"_s}},
            {.when = u"p"_s, .slot = Sinus, .op = Op::Append,
             .text = u"肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减"_s,
             .clause = {u"，CDFI其内见较多血流信号。"_s, u"。"_s}},
            {.when = u"q"_s, .slot = Sinus, .text = u"肾窦扩张，内壁增厚粗糙，内见多个形态不规则高回声伴声影。"_s},
            {.when = u"q"_s, .slot = Parenchyma,
             .text = u"实质回声不均，内见一形态不规则无回声区，大小mmXmmXmm，无回声区内可见点状高回声，"_s},
            {.when = u"q"_s, .slot = Outline, .text = u"肾包膜不规则，"_s},
            {.when = u"u"_s, .slot = Sinus, .op = Op::Prepend, .text = u"内部见两组肾窦回声，两者互不相通，上位肾窦较小，"_s},
            // Ureter: a distal stone comes before a higher stone, which comes before dilatation.
            {.when = u"b"_s, .slot = Ureter,
             .text = u"输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，强回声团以上输尿管扩张，内径mm。"_s},
            {.when = u"a"_s, .unless = u"b"_s, .slot = Ureter,
             .text = u"输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。"_s},
            {.when = u"c"_s, .unless = u"ab"_s, .slot = Ureter, .text = u"输尿管近段扩张mm，远段因肠气干扰未显示。"_s},
            {.unless = u"abc"_s, .slot = Ureter, .text = u"输尿管无扩张。"_s},
        },
        .overrides = {{u'x', phrases::kSideWord + u"肾未探及。"_s}},
    };
    return recipe;
}

const Recipe &bladderRecipe()
{
    enum { Filling, Wall, Ureteric, Cavity };
    static const Recipe recipe{
        .start = {u"膀胱充盈，"_s, u""_s, u""_s, u""_s},
        .steps = {
            {.when = u"a"_s, .slot = Filling, .text = u"膀胱高度充盈，"_s},
            {.when = u"b"_s, .slot = Cavity, .text = u"膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动。"_s},
            {.when = u"c"_s, .slot = Ureteric,
             .text = u"侧输尿管膀胱入口处见一囊肿样膨出，大小mmXmmXmm，大小随喷尿呈周期性变化"_s,
             .clause = {u"，CDFI喷尿时囊肿变小，"_s, u"，"_s}},
            {.when = u"e"_s, .slot = Cavity, .op = Op::Append,
             .text = u"膀胱内见一形态欠规则低回声团块，大小mmXmmXmm，可随体位移动"_s,
             .clause = {u"，CDFI团块内无血流信号。"_s, u"。"_s}},
            {.when = u"f"_s, .slot = Wall,
             .text = u"膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，"_s},
            {.when = u"d"_s, .slot = Wall, .op = Op::Append,
             .text = u"膀胱壁见一囊肿样无回声区向外膨出，大小mmXmmXmm，与膀胱相通，内壁光滑"_s,
             .clause = {u"，CDFI挤压膀胱时连通处见彩色信号。"_s, u"。"_s}},
            {.when = u"h"_s, .slot = Wall, .op = Op::Append,
             .text = u"膀胱三角区粘膜片状增厚隆起，肌层回声未见异常"_s,
             .clause = {u"，CDFI隆起内部未见血流信号，"_s, u"，"_s}},
            {.when = u"i"_s, .slot = Wall, .op = Op::Append,
             .text = u"膀胱后壁见一菜花状欠均质低回声肿块，大小mmXmmXmm，基底部较宽，不随体位移动，该处膀胱壁粘膜层强回声连续性中断，肌层显示不清，膀胱外壁连续性尚可"_s,
             .clause = {u"，CDFI肿块内见较丰富血流信号，Vmaxcm/s，RI，"_s, u"，"_s}},
            {.slot = Wall, .op = Op::SetIfEmpty, .text = u"壁光滑连续，"_s},
            {.when = u"g"_s, .slot = Wall, .op = Op::Append,
             .text = u"膀胱无回声区与阴道前壁间探及一椭圆形低回声区，大小mmXmmXmm，形如前列腺样，略向膀胱内突出，边缘不清晰"_s,
             .clause = {u"，CDFI低回声区内未见血流信号。"_s, u"。"_s}},
            // A tumour describes the wall; the cavity is then not called clear.
            {.unless = u"i"_s, .slot = Cavity, .op = Op::SetIfEmpty, .text = u"腔内未见异常回声。"_s},
        },
        .overrides = {{u'j', u"膀胱无尿未显示。"_s}},
    };
    return recipe;
}

const Recipe &prostateRecipe()
{
    enum { Size, Capsule, Parenchyma };
    static const Recipe recipe{
        .start = {u"前列腺形态规则，大小mmXmmXmm，"_s, u"包膜连续，"_s, u"实质回声均匀，内外腺比例正常。"_s},
        .steps = {
            // Acute and chronic prostatitis.
            {.when = u"a"_s, .slot = Parenchyma, .text = u"实质回声均匀减低"_s,
             .clause = {u"，CDFI前列腺内血流信号丰富。"_s, u"。"_s}},
            {.when = u"a"_s, .slot = Capsule, .text = u"包膜完整清晰，形态饱满，左右侧不完全对称，"_s},
            {.when = u"a"_s, .slot = Size, .text = u"前列腺大小mmXmmXmm，"_s},
            {.when = u"b"_s, .slot = Parenchyma, .text = u"实质回声欠均匀"_s,
             .clause = {u"，CDFI前列腺内血流信号不多。"_s, u"。"_s}},
            {.when = u"b"_s, .slot = Capsule, .text = u"包膜完整清晰，左右侧基本对称，"_s},
            {.when = u"b"_s, .slot = Size, .text = u"前列腺大小mmXmmXmm，"_s},
            // Hyperplasia and carcinoma.
            {.when = u"c"_s, .slot = Parenchyma,
             .text = u"内腺呈球形增大，外腺受压变薄，内腺与全腺横径比>0.5，内外腺境界清晰回声尚均匀"_s,
             .clause = {u"，CDFI前列腺内未探及明显血流信号。//CDFI内腺血流增多对称分布。"_s, u"。"_s}},
            {.when = u"c"_s, .slot = Capsule, .text = u"包膜完整，形态饱满左右对称，向膀胱腔凸出，"_s},
            {.when = u"c"_s, .slot = Size, .text = u"前列腺大小mmXmmXmm，"_s},
            {.when = u"h"_s, .slot = Parenchyma, .text = u"腺区见一不规则不均质低回声团块，大小mmXmmXmm，边缘不清"_s,
             .clause = {u"，CDFI其内血流信号丰富，Vmaxcm/s，RI。"_s, u"。"_s}},
            {.when = u"h"_s, .slot = Capsule, .text = u"形态不规则，"_s},
            {.when = u"h"_s, .slot = Size, .text = u"前列腺大小mmXmmXmm，内腺前后径mm，"_s},
            // Cyst, calcification and stones.
            {.when = u"g"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"前列腺内探及一类圆形无回声区，大小mmXmm，壁薄光滑，边界清楚，后方回声增强"_s,
             .clause = {u"，CDFI其内未见血流信号。"_s, u"。"_s}},
            {.when = u"d"_s, .slot = Parenchyma, .op = Op::Append, .text = u"前列腺内腺见一强回声不伴声影，大小mmXmm。"_s},
            {.when = u"e"_s, .slot = Parenchyma, .op = Op::Append, .text = u"前列腺内外腺之间见一强回声伴声影，大小mmXmm。"_s},
            {.when = u"f"_s, .slot = Parenchyma, .op = Op::Append,
             .text = u"前列腺内位于尿道区域见一强回声团伴声影，大小mmXmm"_s,
             .clause = {u"，CDFI强回声团后方有快闪伪像。"_s, u"。"_s}},
        },
        // Not shown for want of urine: the other findings cannot have been seen.
        .overrides = {{u'i', u"因膀胱无尿，前列腺未显示。"_s}},
    };
    return recipe;
}

// One side of the seminal vesicles, written with the right side's codes a to g
// and the side word in {W}; the full-stop rule runs once over both sides.
const Recipe &seminalVesicleSideRecipe()
{
    enum { Size, Shape, Content, Extra };
    static const Recipe recipe{
        .start = {phrases::kSideWord + u"精囊大小mmXmm，"_s, u"呈梭形囊样结构，囊壁光滑完整，"_s, u"囊内呈低回声"_s, u""_s},
        .steps = {
            {.when = u"a"_s, .slot = Shape, .text = u"呈类似椭圆形囊样结构，囊壁模糊，"_s},
            {.when = u"a"_s, .slot = Content, .text = u"囊内回声减低"_s},
            {.when = u"b"_s, .slot = Shape, .text = u"呈梭形囊样结构，囊壁僵直稍增厚，"_s},
            {.when = u"b"_s, .slot = Content, .text = u"囊内点状回声增多"_s},
            {.when = u"f"_s, .slot = Shape, .text = u"呈带状低回声区，"_s},
            {.when = u"f"_s, .slot = Content, .text = u"内部结构不清"_s},
            {.when = u"c"_s, .slot = Content, .op = Op::Append,
             .text = u"，"_s + phrases::kSideWord + u"精囊内可见一强回声斑伴声影，大小mmXmm"_s},
            // The content closes with the clause of the last state set above.
            {.when = u"f"_s, .slot = Content, .op = Op::Append,
             .clause = {u"，CDFI"_s + phrases::kSideWord + u"精囊未探及血流信号。"_s, u"。"_s}},
            {.when = u"b"_s, .unless = u"f"_s, .slot = Content, .op = Op::Append,
             .clause = {u"，CDFI囊壁可见散在分布的点状血流信号。"_s, u"。"_s}},
            {.when = u"a"_s, .unless = u"bf"_s, .slot = Content, .op = Op::Append,
             .clause = {u"，CDFI囊壁血流信号增多。"_s, u"。"_s}},
            {.unless = u"abf"_s, .slot = Content, .op = Op::Append, .text = u"。"_s},
            {.when = u"d"_s, .slot = Extra,
             .text = phrases::kSideWord + u"精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强。"_s},
            {.when = u"e"_s, .slot = Extra, .op = Op::Append,
             .text = phrases::kSideWord + u"精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清"_s,
             .clause = {u"，CDFI低回声团内未见血流信号/血流信号丰富。"_s, u"。"_s}},
        },
        .fullStop = false,
    };
    return recipe;
}

const Recipe &testisRecipe()
{
    enum { Side, Size, Capsule, Parenchyma, Epididymis, Fluid, Cord };
    static const Recipe recipe{
        .start = {phrases::kSideWord, u"侧睾丸大小形态正常，"_s, u"包膜完整，"_s,
                  u"实质回声细密均匀，内未见明显异常回声，"_s, u"附睾头大小形态正常，内未见明显占位性回声。"_s,
                  u""_s, u""_s},
        .steps = {
            // Orchitis and torsion.
            {.when = u"a"_s, .slot = Parenchyma, .text = u"内部回声不均匀，可见多个形态不规则片状回声减低区"_s,
             .clause = {u"，CDFI睾丸内可见丰富彩色血流信号，PW呈高速低阻血流。"_s, u"。"_s}},
            {.when = u"a"_s, .slot = Size, .text = u"侧睾丸增大，大小mmXmmXmm，"_s},
            {.when = u"c"_s, .slot = Parenchyma, .text = u"内部回声减低，可见多个形态不规则片状回声减低区"_s,
             .clause = {u"，CDFI睾丸及附睾内未见血流信号。"_s, u"。"_s}},
            {.when = u"c"_s, .slot = Fluid, .text = u"鞘膜腔内见少量无回声区包绕睾丸。"_s},
            {.when = u"c"_s, .slot = Epididymis},
            {.when = u"c"_s, .slot = Size, .text = u"侧睾丸稍增大，大小mmXmmXmm，"_s},
            // Epididymitis, hydrocele, varicocele.
            {.when = u"d"_s, .slot = Epididymis,
             .text = phrases::kSideWord + u"附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均"_s,
             .clause = {u"，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。"_s, u"。"_s}},
            {.when = u"b"_s, .slot = Fluid, .text = u"鞘膜腔内见无回声区，最宽达mm。"_s},
            {.when = u"e"_s, .slot = Cord, .text = u"精索走行区见多发迂曲管状无回声，内径≥2mm"_s,
             .clause = {u"，CDFI无回声内见彩色血流信号。"_s, u"。"_s}},
        },
    };
    return recipe;
}

// The seminal-vesicle checklist holds both sides: codes a to g are the right
// side, h to n the same findings on the left.
struct VesicleSide
{
    QString sideWord;
    QChar firstCode;
    QString notFoundSentence;
};

const VesicleSide kRightVesicle{u"右"_s, u'a', u"右侧精囊未探及。"_s};
const VesicleSide kLeftVesicle{u"左"_s, u'h', u"左侧精囊未探及。"_s};
constexpr int kVesicleFindings = 7;
constexpr int kVesicleNotFound = 7; // the last finding of each side

// The side's own codes, spelt with the right side's letters.
QString vesicleCodes(const VesicleSide &side, const QString &codes)
{
    QString own;
    for (QChar c : codes) {
        const int offset = c.unicode() - side.firstCode.unicode();
        if (offset >= 0 && offset < kVesicleFindings)
            own.append(QChar(u'a' + offset));
    }
    return own;
}

bool vesicleNotFound(const VesicleSide &side, const QString &codes)
{
    return codes.contains(QChar(side.firstCode.unicode() + kVesicleNotFound - 1));
}

} // namespace

DescriptionPhrase kidney(const DescriptionInput &in)
{
    return phrases::build(kidneyRecipe(), in);
}

DescriptionPhrase bladder(const DescriptionInput &in)
{
    return phrases::build(bladderRecipe(), in);
}

DescriptionPhrase prostate(const DescriptionInput &in)
{
    return phrases::build(prostateRecipe(), in);
}

DescriptionPhrase seminalVesicles(const DescriptionInput &in)
{
    const bool rightMissing = vesicleNotFound(kRightVesicle, in.codes);
    const bool leftMissing = vesicleNotFound(kLeftVesicle, in.codes);
    if (rightMissing && leftMissing)
        return {u"前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。"_s};

    DescriptionPhrase phrase;
    auto sideText = [&](const VesicleSide &side) {
        const DescriptionPhrase part = phrases::build(
            seminalVesicleSideRecipe(), {vesicleCodes(side, in.codes), side.sideWord, in.colour});
        phrase.ownCdfi = phrase.ownCdfi || part.ownCdfi;
        return part.text;
    };
    if (rightMissing)
        phrase.text = sideText(kLeftVesicle) + kRightVesicle.notFoundSentence;
    else if (leftMissing)
        phrase.text = sideText(kRightVesicle) + kLeftVesicle.notFoundSentence;
    else
        phrase.text = sideText(kRightVesicle) + sideText(kLeftVesicle);
    phrase.text = applyFullStop(phrase.text);
    return phrase;
}

DescriptionPhrase testis(const DescriptionInput &in)
{
    return phrases::build(testisRecipe(), in);
}

} // namespace describe
