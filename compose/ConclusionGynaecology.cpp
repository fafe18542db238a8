/*
 * Turns one organ's finding codes into diagnoses for the uterus, the adnexa and four pregnancy
 * stages. Each builder passes its tables through PhraseJoin, so table order is phrase order, not
 * tick order. Letters are local to each table and mean different findings in different builders.
 * The gynaecology builders join with "伴", while the fetal builders use no separator because each
 * phrase brings its own comma. Pouch fluid and both-ovary findings are returned as flags rather
 * than as text.
 */
#include "ConclusionJoin.h"

// Conclusions of gynaecology and obstetrics: uterus, adnexa and the four stages of
// pregnancy.
namespace conclude {

// clang-format off
namespace {

// Every phrase after the first reads as accompanying the first.
constexpr QStringView kWith = u"伴";

constexpr PhraseRule kUterusBody[] = {
    {u'a', u"双子宫"},
    {u'b', u"双角子宫"},
    {u'c', u"纵隔子宫"},
    {u'd', u"带环子宫"},
    {u'e', u"宫内节育环下移"},
    {u'f', u"宫内节育环嵌顿"},
    {u'h', u"子宫浆膜下肌瘤"},
    {u'i', u"子宫肌壁间肌瘤"},
    {u'j', u"子宫粘膜下肌瘤"},
    {u'k', u"子宫多发肌瘤"},
    {u'l', u"子宫腺肌症"},
    // A thick endometrium says nothing beside a tumour or a missing uterine body.
    {u'm', u"子宫内膜增厚", u"opqrtu"},
    {u'n', u"子宫内膜高回声团（子宫内膜息肉可能）"},
    {u'o', u"子宫实质性占位（子宫内膜癌可能）"},
    {u'p', u"完全性葡萄胎"},
    {u'q', u"子宫壁不均质占位（侵袭性葡萄胎可能）"},
    {u'r', u"子宫壁不均质占位（绒毛膜癌可能）"},
};
constexpr PhraseRule kCervix[] = {
    {u'g', u"宫颈囊肿"},
    {u's', u"宫颈实质性占位（宫颈癌可能）"},
};
// These four codes are read outside the tables because they override or decorate the gathered text
// rather than adding a phrase.
constexpr QChar kCervicalStump = u't';
constexpr QChar kAfterHysterectomy = u'u';
constexpr QChar kUterusPouchFluid = u'v';
constexpr QChar kUterusAdnexaUnclear = u'w';

// The uterus as seen beside an early pregnancy; the same codes for both stages.
constexpr PhraseRule kPregnantUterus[] = {
    {u'a', u"双子宫"},
    {u'b', u"双角子宫"},
    {u'c', u"纵隔子宫"},
    {u'd', u"子宫浆膜下肌瘤"},
    {u'e', u"子宫肌壁间肌瘤"},
    {u'g', u"宫内节育环"},
    {u'h', u"宫内节育环下移"},
};
constexpr PhraseRule kCervicalCyst[] = {
    {u'f', u"宫颈囊肿"},
};

constexpr QChar kEarlyEarlyPouchFluid = u'k';
constexpr QChar kEarlyEarlyTwinSacs = u'i';
constexpr PhraseRule kEarlyEarlyAround[] = {
    {u'j', u"孕囊旁积液"},
    {u'f', u"宫颈囊肿"},
};

constexpr QChar kEarlyPouchFluid = u'i';
// Exactly one statement of the pregnancy itself: the first that holds.
constexpr PhraseRule kEarlyPregnancyCourse[] = {
    {u'j', u"宫内双孕囊双胎早孕"},
    {u'k', u"宫内单孕囊双胎早孕"},
    {u'l', u"宫内早孕伴孕囊旁少量积液", u"mnop"},
    {u'm', u"孕囊皱缩变形下移无胎心（考虑难免流产）"},
    {u'n', u"宫腔不规则性高回声组织（考虑不全流产可能）"},
    {u'o', u"胚胎萎小未见胎心（考虑胚胎停止发育）伴孕囊旁少量积液", u"", u"l"},
    {u'o', u"胚胎萎小未见胎心（考虑胚胎停止发育）"},
    {u'p', u"子宫小于停经孕周，孕囊变形/结构不清无胎心（考虑过期流产可能）"},
};

// Fetal findings are appended one after another, each bringing its own comma.
constexpr PhraseRule kEarlyMidFetus[] = {
    {u'f', u"，脑膨出"},
    {u'g', u"，无脑儿"},
    {u'h', u"，单腔心"},
    {u'i', u"，脊柱裂"},
    {u'j', u"，腹裂"},
    {u'c', u"，胎盘前置状态"},
    {u'e', u"，轮状胎盘"},
    {u'd', u"，胎盘早剥"},
    {u'b', u"，单脐动脉"},
    {u'a', u"，脐带绕颈圈"},
};
// The fetal-death code only changes the opening phrase and adds no finding of its own.
constexpr QChar kEarlyMidFetalDeath = u'k';

constexpr PhraseRule kMidLateFetusAnomalies[] = {
    {u'l', u"，唇裂"},
    {u'm', u"，脑积液"},
    {u'n', u"，Dandy-Walker综合征"},
    {u'o', u"，脑膨出"},
    {u'p', u"，无脑儿"},
    {u'q', u"，单腔心"},
    {u'r', u"，脊柱裂"},
    {u's', u"，腹裂"},
    {u't', u"，十二指肠闭锁可能"},
    {u'u', u"，结肠扩张"},
};
// c is the right side and d the left; with both present a single bilateral phrase is written.
constexpr SidedRule kMidLateRenalPelvis[] = {
    {u'c', u'd', u"，双侧肾窦分离", u"，右侧肾窦分离", u"，左侧肾窦分离"},
};
constexpr PhraseRule kMidLateSkeletonPlacentaCord[] = {
    {u'v', u"，致死性软骨发育不全可能"},
    {u'e', u"，低置胎盘"},
    {u'f', u"，边缘性前置胎盘"},
    {u'g', u"，部分性前置胎盘"},
    {u'h', u"，中央性前置胎盘"},
    {u'i', u"，轮状胎盘"},
    {u'j', u"，胎盘植入"},
    {u'k', u"，胎盘早剥"},
    {u'b', u"，单脐动脉"},
    {u'a', u"，脐带绕颈圈"},
};
constexpr QChar kMidLateFetalDeath = u'w';

constexpr PhraseRule kAdnexa[] = {
    {u'a', u"囊性回声（卵泡囊肿可能）"},
    {u'b', u"囊性回声（黄体囊肿可能）"},
    {u'c', u"多囊卵巢"},
    {u'd', u"黄素囊肿"},
    {u'e', u"囊性占位（巧克力囊肿可能）"},
    {u'f', u"囊性占位（卵巢冠囊肿可能）"},
    {u'g', u"囊性占位（浆液性囊腺瘤可能）"},
    {u'h', u"囊性占位（浆液性乳头状囊腺瘤可能）"},
    {u'i', u"囊性占位（浆液性囊腺癌可能）"},
    {u'j', u"囊性占位（粘液性囊腺瘤可能）"},
    {u'k', u"囊性占位（粘液性囊腺癌可能）"},
    {u'l', u"囊性占位（囊性畸胎瘤可能）"},
    {u'm', u"实质性占位"},
    {u'n', u"厚壁囊样包块（宫外孕待排，请结合临床，进一步检查。）"},
    {u'o', u"混合性包块（宫外孕破裂可能，请结合临床，进一步检查。）"},
};
// Polycystic ovaries and theca-lutein cysts always concern both ovaries.
constexpr QStringView kBothOvaries = u"cd";

} // namespace

ConclusionPhrase uterus(const ConclusionInput &in)
{
    // An unclear image ends the uterus conclusion at once: all other codes are ignored and the
    // result is a diagnosis.
    if (in.has(kUterusAdnexaUnclear))
        return diagnosis(QStringLiteral("膀胱不充盈，子宫附件图象模糊难辨。"), true);
    PhraseJoin join(kWith);
    join.addApplying(in, kUterusBody);
    // The stump wording discards every uterine body phrase gathered so far, and cervix phrases
    // then follow it after "伴"; for codes "it" the text is just "宫颈残端".
    if (in.has(kCervicalStump))
        join.replace(u"宫颈残端");
    join.addApplying(in, kCervix);
    // This comes after the cervix phrases so that it discards them too, leaving only the
    // post-hysterectomy phrase.
    if (in.has(kAfterHysterectomy))
        join.replace(u"子宫全切术后，仅见阴道闭合气线回声");
    // If no table phrase applied, the text is just "。" and result is false. For example, codes "v"
    // give that text with pouch still set.
    ConclusionPhrase phrase = join.phrase();
    phrase.pouch = in.has(kUterusPouchFluid);
    return phrase;
}

ConclusionPhrase adnexa(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kAdnexa);
    ConclusionPhrase phrase = join.phrase();
    // Set when either c or d is present, so the composer names both adnexa.
    phrase.bothSides = hasAny(in, kBothOvaries);
    return phrase;
}

