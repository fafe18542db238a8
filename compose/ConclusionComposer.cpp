#include "ConclusionComposer.h"

#include "ConclusionDraft.h"
#include "ConclusionPairs.h"
#include "ConclusionPhrases.h"
#include "OrganSelection.h"
#include "OrganTable.h"

using namespace conclusionpairs;

// clang-format off
namespace {

using Unseen = ConclusionDraft::Unseen;
using Builder = ConclusionPhrase (*)(const ConclusionInput &);

// What an organ's line becomes when its builder reports no diagnosis.
enum class NoDiagnosis {
    LineAnyway,  // the builder's text is a line all the same
    Nothing,     // nothing is written
    UnseenPhrase // the organ is named by its fixed "not shown" phrase
};

// An unpaired organ: a line of its own when it has findings, a name among the
// normal organs when it has none.
struct SingleOrgan
{
    int organ;
    const char16_t *normalName; // nullptr: without findings it is named by its unseen phrase
    Builder builder;
    NoDiagnosis noDiagnosis;
    Unseen unseen;
};

constexpr SingleOrgan kHeart{12, u"心脏", conclude::heart, NoDiagnosis::LineAnyway, {}};
constexpr SingleOrgan kThyroid{11, u"甲状腺", conclude::thyroid, NoDiagnosis::LineAnyway, {}};
constexpr SingleOrgan kAbdomen[] = {
    {7, u"胃", conclude::stomach, NoDiagnosis::LineAnyway, {}},
    {1, u"肝", conclude::liver, NoDiagnosis::LineAnyway, {}},
    {2, u"胆", conclude::gallbladder, NoDiagnosis::UnseenPhrase, Unseen::Gallbladder},
    {3, u"胰", conclude::pancreas, NoDiagnosis::UnseenPhrase, Unseen::Pancreas},
    {4, u"脾", conclude::spleen, NoDiagnosis::UnseenPhrase, Unseen::Spleen},
};
constexpr SingleOrgan kPelvis[] = {
    {9, u"膀胱", conclude::bladder, NoDiagnosis::UnseenPhrase, Unseen::Bladder},
    {10, u"前列腺", conclude::prostate, NoDiagnosis::UnseenPhrase, Unseen::Prostate},
};
constexpr SingleOrgan kBowel[] = {
    {8, nullptr, conclude::appendix, NoDiagnosis::Nothing, Unseen::Appendix},
    {23, nullptr, conclude::intestine, NoDiagnosis::Nothing, Unseen::Intestine},
};

void addSingle(ConclusionDraft &draft, const OrganSelection &selection, const SingleOrgan &organ)
{
    switch (stateOf(selection, organ.organ)) {
    case OrganState::NotTicked:
        return;
    case OrganState::Normal:
        if (organ.normalName)
            draft.addNormal(organ.normalName);
        else
            draft.markUnseen(organ.unseen);
        return;
    case OrganState::WithFindings:
        break;
    }
    const ConclusionPhrase phrase = organ.builder({selection.entry(organ.organ), QString()});
    if (phrase.result || organ.noDiagnosis == NoDiagnosis::LineAnyway)
        draft.addItem(phrase.text);
    else if (organ.noDiagnosis == NoDiagnosis::UnseenPhrase)
        draft.markUnseen(organ.unseen);
}

// Carotid arteries and seminal vesicles: one checklist for both sides; the side
// without findings joins the normal organs.
struct BothSidesOrgan
{
    int organ;
    const char16_t *normalName;
    Builder builder;
};
constexpr BothSidesOrgan kCarotid{29, u"双侧颈动脉", conclude::carotid};
constexpr BothSidesOrgan kSeminalVesicles{24, u"双侧精囊", conclude::seminalVesicles};

void addBothSides(ConclusionDraft &draft, const OrganSelection &selection,
                  const BothSidesOrgan &organ)
{
    switch (stateOf(selection, organ.organ)) {
    case OrganState::NotTicked:
        return;
    case OrganState::Normal:
        draft.addNormal(organ.normalName);
        return;
    case OrganState::WithFindings:
        break;
    }
    const ConclusionPhrase phrase = organ.builder({selection.entry(organ.organ), QString()});
    draft.addItem(phrase.text);
    draft.addNormal(phrase.normalSide);
}

constexpr PairedOrgan kEyes{27, 28, {u"双眼", u"左眼", u"右眼", u"右眼", u"左眼"}, true};
constexpr PairedOrgan kBreasts{
    17, 18, {u"双侧乳房", u"左侧乳房", u"右侧乳房", u"右乳房", u"左乳房"}, true};
constexpr PairedOrgan kKidneys{
    5, 6, {u"双肾双输尿管", u"左肾", u"右肾", u"右肾右输尿管", u"左肾左输尿管"}, true};
constexpr PairedOrgan kTestes{
    25, 26, {u"双侧睾丸", u"左睾丸", u"右睾丸", u"右睾丸", u"左睾丸"}, true};
constexpr PairedOrgan kLegVessels{
    30, 31,
    {u"双下肢血管扫查未见明显异常声像。", u"左下肢血管扫查未见明显异常声像。",
     u"右下肢血管扫查未见明显异常声像。", u"右下肢血管扫查未见明显异常声像。",
     u"左下肢血管扫查未见明显异常声像。"},
    false};

// Builders that take the side word themselves.
SideText sided(Builder builder)
{
    return [builder](const QString &codes, Side side) {
        return builder({codes, sideWord(side)}).text;
    };
}

// The breast builder names no side; the side word goes before its text.
QString breastText(const QString &codes, Side side)
{
    return sideWord(side) + conclude::breast({codes, QString()}).text;
}

void addKidneys(ConclusionDraft &draft, const OrganSelection &selection)
{
    addPair(draft, selection, kKidneys, [&draft](const QString &codes, Side side) {
        const ConclusionPhrase phrase = conclude::kidney({codes, sideWord(side)});
        if (side != Side::Left)
            draft.rightUreterNormal = phrase.ureterNormal;
        if (side != Side::Right)
            draft.leftUreterNormal = phrase.ureterNormal;
        return phrase.text;
    });
    // A normal kidney beside one with findings keeps its ureter to be named.
    const OrganState right = stateOf(selection, kKidneys.right);
    const OrganState left = stateOf(selection, kKidneys.left);
    if (right == OrganState::Normal && left == OrganState::WithFindings)
        draft.rightUreterNormal = true;
    if (left == OrganState::Normal && right == OrganState::WithFindings)
        draft.leftUreterNormal = true;

    if (draft.rightUreterNormal && draft.leftUreterNormal)
        draft.addNormal(u"双输尿管");
    else if (draft.rightUreterNormal)
        draft.addNormal(u"右输尿管");
    else if (draft.leftUreterNormal)
        draft.addNormal(u"左输尿管");
}

constexpr QChar kUterusPouchFluid = u'v';
constexpr QChar kUterusAdnexaUnclear = u'w';

void addUterus(ConclusionDraft &draft, const OrganSelection &selection)
{
    const OrganState state = stateOf(selection, organs::Uterus);
    if (state == OrganState::NotTicked)
        return;
    const QString codes = selection.entry(organs::Uterus);
    // Fluid in the pouch beside a normal uterus: the uterus counts as normal and the
    // fluid gets its own line.
    if (state == OrganState::Normal || codes == kUterusPouchFluid) {
        draft.addNormal(u"子宫");
        draft.pouch = draft.pouch || !codes.isEmpty();
        return;
    }
    const ConclusionPhrase phrase = conclude::uterus({codes, QString()});
    draft.addItem(phrase.text);
    draft.pouch = draft.pouch || phrase.pouch;
}

// A pregnancy stage without findings is stated in the last line; an early stage
// whose only finding is pouch fluid likewise, with the fluid on its own line.
struct PregnancyStage
{
    int organ;
    const char16_t *line;
    bool fetal;
    char16_t pouchFluid; // 0 where the stage has no such finding
    Builder builder;
};
constexpr PregnancyStage kPregnancyStages[] = {
    {19, u"宫内早早孕。", false, u'k', conclude::earlyEarlyPregnancy},
    {20, u"宫内早孕。", false, u'i', conclude::earlyPregnancy},
    {21, u"单活胎头位中孕（相当于孕周天）。", true, 0, conclude::earlyMidPregnancy},
    {22, u"单活胎头位中晚孕。", true, 0, conclude::midLatePregnancy},
};

void addPregnancy(ConclusionDraft &draft, const OrganSelection &selection)
{
    for (const PregnancyStage &stage : kPregnancyStages) {
        const OrganState state = stateOf(selection, stage.organ);
        if (state == OrganState::NotTicked)
            continue;
        const QString codes = selection.entry(stage.organ);
        const bool onlyPouchFluid = stage.pouchFluid && codes == QChar(stage.pouchFluid);
        if (state == OrganState::Normal || onlyPouchFluid) {
            if (stage.fetal)
                draft.setFetalLine(stage.line);
            else
                draft.setEarlyLine(stage.line);
            draft.pouch = draft.pouch || onlyPouchFluid;
        } else {
            const ConclusionPhrase phrase = stage.builder({codes, QString()});
            draft.addItem(phrase.text);
            draft.pouch = draft.pouch || phrase.pouch;
        }
        return; // only one stage can be the examination's
    }
}

void addSuperficialMass(ConclusionDraft &draft, const OrganSelection &selection)
{
    switch (stateOf(selection, organs::SuperficialMass)) {
    case OrganState::NotTicked:
        return;
    case OrganState::Normal:
        draft.addNormal(u"体表肿胀处扫查未见明显异常声像。");
        return;
    case OrganState::WithFindings:
        break;
    }
    const ConclusionPhrase phrase =
        conclude::superficialMass({selection.entry(organs::SuperficialMass), QString()});
    if (phrase.result)
        draft.addItem(phrase.text);
}

} // namespace

