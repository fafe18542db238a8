// Description phrases of the urinary and male genital organs: kidneys, bladder,
// prostate, seminal vesicles and testes.
#include "DescriptionPhrases.h"
#include "PhraseSteps.h"

// clang-format off
namespace describe {

using enum SlotOp;

namespace {

// ---- Kidney ------------------------------------------------------------------------

enum KidneySlot { KdSize, KdOutline, KdParenchyma, KdSinus, KdPerirenal, KdUreter, KidneySlotCount };

constexpr SlotStep kKidneySteps[] = {
    {kEveryTime, KdSize, Set, u"肾大小正常，"},
    {kEveryTime, KdOutline, Set, u"轮廓光滑规整，"},
    {kEveryTime, KdParenchyma, Set, u"皮质髓质结构清晰，"},
    {kEveryTime, KdSinus, Set, u"肾窦未见分离。"},
    // Acute renal failure and small kidney.
    {u'v', KdSinus, Set, u"肾窦面积缩小。"},
    {u'v', KdParenchyma, Set, u"肾实质增厚，回声增高，肾锥体肿大，回声极低，"},
    {u'v', KdOutline, Set, u"轮廓尚规整，"},
    {u'v', KdSize, Set, u"肾增明显大，大小mmXmm，"},
    {u'w', KdSinus, Set, u"肾窦未见分离", {u"，CDFI肾内血流信号稀少。", u"。"}, OwnCdfi},
    {u'w', KdParenchyma, Set, u"皮质回声增强，皮质髓质结构不清晰，"},
    {u'w', KdOutline, Set, u"轮廓尚规整，"},
    {u'w', KdSize, Set, u"肾小，大小mmXmm，"},
    // Hydronephrosis, mild to severe.
    {u'd', KdSinus, Set, u"肾窦分离mm呈带状/鹿角状/菱角状无回声区，"},
    {u'e', KdSinus, Set, u"肾窦分离mm呈手套状/花朵状/烟斗状无回声区，"},
    {u'e', KdParenchyma, Set, u"肾实质轻度变薄/厚度尚正常，"},
    {u'e', KdOutline, Set, u"轮廓饱满，"},
    {u'e', KdSize, Set, u"肾稍增大，大小mmXmmXmm，"},
    {u'f', KdSinus, Set, u"肾窦分离mm呈巨大囊腔，内见残存肾柱形成的不完全分隔", {u"，CDFI见沿分隔走行的血流信号。", u"。"}, OwnCdfi},
    {u'f', KdParenchyma, Set, u"肾实质明显变薄/菲薄，"},
    {u'f', KdOutline, Set, u""},
    {u'f', KdSize, Set, u"肾增大，大小mmXmmXmm，"},
    // Medullary sponge kidney.
    {u'm', KdParenchyma, Set, u"肾髓质轮廓增大，肾锥体呈均匀一致高回声，呈花瓣样放射状排列，肾锥体内可见成簇点状强回声，"},
    // Cysts and polycystic kidney.
    {u'h', KdParenchyma, Append, u"实质内见一类圆形无回声区凸出肾表面，大小mmXmmXmm，壁薄光滑，后方回声增强", {u"，CDFI其内未见血流信号，", u"，"}, OwnCdfi},
    {u'h', KdOutline, Set, u""},
    {u'i', KdParenchyma, Append, u"肾窦边缘见一类圆形无回声区，大小mmXmmXmm，内壁光滑，后方回声增强", {u"，CDFI其内未见血流信号，", u"，"}, OwnCdfi},
    {u'j', KdParenchyma, Set, u"肾结构紊乱，内见许多大小不等互不连通的囊泡样无回声区，壁薄光滑，后方回声增强，最大的无回声区大小mmXmm", {u"，CDFI无回声区边缘可见血流信号。", u"，"}, OwnCdfi, u"肾窦回声受挤压变形，"},
    {u'j', KdOutline, Set, u"表面凹凸不平，"},
    {u'j', KdSize, Set, u"肾增大，大小mmXmmXmm，"},
    // Calcification and milk of calcium.
    {u'k', KdParenchyma, Append, u"肾皮质内见一强回声团伴声影，大小mmXmm，"},
    {u'l', KdParenchyma, Append, u"实质内见一类圆形无回声区，大小mmXmm，内壁光滑，后方回声增强，内见一mmXmm强回声团伴声影", {u"，CDFI无回声区未见血流信号，", u"，"}, OwnCdfi},
    // Injuries.
    {u'r', KdParenchyma, Append, u"局部肾实质回声不规则增强，内见小片回声减低区，"},
    {u'r', KdOutline, Set, u"包膜连续，局部见包膜下与肾实质之间有一梭形低回声区，大小mmXmm，"},
    {u's', KdParenchyma, Append, u"局部肾实质见带状低回声区，"},
    {u's', KdPerirenal, Set, u"局部肾包膜外见无/低回声区包绕。"},
    {u's', KdOutline, Set, u"包膜局部连续性中断，"},
    {u't', KdParenchyma, Append, u"局部肾实质见带状低回声区，"},
    {u't', KdPerirenal, Set, u"肾包膜外见无/低回声区包绕。"},
    {u't', KdSinus, Set, u"肾窦分离，内见不规则低回声。"},
    {u't', KdOutline, Set, u"包膜局部连续性中断，"},
    // Stone, tumours, tuberculosis, duplex kidney.
    {u'g', KdSinus, Append, u"肾窦见一强回声团伴声影，大小mmXmm。"},
    {u'n', KdParenchyma, Append, u"实质内见一类圆形欠均质高回声区，大小mmXmmXmm，边缘光整", {u"，CDFI病灶内未见明显血流信号，", u"，"}, OwnCdfi},
    {u'o', KdParenchyma, Append, u"实质内见一类圆形欠均质高/低回声区，大小mmXmmXmm，边界欠清", {u"，CDFI其周边及内部见较多血流信号，PW呈高速低阻动脉血流，Vmaxcm/s，", u"，"}, OwnCdfi},
    {u'p', KdSinus, Append, u"肾窦内见一不规则形不均质低回声区，大小mmXmmXmm，边界欠清，后方无声衰减", {u"，CDFI其内见较多血流信号。", u"。"}, OwnCdfi},
    {u'q', KdSinus, Set, u"肾窦扩张，内壁增厚粗糙，内见多个形态不规则高回声伴声影。"},
    {u'q', KdParenchyma, Set, u"实质回声不均，内见一形态不规则无回声区，大小mmXmmXmm，无回声区内可见点状高回声，"},
    {u'q', KdOutline, Set, u"肾包膜不规则，"},
    {u'u', KdSinus, Prepend, u"内部见两组肾窦回声，两者互不相通，上位肾窦较小，"},
    // Ureter: a distal stone comes before a higher stone, which comes before dilatation.
    {u'b', KdUreter, Set, u"输尿管膀胱入口处见一强回声团伴声影，大小mmXmm，不随体位移动，强回声团以上输尿管扩张，内径mm。"},
    {u'a', KdUreter, Set, u"输尿管段探及一强回声团伴声影，大小mmXmm，距肾盂口mm，强回声团以上输尿管扩张，内径mm。", {}, NoFlag, {}, u"b"},
    {u'c', KdUreter, Set, u"输尿管近段扩张mm，远段因肠气干扰未显示。", {}, NoFlag, {}, u"ab"},
    {kEveryTime, KdUreter, Set, u"输尿管无扩张。", {}, NoFlag, {}, u"abc"},
};

// ---- Bladder -----------------------------------------------------------------------

enum BladderSlot { BlFilling, BlWall, BlUreteric, BlCavity, BladderSlotCount };

constexpr SlotStep kBladderSteps[] = {
    {kEveryTime, BlFilling, Set, u"膀胱充盈，"},
    {u'a', BlFilling, Set, u"膀胱高度充盈，"},
    {u'b', BlCavity, Set, u"膀胱内见一强回声团伴声影，大小mmXmm，可随体位移动。"},
    {u'c', BlUreteric, Set, u"侧输尿管膀胱入口处见一囊肿样膨出，大小mmXmmXmm，大小随喷尿呈周期性变化", {u"，CDFI喷尿时囊肿变小，", u"，"}, OwnCdfi},
    {u'e', BlCavity, Append, u"膀胱内见一形态欠规则低回声团块，大小mmXmmXmm，可随体位移动", {u"，CDFI团块内无血流信号。", u"。"}, OwnCdfi},
    {u'f', BlWall, Set, u"膀胱后壁不规则增厚，最厚处约mm，粘膜层可见数个强回声隆起，肌层浆膜层清晰完整，其余部分膀胱壁略厚，约mm，"},
    {u'd', BlWall, Append, u"膀胱壁见一囊肿样无回声区向外膨出，大小mmXmmXmm，与膀胱相通，内壁光滑", {u"，CDFI挤压膀胱时连通处见彩色信号。", u"。"}, OwnCdfi},
    {u'h', BlWall, Append, u"膀胱三角区粘膜片状增厚隆起，肌层回声未见异常", {u"，CDFI隆起内部未见血流信号，", u"，"}, OwnCdfi},
    {u'i', BlWall, Append, u"膀胱后壁见一菜花状欠均质低回声肿块，大小mmXmmXmm，基底部较宽，不随体位移动，该处膀胱壁粘膜层强回声连续性中断，肌层显示不清，膀胱外壁连续性尚可", {u"，CDFI肿块内见较丰富血流信号，Vmaxcm/s，RI，", u"，"}, OwnCdfi},
    {kEveryTime, BlWall, SetIfEmpty, u"壁光滑连续，"},
    {u'g', BlWall, Append, u"膀胱无回声区与阴道前壁间探及一椭圆形低回声区，大小mmXmmXmm，形如前列腺样，略向膀胱内突出，边缘不清晰", {u"，CDFI低回声区内未见血流信号。", u"。"}, OwnCdfi},
    // A tumour describes the wall; the cavity is then not called clear.
    {kEveryTime, BlCavity, SetIfEmpty, u"腔内未见异常回声。", {}, NoFlag, {}, u"i"},
};

// ---- Prostate ----------------------------------------------------------------------

enum ProstateSlot { PrSize, PrCapsule, PrParenchyma, ProstateSlotCount };

constexpr SlotStep kProstateSteps[] = {
    {kEveryTime, PrSize, Set, u"前列腺形态规则，大小mmXmmXmm，"},
    {kEveryTime, PrCapsule, Set, u"包膜连续，"},
    {kEveryTime, PrParenchyma, Set, u"实质回声均匀，内外腺比例正常。"},
    // Acute and chronic prostatitis.
    {u'a', PrParenchyma, Set, u"实质回声均匀减低", {u"，CDFI前列腺内血流信号丰富。", u"。"}, OwnCdfi},
    {u'a', PrCapsule, Set, u"包膜完整清晰，形态饱满，左右侧不完全对称，"},
    {u'a', PrSize, Set, u"前列腺大小mmXmmXmm，"},
    {u'b', PrParenchyma, Set, u"实质回声欠均匀", {u"，CDFI前列腺内血流信号不多。", u"。"}, OwnCdfi},
    {u'b', PrCapsule, Set, u"包膜完整清晰，左右侧基本对称，"},
    {u'b', PrSize, Set, u"前列腺大小mmXmmXmm，"},
    // Hyperplasia and carcinoma.
    {u'c', PrParenchyma, Set, u"内腺呈球形增大，外腺受压变薄，内腺与全腺横径比>0.5，内外腺境界清晰回声尚均匀", {u"，CDFI前列腺内未探及明显血流信号。//CDFI内腺血流增多对称分布。", u"。"}, OwnCdfi},
    {u'c', PrCapsule, Set, u"包膜完整，形态饱满左右对称，向膀胱腔凸出，"},
    {u'c', PrSize, Set, u"前列腺大小mmXmmXmm，"},
    {u'h', PrParenchyma, Set, u"腺区见一不规则不均质低回声团块，大小mmXmmXmm，边缘不清", {u"，CDFI其内血流信号丰富，Vmaxcm/s，RI。", u"。"}, OwnCdfi},
    {u'h', PrCapsule, Set, u"形态不规则，"},
    {u'h', PrSize, Set, u"前列腺大小mmXmmXmm，内腺前后径mm，"},
    // Cyst, calcification and stones.
    {u'g', PrParenchyma, Append, u"前列腺内探及一类圆形无回声区，大小mmXmm，壁薄光滑，边界清楚，后方回声增强", {u"，CDFI其内未见血流信号。", u"。"}, OwnCdfi},
    {u'd', PrParenchyma, Append, u"前列腺内腺见一强回声不伴声影，大小mmXmm。"},
    {u'e', PrParenchyma, Append, u"前列腺内外腺之间见一强回声伴声影，大小mmXmm。"},
    {u'f', PrParenchyma, Append, u"前列腺内位于尿道区域见一强回声团伴声影，大小mmXmm", {u"，CDFI强回声团后方有快闪伪像。", u"。"}, OwnCdfi},
};

// ---- Seminal vesicles --------------------------------------------------------------

// One side, written with the right side's codes a to g; the full-stop rule runs once
// over both sides.
enum VesicleSlot { SvSize, SvShape, SvContent, SvExtra, VesicleSlotCount };

constexpr SlotStep kVesicleSideSteps[] = {
    {kEveryTime, SvSize, Set, u"{W}精囊大小mmXmm，"},
    {kEveryTime, SvShape, Set, u"呈梭形囊样结构，囊壁光滑完整，"},
    {kEveryTime, SvContent, Set, u"囊内呈低回声"},
    // Acute, chronic, dysplastic: the last one present describes the vesicle.
    {u'a', SvShape, Set, u"呈类似椭圆形囊样结构，囊壁模糊，"},
    {u'a', SvContent, Set, u"囊内回声减低"},
    {u'b', SvShape, Set, u"呈梭形囊样结构，囊壁僵直稍增厚，"},
    {u'b', SvContent, Set, u"囊内点状回声增多"},
    {u'f', SvShape, Set, u"呈带状低回声区，"},
    {u'f', SvContent, Set, u"内部结构不清"},
    {u'c', SvContent, Append, u"，{W}精囊内可见一强回声斑伴声影，大小mmXmm"},
    // The content closes with the Doppler clause of that same state.
    {u'f', SvContent, Append, u"", {u"，CDFI{W}精囊未探及血流信号。", u"。"}, OwnCdfi},
    {u'b', SvContent, Append, u"", {u"，CDFI囊壁可见散在分布的点状血流信号。", u"。"}, OwnCdfi, {}, u"f"},
    {u'a', SvContent, Append, u"", {u"，CDFI囊壁血流信号增多。", u"。"}, OwnCdfi, {}, u"bf"},
    {kEveryTime, SvContent, Append, u"。", {}, NoFlag, {}, u"abf"},
    {u'd', SvExtra, Set, u"{W}精囊局部另见一类圆形囊性无回声区，大小mmXmm，壁菲薄，后方回声增强。"},
    {u'e', SvExtra, Append, u"{W}精囊局部另见一欠规则不均质低回声团，大小mmXmmXmm，边界不清",
     {u"，CDFI低回声团内未见血流信号/血流信号丰富。", u"。"}, OwnCdfi},
};

// The checklist holds both sides: codes a to g are the right side, h to n the same
// findings on the left; the last of each side is "not found".
struct VesicleSide
{
    QStringView sideWord;
    char16_t firstCode;
    QStringView notFound;
};

constexpr VesicleSide kRightVesicle{u"右", u'a', u"右侧精囊未探及。"};
constexpr VesicleSide kLeftVesicle{u"左", u'h', u"左侧精囊未探及。"};
constexpr int kVesicleFindings = 7;

// The side's own codes, spelt with the right side's letters.
QString vesicleCodes(const VesicleSide &side, const QString &codes)
{
    QString own;
    for (QChar c : codes) {
        const int offset = c.unicode() - side.firstCode;
        if (offset >= 0 && offset < kVesicleFindings)
            own.append(QChar(u'a' + offset));
    }
    return own;
}

bool vesicleMissing(const VesicleSide &side, const DescriptionInput &in)
{
    return in.has(QChar(char16_t(side.firstCode + kVesicleFindings - 1)));
}

// ---- Testis ------------------------------------------------------------------------

enum TestisSlot { TsSize, TsParenchyma, TsEpididymis, TsFluid, TsCord, TestisSlotCount };

constexpr SlotStep kTestisSteps[] = {
    {kEveryTime, TsSize, Set, u"侧睾丸大小形态正常，"},
    {kEveryTime, TsParenchyma, Set, u"实质回声细密均匀，内未见明显异常回声，"},
    {kEveryTime, TsEpididymis, Set, u"附睾头大小形态正常，内未见明显占位性回声。"},
    // Orchitis and torsion.
    {u'a', TsParenchyma, Set, u"内部回声不均匀，可见多个形态不规则片状回声减低区", {u"，CDFI睾丸内可见丰富彩色血流信号，PW呈高速低阻血流。", u"。"}, OwnCdfi},
    {u'a', TsSize, Set, u"侧睾丸增大，大小mmXmmXmm，"},
    {u'c', TsParenchyma, Set, u"内部回声减低，可见多个形态不规则片状回声减低区", {u"，CDFI睾丸及附睾内未见血流信号。", u"。"}, OwnCdfi},
    {u'c', TsFluid, Set, u"鞘膜腔内见少量无回声区包绕睾丸。"},
    {u'c', TsEpididymis, Set, u""},
    {u'c', TsSize, Set, u"侧睾丸稍增大，大小mmXmmXmm，"},
    // Epididymitis, hydrocele, varicocele.
    {u'd', TsEpididymis, Set, u"{W}附睾增大，以头尾部为重，表面尚光滑，头尾部实质回声减低不均", {u"，CDFI附睾内低回声区可见丰富彩色血流信号，PW呈高速低阻血流。", u"。"}, OwnCdfi},
    {u'b', TsFluid, Set, u"鞘膜腔内见无回声区，最宽达mm。"},
    {u'e', TsCord, Set, u"精索走行区见多发迂曲管状无回声，内径≥2mm", {u"，CDFI无回声内见彩色血流信号。", u"。"}, OwnCdfi},
};

} // namespace

DescriptionPhrase kidney(const DescriptionInput &in)
{
    if (in.has(u'x'))
        return {in.side + QStringLiteral("肾未探及。")};
    SentenceSlots parts(KidneySlotCount);
    parts.run(kKidneySteps, in);
    const QString text = concat({in.side, parts[KdSize], parts[KdOutline], parts[KdParenchyma], parts[KdSinus],
                                 parts[KdPerirenal], in.side, parts[KdUreter]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase bladder(const DescriptionInput &in)
{
    if (in.has(u'j'))
        return {QStringLiteral("膀胱无尿未显示。")};
    SentenceSlots parts(BladderSlotCount);
    parts.run(kBladderSteps, in);
    const QString text = concat({parts[BlFilling], parts[BlWall], parts[BlUreteric], parts[BlCavity]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase prostate(const DescriptionInput &in)
{
    SentenceSlots parts(ProstateSlotCount);
    parts.run(kProstateSteps, in);
    // Not shown for want of urine: the text is replaced, and the Doppler mark keeps
    // the value the other findings reached.
    if (in.has(u'i'))
        return {QStringLiteral("因膀胱无尿，前列腺未显示。"), parts.ownCdfi()};
    const QString text = concat({parts[PrSize], parts[PrCapsule], parts[PrParenchyma]});
    return {applyFullStop(text), parts.ownCdfi()};
}

DescriptionPhrase seminalVesicles(const DescriptionInput &in)
{
    const bool rightMissing = vesicleMissing(kRightVesicle, in);
    const bool leftMissing = vesicleMissing(kLeftVesicle, in);
    if (rightMissing && leftMissing)
        return {QStringLiteral("前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。")};

    bool ownCdfi = false;
    auto sideText = [&](const VesicleSide &side) {
        SentenceSlots parts(VesicleSlotCount);
        parts.run(kVesicleSideSteps, {vesicleCodes(side, in.codes), QString(), in.colour});
        ownCdfi = ownCdfi || parts.ownCdfi();
        return withSide(concat({parts[SvSize], parts[SvShape], parts[SvContent], parts[SvExtra]}),
                        side.sideWord.toString());
    };
    QString text;
    if (rightMissing)
        text = sideText(kLeftVesicle) + kRightVesicle.notFound.toString();
    else if (leftMissing)
        text = sideText(kRightVesicle) + kLeftVesicle.notFound.toString();
    else
        text = sideText(kRightVesicle) + sideText(kLeftVesicle);
    return {applyFullStop(text), ownCdfi};
}

DescriptionPhrase testis(const DescriptionInput &in)
{
    SentenceSlots parts(TestisSlotCount);
    parts.run(kTestisSteps, in);
    const QString text = concat({in.side, parts[TsSize], u"包膜完整，", parts[TsParenchyma], parts[TsEpididymis],
                                 parts[TsFluid], parts[TsCord]});
    return {applyFullStop(withSide(text, in.side)), parts.ownCdfi()};
}

} // namespace describe
// clang-format on