ConclusionPhrase earlyEarlyPregnancy(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kPregnantUterus);
    // A pregnancy phrase is always added, so this builder always yields a diagnosis.
    join.add(in.has(kEarlyEarlyTwinSacs) ? u"宫内双孕囊早早孕（双胎？）" : u"宫内早早孕");
    join.addApplying(in, kEarlyEarlyAround);
    ConclusionPhrase phrase = join.phrase();
    phrase.pouch = in.has(kEarlyEarlyPouchFluid);
    return phrase;
}

ConclusionPhrase earlyPregnancy(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kPregnantUterus);
    // Only one course statement is taken. For codes "lo", l's rule is blocked by o in its unless
    // list, and the first o rule, which requires l, gives the combined wording. For "o" alone, the
    // first o rule fails and the plain o rule follows.
    const QStringView course = firstApplying(in, kEarlyPregnancyCourse);
    // With no course code present, the plain early pregnancy phrase stands in the course's place.
    join.add(course.isEmpty() ? QStringView(u"宫内早孕") : course);
    join.addApplying(in, kCervicalCyst);
    ConclusionPhrase phrase = join.phrase();
    phrase.pouch = in.has(kEarlyPouchFluid);
    return phrase;
}

ConclusionPhrase earlyMidPregnancy(const ConclusionInput &in)
{
    PhraseJoin join(u"");
    // replace sets the opening phrase on an empty join; the fetal phrases then append directly,
    // since the separator is empty.
    join.replace(in.has(kEarlyMidFetalDeath) ? u"单胎头位中孕（相当于孕周天），胎死宫内"
                                             : u"单活胎头位中孕（相当于孕周天）");
    join.addApplying(in, kEarlyMidFetus);
    // Always a diagnosis, because the opening phrase is never empty.
    return diagnosis(join.closed(), true);
}

ConclusionPhrase midLatePregnancy(const ConclusionInput &in)
{
    PhraseJoin join(u"");
    join.replace(in.has(kMidLateFetalDeath) ? u"单胎头位晚孕，胎死宫内" : u"单活胎头位晚孕");
    join.addApplying(in, kMidLateFetusAnomalies);
    // Renal pelvis findings fall between the anomalies and the skeleton, placenta and cord
    // phrases, which fixes their place in the text.
    join.addSided(in, kMidLateRenalPelvis);
    join.addApplying(in, kMidLateSkeletonPlacentaCord);
    return diagnosis(join.closed(), true);
}

} // namespace conclude
// clang-format on
