#include "ConclusionJoin.h"

// Conclusions of the digestive organs: liver, gallbladder, pancreas, spleen,
// stomach, appendix and intestine.
namespace conclude {

// clang-format off
namespace {

constexpr QStringView kWith = u"伴";

// Diffuse disease first, then masses, cysts, abscesses and the bile ducts. A phrase
// is left out where a finding named before it already says the same.
constexpr PhraseRule kLiver[] = {
    {u'c', u"非均匀性脂肪肝（脂肪肝中存在小范围相对正常肝组织）"},
    {u'b', u"脂肪肝", u"c"},
    {u't', u"肝硬化"},
    {u's', u"肝实质回声弥漫性增粗（慢性肝病可能）", u"tbd"},
    {u'd', u"肝淤血"},
    {u'u', u"肝实质性占位（肝腺瘤可能）"},
    {u'v', u"肝实质性占位（肝细胞癌可能）"},
    {u'w', u"肝实质性占位（肝胆管癌可能）"},
    {u'x', u"肝实质性占位（肝转移癌可能）"},
    {u'a', u"肝增大"},
    {u'e', u"肝囊肿"},
    {u'f', u"肝实质性占位（肝血管瘤可能）"},
    {u'g', u"肝内钙化块"},
    {u'n', u"肝内低回声病灶（肝脓肿早期可能）"},
    {u'o', u"肝内混合回声病灶（肝脓肿不全液化可能）"},
    {u'p', u"肝内囊性病灶（肝脓肿完全液化可能性大）"},
    {u'q', u"肝内低回声病灶（肝炎性假瘤可能）"},
    {u'r', u"肝实质性占位（肝局灶性增生可能）"},
    {u'h', u"肝内胆管结石"},
    {u'i', u"左右肝管结石"},
    {u'j', u"肝外胆管结石"},
    {u'k', u"肝外胆管蛔虫"},
    // Named even beside a stone: unlike the extrahepatic duct, an intrahepatic
    // dilation is no normal variant and the doctor wants it in the impression.
    {u'l', u"肝内胆管扩张"},
    // A stone, worm or ampullary mass already explains the dilated duct.
    {u'm', u"肝外胆管扩张（可见于部分正常老年人，不排除肝外胆管远端梗阻可能）", u"jky"},
    {u'y', u"壶腹部实质性占位（壶腹部癌可能）"},
};

constexpr PhraseRule kGallbladder[] = {
    {u'a', u"胆囊增大"},
    {u'b', u"胆囊壁水肿(见于右心衰、肝硬化、急性肝炎等)"},
    {u'j', u"胆囊息肉"},
    {u'k', u"胆囊壁增厚（胆囊腺肌增生症可能）"},
    {u'l', u"胆囊实质性占位（胆囊腺瘤可能）"},
    {u'm', u"胆囊实质性占位（胆囊癌可能）"},
    {u'i', u"胆囊壁胆固醇结晶"},
    {u'e', u"胆囊沉积物"},
    {u'f', u"胆囊结石"},
    {u'g', u"胆囊泥沙样结石"},
    {u'h', u"胆囊充满结石"},
    {u'c', u"急性胆囊炎"},
    {u'd', u"慢性胆囊炎"},
};
constexpr QChar kGallbladderNotShownAfterMeal = u'n';
constexpr QChar kGallbladderNotFound = u'o';

constexpr PhraseRule kPancreas[] = {
    {u'a', u"水肿型胰腺炎"},
    {u'b', u"坏死型胰腺炎"},
    {u'c', u"慢性胰腺炎"},
    {u'd', u"胰腺低回声肿物（局限性胰腺炎可能）"},
    {u'e', u"胰腺结石"},
    {u'f', u"胰腺真性囊肿"},
    {u'g', u"胰腺假性囊肿"},
    {u'h', u"胰腺癌"},
    {u'i', u"胰岛素瘤"},
};
constexpr QChar kPancreasNotShown = u'j';

constexpr PhraseRule kSpleen[] = {
    {u'c', u"脾钙化灶"},
    {u'd', u"脾囊肿"},
    {u'e', u"脾实质性占位"},
    {u'f', u"副脾"},
    {u'g', u"异位脾"},
    {u'h', u"脾梗死"},
    {u'i', u"包膜下脾破裂"},
    {u'j', u"中央型脾破裂"},
    {u'k', u"真性脾破裂"},
    {u'a', u"脾肿大"},
    {u'b', u"脾静脉扩张"},
};
constexpr QChar kSpleenNotShown = u'l';
constexpr QChar kSpleenNotFound = u'm';

constexpr PhraseRule kStomach[] = {
    {u'a', u"胃下垂"},
    {u'b', u"急性糜烂性胃炎"},
    {u'c', u"慢性浅表性胃炎"},
    {u'd', u"慢性萎缩性胃炎"},
    {u'e', u"慢性肥厚性胃炎"},
    {u'f', u"十二指肠球炎"},
    {u'g', u"胃溃疡声像"},
    {u'h', u"十二指肠溃疡声像"},
    {u'i', u"胃粘腊隆起样病变（胃息肉可能）"},
    {u'j', u"贲门部实质性肿块伴贲门狭窄（贲门癌可能）"},
    {u'k', u"胃壁实质性肿块（胃癌可能）"},
    {u'l', u"幽门管实质性肿块伴幽门梗阻（幽门癌可能）"},
    {u'm', u"粘膜下实质性占位（胃间质瘤可能）"},
    {u'n', u"贲门胃底静脉曲张"},
};

// Appendicitis by its stage, the first stage present deciding; each text in two
// wordings, without and with a faecolith (code e).
struct AppendixStage
{
    char16_t code;
    const char16_t *text;
    const char16_t *withFaecolith;
};
constexpr AppendixStage kAppendixStages[] = {
    {u'a', u"阑尾区腊肠样盲管——考虑单纯性阑尾炎。",
     u"阑尾区腊肠样盲管伴管腔强回声团——考虑单纯性阑尾炎伴阑尾粪石。"},
    {u'b', u"阑尾区腊肠样肿物——考虑化脓性阑尾炎。",
     u"阑尾区腊肠样肿物伴管腔强回声团——考虑化脓性阑尾炎伴阑尾粪石。"},
    {u'c', u"阑尾区肿物——考虑坏疽性阑尾炎。",
     u"阑尾区肿物伴强回声团——考虑坏疽性阑尾炎伴阑尾粪石。"},
    {u'd', u"阑尾区混合回声包块——考虑阑尾周围脓肿。",
     u"阑尾区混合回声包块——考虑阑尾周围脓肿伴阑尾粪石。"},
};
constexpr QChar kFaecolith = u'e';

constexpr PhraseRule kIntestine[] = {
    {u'a', u"考虑空肠梗阻可能"},
    {u'b', u"考虑回肠梗可能"},
    {u'c', u"考虑结肠梗阻可能"},
    {u'd', u"腹部包块（考虑肠套叠可能）"},
    {u'e', u"腹部包块（结肠癌可能）"},
    {u'f', u"肠系膜间低回声结节（考虑肠系膜淋巴结肿大）"},
};

// The common shape: the phrases present joined with "伴", then the full stop.
ConclusionPhrase joined(const ConclusionInput &in, std::span<const PhraseRule> rules)
{
    PhraseJoin join(kWith);
    join.addApplying(in, rules);
    return join.phrase();
}

} // namespace

ConclusionPhrase liver(const ConclusionInput &in)
{
    return joined(in, kLiver);
}

ConclusionPhrase gallbladder(const ConclusionInput &in)
{
    // Not shown after a meal: the composer names it among the unseen organs instead.
    if (in.has(kGallbladderNotShownAfterMeal))
        return {};
    if (in.has(kGallbladderNotFound))
        return diagnosis(QStringLiteral("胆囊未探及。"), true);
    return joined(in, kGallbladder);
}

ConclusionPhrase pancreas(const ConclusionInput &in)
{
    ConclusionPhrase phrase = joined(in, kPancreas);
    if (in.has(kPancreasNotShown))
        phrase.result = false;
    return phrase;
}

ConclusionPhrase spleen(const ConclusionInput &in)
{
    ConclusionPhrase phrase = joined(in, kSpleen);
    if (in.has(kSpleenNotShown))
        phrase.result = false;
    else if (in.has(kSpleenNotFound))
        phrase = diagnosis(QStringLiteral("脾未探及。"), true);
    return phrase;
}

ConclusionPhrase stomach(const ConclusionInput &in)
{
    return joined(in, kStomach);
}

ConclusionPhrase appendix(const ConclusionInput &in)
{
    const bool faecolith = in.has(kFaecolith);
    for (const AppendixStage &stage : kAppendixStages) {
        if (in.has(QChar(stage.code))) {
            const char16_t *text = faecolith ? stage.withFaecolith : stage.text;
            return diagnosis(QString::fromUtf16(text), true);
        }
    }
    // A faecolith alone reads as the simple stage with its stone.
    if (faecolith)
        return diagnosis(QString::fromUtf16(kAppendixStages[0].withFaecolith), true);
    return {};
}

ConclusionPhrase intestine(const ConclusionInput &in)
{
    return joined(in, kIntestine);
}

} // namespace conclude
// clang-format on