QString composeConclusion(const OrganSelection &selection, const QString &currentText)
{
    ConclusionDraft draft;

    // The organs in their fixed order, from the chest down to the pelvis.
    addSingle(draft, selection, kHeart);
    addBothSides(draft, selection, kCarotid);
    addPair(draft, selection, kEyes, sided(conclude::eye));
    addSingle(draft, selection, kThyroid);
    addPair(draft, selection, kBreasts, breastText);
    for (const SingleOrgan &organ : kAbdomen)
        addSingle(draft, selection, organ);
    addKidneys(draft, selection);
    for (const SingleOrgan &organ : kPelvis)
        addSingle(draft, selection, organ);
    addBothSides(draft, selection, kSeminalVesicles);
    addPair(draft, selection, kTestes, sided(conclude::testis));
    for (const SingleOrgan &organ : kBowel)
        addSingle(draft, selection, organ);
    addUterus(draft, selection);
    addPregnancy(draft, selection);
    // Adnexa that could not be made out are not reported at all.
    const bool adnexaUnclear = selection.hasFinding(organs::Uterus, kUterusAdnexaUnclear);
    if (!adnexaUnclear)
        addAdnexa(draft, selection);
    if (draft.pouch)
        draft.addItem(QStringLiteral("子宫直肠窝积液。"));

    draft.closeNormalSentence();

    // These close with their own sentences after the normal organs.
    if (selection.isTicked(organs::ChestEffusion))
        draft.addItem(QStringLiteral("胸腔积液。"));
    if (selection.isTicked(organs::AbdominalEffusion))
        draft.addItem(QStringLiteral("腹腔积液。"));
    addSuperficialMass(draft, selection);
    addPair(draft, selection, kLegVessels, sided(conclude::legVessels));

    QString text = draft.appendTo(currentText);
    // The doctor writes the side before "侧".
    if (!adnexaUnclear && selection.isTicked(organs::Ovulation))
        text += u"侧卵巢见优势/成熟卵泡。";
    return text;
}
// clang-format on
