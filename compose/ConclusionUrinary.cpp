#include "ConclusionJoin.h"

// Conclusions of the urinary and male genital organs: kidney, bladder, prostate,
// seminal vesicles and testis.
namespace conclude {

// clang-format off
namespace {

constexpr QStringView kWith = u"伴";
constexpr QStringView kComma = u"，";

// Kidney phrases each follow the side word.
constexpr PhraseRule kKidneyStructure[] = {
    {u'u', u"肾重复肾"},
    {u'w', u"肾小"},
    {u'v', u"肾急性肾衰竭可能"},
    {u'h', u"肾囊肿"},
    {u'i', u"肾盂旁囊肿"},
    {u'j', u"肾多囊肾"},
    {u'm', u"肾髓质海绵肾"},
};

constexpr QChar kKidneyStone = u'g';
constexpr PhraseRule kKidneyParenchyma[] = {
    {u'k', u"肾皮质内钙化灶"},
    {u'l', u"肾钙乳症"},
    {u'g', u"肾结石"},
    {u'n', u"肾实质性占位（肾错构瘤可能）"},
    {u'o', u"肾实质性占位（肾细胞癌可能）"},
    {u'p', u"肾实质性占位（肾盂癌）"},
    {u'q', u"肾结核"},
    {u'r', u"肾挫伤"},
    {u's', u"肾部分裂伤"},
    {u't', u"肾全层裂伤"},
};
constexpr QChar kKidneyNotFound = u'x';

// Hydronephrosis by degree, mildest first.
constexpr PhraseRule kHydronephrosis[] = {
    {u'd', u"轻度积液"},
    {u'e', u"中度积液"},
    {u'f', u"重度积液"},
};

// What a hydronephrosis is put down to, in order of precedence. In the templates
// %1 is the side word, %2 the cause's own phrase and %3 the degree.
struct HydronephrosisCause
{
    const char16_t *codes;      // any of these findings is the cause
    const char16_t *pattern;
    bool ureterConcerned;
    bool usesKidneyStone;
};
constexpr HydronephrosisCause kHydronephrosisCauses[] = {
    {u"ba", u"%1%2伴%1肾%3", true, false},
    {u"c", u"%1输尿管近段扩张伴%1肾%3(考虑%1输尿管远段结石可能)", true, false},
    {u"g", u"%1肾结石伴%1肾%3", false, true},
    {u"", u"%1肾%3", false, false},
};
// The ureteric stone named in the first cause: the distal stone when both are ticked.
constexpr PhraseRule kUretericStone[] = {
    {u'b', u"输尿管末端结石"},
    {u'a', u"输尿管段结石"},
};
// Without hydronephrosis the ureter alone is named.
constexpr PhraseRule kUreterAlone[] = {
    {u'b', u"输尿管膀胱壁内段结石"},
    {u'a', u"输尿管段结石"},
    {u'c', u"输尿管段扩张"},
};

struct HydronephrosisPhrase
{
    QString text;
    bool ureterConcerned = false;
    bool usesKidneyStone = false;
};

HydronephrosisPhrase hydronephrosis(const ConclusionInput &in)
{
    for (const HydronephrosisCause &cause : kHydronephrosisCauses) {
        const QStringView codes(cause.codes);
        if (!codes.isEmpty() && !hasAny(in, codes))
            continue;
        for (const PhraseRule &degree : kHydronephrosis) {
            if (!in.has(QChar(degree.code)))
                continue;
            QString text = QString::fromUtf16(cause.pattern);
            text.replace(QStringLiteral("%1"), in.side)
                .replace(QStringLiteral("%2"), firstApplying(in, kUretericStone).toString())
                .replace(QStringLiteral("%3"), QString::fromUtf16(degree.text));
            return {text, cause.ureterConcerned, cause.usesKidneyStone};
        }
    }
    const QStringView ureter = firstApplying(in, kUreterAlone);
    if (!ureter.isEmpty())
        return {in.side + ureter.toString(), true, false};
    return {};
}

constexpr PhraseRule kBladder[] = {
    {u'a', u"膀胱高度充盈"},
    {u'c', u"输尿管末端囊肿"},
    {u'b', u"膀胱结石"},
    {u'd', u"膀胱憩室"},
    {u'e', u"膀胱血凝块"},
    {u'g', u"膀胱颈肥厚"},
    {u'h', u"腺性膀胱炎"},
    {u'i', u"膀胱癌"},
    {u'f', u"膀胱小梁形成"},
};
constexpr QChar kBladderNotShown = u'j';

constexpr PhraseRule kProstate[] = {
    {u'a', u"急性前列腺炎"},
    {u'b', u"慢性前列腺炎可能"},
    {u'c', u"前列腺度良性增生"},
    {u'g', u"前列腺囊肿"},
    {u'h', u"前列腺癌"},
    {u'd', u"前列腺钙化灶"},
    {u'e', u"前列腺结石"},
    {u'f', u"尿道前列腺部结石"},
};
constexpr QChar kProstateNotShown = u'i';

// One checklist for both vesicles: a to g right, h to n left, g and n meaning the
// vesicle was not found. A vesicle that was not found has no other finding, but the
// other side's findings still stand.
constexpr char16_t kRightVesicleNotFound = u'g';
constexpr char16_t kLeftVesicleNotFound = u'n';
constexpr SidedRule kSeminalVesicles[] = {
    {u'f', u'm', u"双侧精囊发育不良", u"右精囊发育不良", u"左精囊发育不良", nullptr,
     kRightVesicleNotFound, kLeftVesicleNotFound},
    {u'a', u'h', u"双侧精囊急性精囊炎", u"右侧精囊急性精囊炎", u"左侧精囊急性精囊炎", nullptr,
     kRightVesicleNotFound, kLeftVesicleNotFound},
    {u'b', u'i', u"双侧精囊慢性精囊炎", u"右侧精囊慢性精囊炎", u"左侧精囊慢性精囊炎", nullptr,
     kRightVesicleNotFound, kLeftVesicleNotFound},
    {u'c', u'j', u"双侧精囊结石", u"右精囊结石", u"左精囊结石", nullptr,
     kRightVesicleNotFound, kLeftVesicleNotFound},
    {u'd', u'k', u"双侧精囊囊肿", u"右精囊囊肿", u"左精囊囊肿", nullptr,
     kRightVesicleNotFound, kLeftVesicleNotFound},
    {u'e', u'l', u"双侧精囊实性占位（考虑精囊肿瘤）", u"右精囊实性占位（考虑精囊肿瘤）",
     u"左精囊实性占位（考虑精囊肿瘤）", nullptr, kRightVesicleNotFound, kLeftVesicleNotFound},
    {kRightVesicleNotFound, kLeftVesicleNotFound, u"双侧精囊未探及", u"右精囊未探及",
     u"左精囊未探及"},
};

constexpr PhraseRule kTestis[] = {
    {u'a', u"睾丸炎"},
    {u'c', u"睾丸扭转"},
    {u'd', u"附睾炎"},
    {u'b', u"睾丸鞘膜积液"},
    {u'e', u"精索静脉曲张"},
};

} // namespace

ConclusionPhrase kidney(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kKidneyStructure, in.side);
    const HydronephrosisPhrase hydro = hydronephrosis(in);
    join.add(hydro.text);
    ConclusionInput parenchyma = in;
    if (hydro.usesKidneyStone)
        parenchyma.codes.remove(kKidneyStone); // already named with its hydronephrosis
    join.addApplying(parenchyma, kKidneyParenchyma, in.side);
    const bool notFound = in.has(kKidneyNotFound);
    if (notFound)
        join.replace(in.side + QStringLiteral("肾未探及"));
    ConclusionPhrase phrase = join.phrase();
    phrase.ureterNormal = !hydro.ureterConcerned && !notFound;
    return phrase;
}

ConclusionPhrase bladder(const ConclusionInput &in)
{
    if (in.has(kBladderNotShown))
        return diagnosis(QStringLiteral("膀胱无尿未显示。"), false);
    PhraseJoin join(kWith);
    join.addApplying(in, kBladder);
    return join.phrase();
}

ConclusionPhrase prostate(const ConclusionInput &in)
{
    if (in.has(kProstateNotShown))
        return diagnosis(QStringLiteral("因膀胱无尿，前列腺未显示。"), false);
    PhraseJoin join(kWith);
    join.addApplying(in, kProstate);
    return join.phrase();
}

ConclusionPhrase seminalVesicles(const ConclusionInput &in)
{
    PhraseJoin join(kComma);
    join.addSided(in, kSeminalVesicles);
    ConclusionPhrase phrase = join.phrase();
    phrase.normalSide = normalSideName(in, u"abcdefg", u"hijklmn", u"右侧精囊", u"左侧精囊");
    return phrase;
}

ConclusionPhrase testis(const ConclusionInput &in)
{
    PhraseJoin join(kWith);
    join.addApplying(in, kTestis);
    return diagnosis(in.side + join.closed(), !join.isEmpty());
}

} // namespace conclude
// clang-format on
