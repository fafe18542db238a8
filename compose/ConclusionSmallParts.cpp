/*
 * Builds the eye, thyroid, breast and superficial mass conclusions from their tables. Eye, thyroid
 * and breast phrases are joined with "伴", and superficial mass phrases with commas. The eye text
 * is prefixed with the side word and "眼". The breast conclusion first settles on one hyperplasia
 * and then adds its lesions.
 */
#include "ConclusionJoin.h"

// Conclusions of the small parts: eye, thyroid, breast and superficial mass.
namespace conclude {

namespace {

constexpr QStringView kWith = u"伴";
constexpr QStringView kComma = u"，";

constexpr PhraseRule kEye[] = {
    {u'a', u"白内障"},           {u'b', u"晶状体半脱位"},       {u'c', u"晶状体完全脱位"},     {u'd', u"玻璃体出血"},
    {u'e', u"玻璃体机化膜"},     {u'f', u"部分性玻璃体后脱离"}, {u'g', u"完全性玻璃体后脱离"}, {u'h', u"玻璃体脓肿"},
    {u'i', u"部分性视网膜脱离"}, {u'j', u"完全性视网膜脱离"},   {u'k', u"脉络膜脱离"},         {u'l', u"视网膜母细胞瘤"},
    {u'm', u"脉络膜黑色素瘤"},
};

constexpr PhraseRule kThyroid[] = {
    {u'a', u"单纯性甲状腺肿"},     {u'b', u"结节性甲状腺肿"}, {u'c', u"毒性弥漫性甲状腺肿"}, {u'd', u"亚急性甲状腺炎"},
    {u'e', u"慢性淋巴性甲状腺炎"}, {u'f', u"甲状腺囊肿"},     {u'g', u"甲状腺腺瘤"},         {u'h', u"甲状腺癌"},
};

// The kinds of hyperplasia exclude one another: only the last present is named,
// whatever order they were ticked in.
constexpr PhraseRule kBreastHyperplasia[] = {
    {u'a', u"乳腺小叶增生"},
    {u'b', u"乳腺纤维腺病型增生"},
    {u'c', u"乳腺硬化腺病型增生"},
    {u'd', u"乳腺囊性增生"},
};
constexpr PhraseRule kBreastLesions[] = {
    {u'e', u"乳腺低回声实性结节（BI-RADS分类3类）"},
    {u'f', u"乳腺炎"},
    {u'g', u"浆细胞乳腺炎"},
    {u'h', u"乳腺脓肿"},
    {u'j', u"乳腺积乳囊肿"},
    {u'i', u"乳腺囊肿"},
    {u'k', u"乳腺实性占位（考虑乳腺纤维腺瘤可能）"},
    {u'l', u"乳腺实性占位（考虑乳腺癌可能）"},
    {u'm', u"乳腺实性占位（考虑乳腺淋巴瘤可能）"},
};

// Each hernia keeps its own phrase: a direct inguinal hernia (z) is not also
// called a femoral hernia (0).
constexpr PhraseRule kSuperficialMass[] = {
    {u'a', u"皮下椭圆形结节（考虑淋巴结反应性增生）"},
    {u'b', u"皮下类圆形结节（考虑急性淋巴结炎）"},
    {u'c', u"皮下椭圆形结节（考虑慢性淋巴结增生）"},
    {u'd', u"皮下椭圆形结节（考虑淋巴结结核）"},
    {u'e', u"皮下椭圆形结节（考虑霍奇金氏病）"},
    {u'f', u"皮下椭圆形结节（考虑非霍奇金淋巴瘤）"},
    {u'g', u"皮下形态不规整结节（考虑淋巴结转移癌）"},
    {u'h', u"腘窝囊性占位（考虑腘窝囊肿）"},
    {u'i', u"囊性占位（考虑滑膜囊肿/腱鞘囊肿）"},
    {u'j', u"皮下实质性占位（考虑脂肪瘤）"},
    {u'k', u"皮下实质性占位（考虑血管瘤）"},
    {u'l', u"皮下实质性占位（考虑纤维瘤）"},
    {u'm', u"皮下实质性占位（考虑弹力纤维瘤）"},
    {u'n', u"皮下实质性占位（考虑神经纤维瘤）"},
    {u'o', u"皮下实质性占位（考虑神经鞘瘤）"},
    {u'p', u"皮下实质性占位（考虑皮脂腺囊肿）"},
    {u'q', u"皮下实质性占位（考虑表皮样囊肿）"},
    {u'r', u"皮下博动性囊性回声（考虑假性动脉瘤）"},
    {u's', u"皮下软组织肿胀回声不均（考虑皮下软组织炎性病变）"},
    {u't', u"皮下不规则弱回声区（考虑皮下软组织脓肿）"},
    {u'u', u"皮下不均质低回声区（考虑皮下软组织血肿）"},
    {u'v', u"皮下组织增厚（考虑淋巴水肿）"},
    {u'w', u"乳头后方高回声组织（考虑男性乳腺增生）"},
    {u'x', u"乳头后方低回声组织（考虑乳腺腺体早发育）"},
    {u'y', u"腹股沟区囊实混合性肿物（考虑腹股沟斜疝）"},
    {u'z', u"腹股沟区囊实混合性肿物（考虑腹股沟直疝）"},
    {u'0', u"腹股沟区囊实混合性肿物（考虑股疝）"},
};

} // namespace

ConclusionPhrase eye(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kEye);
    // The side word and "眼" are always written, but the result is true only when some eye phrase
    // was taken.
    return diagnosis(in.side + QStringLiteral("眼") + join.closed(), !join.isEmpty());
}

ConclusionPhrase thyroid(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kThyroid);
    return join.phrase();
}

ConclusionPhrase breast(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    // Every later applying kind replaces the earlier one, so the last in table order wins: codes
    // "da" give d's phrase. Since this runs before any lesion is added, no lesion is lost.
    for (const PhraseRule &kind : kBreastHyperplasia) {
        if (applies(in, kind))
            join.replace(kind.text);
    }
    // Lesions follow the hyperplasia after "伴", or open the text when no hyperplasia applied.
    join.addApplying(in, kBreastLesions);
    return join.phrase();
}

ConclusionPhrase superficialMass(const ConclusionInput &in)
{
    PhraseJoin join(kComma);
    // Every applying mass is listed, separated by commas, with no rule excluding another.
    join.addApplying(in, kSuperficialMass);
    return join.phrase();
}

} // namespace conclude
