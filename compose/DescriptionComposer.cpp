/*
 * Composes the findings text by running a fixed, anatomically ordered list of sections over one
 * shared Composition. Each section checks whether its organ or pair is ticked and appends either a
 * stock normal sentence or a describe:: builder's text to organText. It also raises two flags:
 * cdfiWanted when the general Doppler sentence would apply, and cdfiStated when some text already
 * speaks of Doppler. A section placed after the adnexa turns those flags into the general Doppler
 * sentence, so sections after it cannot change that sentence. Fetal text is built before the
 * sections run and is then joined with the organ text under fetus and mother headings.
 */
#include "DescriptionComposer.h"

#include "DescriptionPhrases.h"
#include "OrganSelection.h"
#include "OrganTable.h"
#include "PhraseSteps.h"

#include <functional>
#include <vector>

using describe::Clause;

namespace {

using Builder = DescriptionPhrase (*)(const DescriptionInput &);
using enum organs::Organ;

// The working state of one press.
struct Composition
{
    // Held by reference, so a Composition must not outlive the selection it was built from;
    // composeDescription keeps it local to one call.
    const OrganSelection &selection;
    // True for a colour report; passed to every builder and used to pick the wording of each
    // Clause.
    bool colour;
    QString organText{};
    // Set by every add call, even with empty text. composeGeneralDoppler appends to organText
    // without touching it, so the Doppler sentence alone never counts as organ text.
    bool hasOrgan = false;
    bool cdfiStated = false; // some section carries its own Doppler statement
    bool cdfiWanted = false; // the closing general Doppler sentence applies

    bool ticked(int organ) const { return selection.isTicked(organ); }
    // An organ counts as normal when it is ticked with an empty entry, meaning no finding codes,
    // so builders are reached only for organs with at least one code.
    bool normal(int organ) const { return selection.entry(organ).isEmpty(); }

    // The side is empty for single organs; paired sections pass their side word, or "双" when equal
    // findings on both sides are merged.
    DescriptionPhrase build(Builder builder, int organ, const QString &side) const
    {
        return builder(DescriptionInput{selection.entry(organ), side, colour});
    }

    void add(const QString &text)
    {
        organText += text;
        hasOrgan = true;
    }
};

using Section = std::function<void(Composition &)>;

// ---- single organs ----

struct OrganSection
{
    int organ = 0;
    Builder builder = nullptr; // none: the tick alone is the finding
    QString normal{};          // the sentence when no finding is chosen ...
    Clause normalTail{};       // ... and how it ends in each report type
    QString afterFindings{};   // follows the builder's text
    bool wantsCdfi = false;    // the general Doppler sentence applies
    bool normalStatesCdfi = false;
    bool usesOwnCdfi = false;  // the builder's own Doppler statement counts
    QString notShown{};        // a builder text that asks for no Doppler sentence
    // Zero disables this check, because composeOrgan tests the value for truth before asking
    // whether that organ is ticked.
    int skippedWhenTicked = 0; // another organ that takes this one's place
};

// Writes one single organ. Without a builder, or with no finding chosen, it adds the normal
// sentence plus its report-type tail and copies the section's fixed flags; otherwise it adds the
// builder text plus afterFindings. Example: pancreas with finding j yields exactly notShown, so
// the pancreas leaves cdfiWanted as it was.
void composeOrgan(Composition &c, const OrganSection &s)
{
    if (!c.ticked(s.organ) || (s.skippedWhenTicked && c.ticked(s.skippedWhenTicked)))
        return;
    // Sections without a builder, such as the effusions, always write their fixed sentence,
    // whatever codes are ticked.
    if (!s.builder || c.normal(s.organ)) {
        c.add(describe::concat({s.normal, s.normalTail.pick(c.colour)}));
        c.cdfiStated = c.cdfiStated || s.normalStatesCdfi;
        c.cdfiWanted = c.cdfiWanted || s.wantsCdfi;
        return;
    }
    const DescriptionPhrase phrase = c.build(s.builder, s.organ, QString());
    c.add(phrase.text + s.afterFindings);
    // Flags here only ever go from false to true, so a later section can never cancel what an
    // earlier one set.
    c.cdfiStated = c.cdfiStated || (s.usesOwnCdfi && phrase.ownCdfi);
    c.cdfiWanted = c.cdfiWanted || (s.wantsCdfi && (s.notShown.isEmpty() || phrase.text != s.notShown));
}

// Moves the section description into the closure, so the static sections list owns it from then
// on.
Section organ(OrganSection s)
{
    return [s = std::move(s)](Composition &c) { composeOrgan(c, s); };
}

// A digestive, urinary or small-part organ: the general Doppler sentence applies
// unless its own findings state Doppler.
OrganSection plainOrgan(int number, Builder builder, const QString &normal)
{
    // Leaves normalTail empty and normalStatesCdfi false, so a normal sentence of these organs
    // always leaves Doppler to the closing general sentence.
    return {.organ = number, .builder = builder, .normal = normal, .wantsCdfi = true, .usesOwnCdfi = true};
}

// ---- paired organs ----

// How a pair of organs, one per side, is written. When both are ticked, the right
// part and the left part follow each other with `between`; either part is the
// side's normal sentence or its prefix with the builder's text.
struct PairTexts
{
    int right = 0;
    int left = 0;
    Builder builder = nullptr;
    QString rightSideWord{}; // given to the builder
    QString leftSideWord{};
    QString rightPrefix{}; // put before the builder's text
    QString leftPrefix{};
    QString between{};
    QString bothNormal{};
    QString rightNormalWithLeft{}; // right normal, left ticked
    QString leftNormalWithRight{};
    QString rightNormalAlone{}; // right normal, left not ticked
    QString leftNormalAlone{};
    bool mergeEqualFindings = false; // equal entries are described once with "双"
};

// The pair's text ("" when neither side is ticked) and whether a builder stated
// Doppler in it.
struct PairResult
{
    QString text{};
    bool ownCdfi = false;
};

// Both sides ticked and normal gives bothNormal. Equal non-empty entries with mergeEqualFindings
// give one builder call with side "双" and no prefix. Otherwise each side contributes its
// normal-with-other text, or its prefix plus builder text, and the two are joined by between. A
// side ticked alone uses its Alone text or its findings. Example: testes both ticked with entry
// "a" make a single describe::testis call.
PairResult composePair(const Composition &c, const PairTexts &p)
{
    PairResult result;
    // Captures result by reference, so ownCdfi accumulates over both sides' builder calls.
    auto findings = [&](int organ, const QString &prefix, const QString &side) {
        const DescriptionPhrase phrase = c.build(p.builder, organ, side);
        result.ownCdfi = result.ownCdfi || phrase.ownCdfi;
        return prefix + phrase.text;
    };
    const bool right = c.ticked(p.right);
    const bool left = c.ticked(p.left);
    if (right && left) {
        const bool rightNormal = c.normal(p.right);
        const bool leftNormal = c.normal(p.left);
        if (rightNormal && leftNormal) {
            result.text = p.bothNormal;
        } else if (p.mergeEqualFindings && !rightNormal && !leftNormal && c.selection.entry(p.right) == c.selection.entry(p.left)) {
            result.text = findings(p.right, QString(), QStringLiteral("双"));
        } else {
            const QString rightPart = rightNormal ? p.rightNormalWithLeft : findings(p.right, p.rightPrefix, p.rightSideWord);
            const QString leftPart = leftNormal ? p.leftNormalWithRight : findings(p.left, p.leftPrefix, p.leftSideWord);
            // between is empty for every pair except the legs, which put the two sides on separate
            // lines.
            result.text = rightPart + p.between + leftPart;
        }
    } else if (right) {
        result.text = c.normal(p.right) ? p.rightNormalAlone : findings(p.right, p.rightPrefix, p.rightSideWord);
    } else if (left) {
        result.text = c.normal(p.left) ? p.leftNormalAlone : findings(p.left, p.leftPrefix, p.leftSideWord);
    }
    return result;
}

bool eitherTicked(const Composition &c, const PairTexts &p)
{
    return c.ticked(p.right) || c.ticked(p.left);
}

void composeEyes(Composition &c)
{
    // Rebuilt on every call because the eye texts depend on the report type; the B-mode wording
    // ends the sentence without the Doppler remark.
    const QString doppler = Clause{u"，CDFI眼球壁无血流信号，视网膜中央动静脉可见。", u"。"}.pick(c.colour).toString();
    const QString tail = QStringLiteral("层次清晰，晶状体和玻璃体透声好，球后组织及视神经显示清晰") + doppler;
    const PairTexts eyes{
        .right = RightEye,
        .left = LeftEye,
        .builder = describe::eye,
        .rightSideWord = QStringLiteral("右"),
        .leftSideWord = QStringLiteral("左"),
        .bothNormal = QStringLiteral("双眼大小形态及结构正常，") + tail,
        .rightNormalWithLeft = QStringLiteral("右眼大小形态及结构正常，") + tail,
        .leftNormalWithRight = QStringLiteral("左眼大小形态及结构正常，") + tail,
        .rightNormalAlone = QStringLiteral("右眼大小形态及结构正常，右眼") + tail,
        .leftNormalAlone = QStringLiteral("左眼大小形态及结构正常，左眼") + tail,
    };
    if (!eitherTicked(c, eyes))
        return;
    c.add(composePair(c, eyes).text);
    // The eye sentences always speak of Doppler themselves.
    c.cdfiWanted = true;
    c.cdfiStated = true;
}

// Breasts, kidneys and testes: the general Doppler sentence applies unless a
// builder stated Doppler.
Section organPair(PairTexts pair)
{
    // Sets cdfiWanted whenever either side is ticked, normal or not; the builders' own Doppler
    // statements suppress the general sentence only through ownCdfi.
    return [pair = std::move(pair)](Composition &c) {
        if (!eitherTicked(c, pair))
            return;
        const PairResult result = composePair(c, pair);
        c.add(result.text);
        c.cdfiWanted = true;
        c.cdfiStated = c.cdfiStated || result.ownCdfi;
    };
}

// Breast builders get no side word; the side is carried by the prefix placed in front of their
// text instead.
PairTexts breasts()
{
    const QString shape = QStringLiteral(
        "形态正常，结构层次清晰，Cooper氏韧带走行正常，腺体回声规整，乳头下导管不宽，未见明确囊、实性占位。");
    return {
        .right = RightBreast,
        .left = LeftBreast,
        .builder = describe::breast,
        .rightPrefix = QStringLiteral("右侧"),
        .leftPrefix = QStringLiteral("左侧"),
        .bothNormal = QStringLiteral("双乳") + shape,
        .rightNormalWithLeft = QStringLiteral("右侧乳房") + shape,
        .leftNormalWithRight = QStringLiteral("左侧乳房") + shape,
        .rightNormalAlone = QStringLiteral("右乳房") + shape,
        .leftNormalAlone = QStringLiteral("左乳房") + shape,
    };
}

// Names the side twice, once for the kidney and once for the ureter, so "双" covers both kidneys
// and both ureters.
QString normalKidney(const QString &side)
{
    return side + QStringLiteral("肾形态大小正常，轮廓光滑规整，皮质髓质结构清晰，实质回声分布均匀，肾窦未见分离。") + side
           + QStringLiteral("输尿管无扩张。");
}

// The alone and with-other normal texts are equal here, so the kidney wording does not depend on
// whether the other side is ticked.
PairTexts kidneys()
{
    return {
        .right = RightKidney,
        .left = LeftKidney,
        .builder = describe::kidney,
        .rightSideWord = QStringLiteral("右"),
        .leftSideWord = QStringLiteral("左"),
        .bothNormal = normalKidney(QStringLiteral("双")),
        .rightNormalWithLeft = normalKidney(QStringLiteral("右")),
        .leftNormalWithRight = normalKidney(QStringLiteral("左")),
        .rightNormalAlone = normalKidney(QStringLiteral("右")),
        .leftNormalAlone = normalKidney(QStringLiteral("左")),
    };
}

// The side is followed by "侧", so the both-sides text begins with "双侧".
QString normalTestis(const QString &side)
{
    return side
           + QStringLiteral(
               "侧睾丸大小形态正常，包膜完整，实质回声细密，分布均匀，内未见明显异常回声，附睾头大小形态正常，内未见明显占位性回声。");
}

PairTexts testes()
{
    return {
        .right = RightTestis,
        .left = LeftTestis,
        .builder = describe::testis,
        .rightSideWord = QStringLiteral("右"),
        .leftSideWord = QStringLiteral("左"),
        .bothNormal = normalTestis(QStringLiteral("双")),
        .rightNormalWithLeft = normalTestis(QStringLiteral("右")),
        .leftNormalWithRight = normalTestis(QStringLiteral("左")),
        .rightNormalAlone = normalTestis(QStringLiteral("右")),
        .leftNormalAlone = normalTestis(QStringLiteral("左")),
        .mergeEqualFindings = true,
    };
}

// Each leg text is two indented lines, arteries then veins, separated by CR LF; neither line
// depends on the report type.
QString normalLeg(const QString &side)
{
    return QStringLiteral("    ") + side
           + QStringLiteral(
               "股总、股深、股浅、腘、胫前、胫后、足背动脉走行正常，血管管壁不厚，管腔内径正常，内膜连续性完整光滑，血管腔内透声好，CDFI管腔内血流信号充盈完整，PW频谱形态、流速、阻力指数等在正常范围。")
           + QStringLiteral("\r\n") + QStringLiteral("    ") + side
           + QStringLiteral(
               "股总、股深、股浅、腘、胫前、胫后、大隐、小隐静脉走行正常，内膜显示清晰，深静脉瓣膜显示清晰，开启自然，血管腔内无异常回声，探头加压后管腔能被完全压瘪，血流信号充盈良好。CDFI示血流回流通畅，瓦氏试验、远端肢体挤压试验未见异常反流。");
}

// The legs come last and start on a line of their own; their Doppler sentences
// stand in both report types.
void composeLegs(Composition &c)
{
    // Static because none of its texts depend on the report type, unlike the eye texts, which
    // composeEyes rebuilds each call.
    static const PairTexts legs{
        .right = RightLeg,
        .left = LeftLeg,
        .builder = describe::legVessels,
        .rightSideWord = QStringLiteral("右"),
        .leftSideWord = QStringLiteral("左"),
        .between = QStringLiteral("\r\n"),
        .bothNormal = normalLeg(QStringLiteral("双侧")),
        .rightNormalWithLeft = normalLeg(QStringLiteral("右侧")),
        .leftNormalWithRight = normalLeg(QStringLiteral("左侧")),
        .rightNormalAlone = normalLeg(QStringLiteral("右侧")),
        .leftNormalAlone = normalLeg(QStringLiteral("左侧")),
    };
    if (!eitherTicked(c, legs))
        return;
    const QString text = composePair(c, legs).text;
    // The leading CR LF is added only after earlier organ text, so a legs-only report does not
    // start with a line break; the legs touch neither Doppler flag.
    c.add(c.organText.isEmpty() ? text : QStringLiteral("\r\n") + text);
}

QString normalAdnexa(const QString &side)
{
    return side + QStringLiteral("侧附件区未见明显异常回声。");
}

// Adnexa and ovulation monitoring; both are left out when the uterus finding says
// that uterus and adnexa could not be seen.
void composeAdnexa(Composition &c)
{
    // Finding w of the uterus entry; while the selection reports it, neither the adnexa nor
    // ovulation monitoring is written.
    const QChar uterusAndAdnexaUnclear = u'w';
    if (c.selection.hasFinding(Uterus, uterusAndAdnexaUnclear))
        return;

    const bool right = c.ticked(RightAdnexa);
    const bool left = c.ticked(LeftAdnexa);
    // A builder text with bothSides set stands alone in place of both sides' sentences; otherwise
    // each side is led by its side word. Example: right finding, left normal, right text not
    // bothSides gives "右" + right text + the left normal sentence.
    if (right || left) {
        // A finding such as polycystic ovaries describes both ovaries at once.
        auto build = [&](int organ) { return c.build(describe::adnexa, organ, QString()); };
        QString text;
        bool ownCdfi = false;
        const bool rightNormal = c.normal(RightAdnexa);
        const bool leftNormal = c.normal(LeftAdnexa);
        if (right && left) {
            if (rightNormal && leftNormal) {
                text = normalAdnexa(QStringLiteral("双"));
            } else if (leftNormal) {
                const DescriptionPhrase r = build(RightAdnexa);
                text = r.bothSides ? r.text : QStringLiteral("右") + r.text + normalAdnexa(QStringLiteral("左"));
                ownCdfi = r.ownCdfi;
            } else if (rightNormal) {
                const DescriptionPhrase l = build(LeftAdnexa);
                text = l.bothSides ? l.text : normalAdnexa(QStringLiteral("右")) + QStringLiteral("左") + l.text;
                ownCdfi = l.ownCdfi;
            } else {
                // Left is built first; when it describes both ovaries, the right side is never
                // built and its findings do not appear.
                const DescriptionPhrase l = build(LeftAdnexa);
                if (l.bothSides) {
                    text = l.text;
                    ownCdfi = l.ownCdfi;
                } else {
                    const DescriptionPhrase r = build(RightAdnexa);
                    text = QStringLiteral("右") + r.text + QStringLiteral("左") + l.text;
                    ownCdfi = r.ownCdfi || l.ownCdfi;
                }
            }
        } else {
            const int organ = right ? RightAdnexa : LeftAdnexa;
            const QString side = right ? QStringLiteral("右") : QStringLiteral("左");
            if (c.normal(organ)) {
                text = normalAdnexa(side);
            } else {
                const DescriptionPhrase phrase = build(organ);
                text = side + phrase.text;
                ownCdfi = phrase.ownCdfi;
            }
        }
        c.add(text);
        // Asked for whenever an adnexa side is written, normal or not.
        c.cdfiWanted = true;
        c.cdfiStated = c.cdfiStated || ownCdfi;
    }

    // Ovulation monitoring adds its fixed sentence but changes neither Doppler flag.
    if (c.ticked(Ovulation))
        c.add(QStringLiteral("双侧卵巢可见大小不等的卵泡回声，右侧卵巢最大卵泡mmXmm，左侧卵巢最大卵泡mmXmm。"));
}

void composeGeneralDoppler(Composition &c)
{
    // Written only for a colour report where some section wanted it and none stated Doppler
    // itself.
    if (c.cdfiWanted && !c.cdfiStated && c.colour)
        c.organText += QStringLiteral("CDFI：上述脏器未探及异常血流信号。");
}

// The organ sections in anatomical order. Everything after the general Doppler
// sentence keeps its own Doppler wording.
const std::vector<Section> &sections()
{
    // Built once, on first use. The order here is the order of the finished text, and
    // composeGeneralDoppler must stay after every section whose flags should count.
    static const std::vector<Section> order = {
        organ({.organ = Heart,
               .builder = describe::heart,
               .normal = QStringLiteral("心脏各房室不大，心室壁不厚，室间隔与左室后壁运动协调，各瓣膜形态运动未见明显异常，心包腔未见异常"),
               .normalTail = {u"，CDFI各瓣口未探及异常血流信号。", u"。"},
               .afterFindings = QStringLiteral("\r\n\r\n"),
               .normalStatesCdfi = true,
               .usesOwnCdfi = true}),
        organ({.organ = Carotid,
               .builder = describe::carotid,
               .normal = QStringLiteral(
                   "双侧颈总动脉、颈内动脉及颈外动脉和椎动脉走行正常，管腔内径测值正常，管壁光滑，内中膜不厚，管腔内未见明显异常回声"),
               .normalTail = {u"。CDFI双侧颈动脉、椎动脉彩色血流充盈良好，频谱形态正常，血流速度、阻力指数、搏动指数等在正常范围。\r\n",
                              u"。\r\n"},
               .normalStatesCdfi = true,
               .usesOwnCdfi = true}),
        composeEyes,
        organ(plainOrgan(
            Thyroid, describe::thyroid,
            QStringLiteral("甲状腺大小形态正常，右侧叶mmXmmXmm，甲状腺左侧叶mmXmmXmm，峡部mm，腺体组织回声均匀，未见占位性病变。"))),
        organPair(breasts()),
        organ(plainOrgan(
            Stomach, describe::stomach,
            QStringLiteral(
                "胃饮水600ml扫查，贲门形态规整，液体通过顺利，胃内未见潴留食物，胃壁层次均匀清晰连续，胃壁厚度正常，粘膜皱襞无明显增粗，未见明显肿块和溃疡灶，胃小弯高于脐，胃蠕动正常，幽门开放自然，十二指肠球形态大小及内部回声未见异常。"))),
        organ(plainOrgan(
            Liver, describe::liver,
            QStringLiteral(
                "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"))),
        organ(plainOrgan(Gallbladder, describe::gallbladder,
                         QStringLiteral("胆囊形态大小正常，壁薄光滑，胆汁透声性好，囊腔内未见异常回声。"))),
        [] {
            OrganSection s = plainOrgan(Pancreas, describe::pancreas,
                                        QStringLiteral("胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。"));
            // Must equal the pancreas builder's not-shown text exactly, since composeOrgan
            // compares whole strings; a wording change has to be made in both places.
            s.notShown = QStringLiteral("胰腺因胃肠气干扰未显示。");
            return organ(s);
        }(),
        organ(plainOrgan(Spleen, describe::spleen,
                         QStringLiteral("脾脏形态大小正常，厚径mm,长径mm，实质回声均匀，脾门处脾静脉内径未见增宽。"))),
        organPair(kidneys()),
        [] {
            OrganSection s = plainOrgan(Bladder, describe::bladder, QStringLiteral("膀胱充盈，壁光滑连续，腔内未见异常回声。"));
            // Compared as a whole string with the bladder builder's result in the same way.
            s.notShown = QStringLiteral("膀胱无尿未显示。");
            return organ(s);
        }(),
        organ(plainOrgan(Prostate, describe::prostate,
                         QStringLiteral("前列腺形态规则，大小mmXmmXmm，包膜连续，实质回声均匀，内外腺比例正常。"))),
        organ(plainOrgan(SeminalVesicles, describe::seminalVesicles,
                         QStringLiteral("精囊位于前列腺基底部后外侧膀胱后方，呈梭形低回声囊样结构，大小正常，囊壁光滑完整。"))),
        organPair(testes()),
        organ({.organ = Appendix,
               .builder = describe::appendix,
               .normal = QStringLiteral("右下腹扫查未见典型阑尾肿大声像，肠管未见扩张，肠蠕动可。"),
               .usesOwnCdfi = true}),
        organ(plainOrgan(Intestine, describe::intestine, QStringLiteral("肠区扫查未见明显异常声像。"))),
        organ(plainOrgan(Uterus, describe::uterus,
                         QStringLiteral("子宫前位，大小mmXmmXmm，轮廓规整，前后壁对称，子宫肌壁回声均匀，宫腔线居中，内膜厚mm。"))),
        organ(plainOrgan(EarlyEarlyPregnancy, describe::earlyEarlyPregnancy,
                         QStringLiteral("子宫增大，大小mmXmmXmm，宫内见一mmXmmXmm囊状暗区，囊壁厚呈高回声，其内未见胎芽及卵黄囊。"))),
        [] {
            OrganSection s = plainOrgan(
                EarlyPregnancy, describe::earlyPregnancy,
                QStringLiteral(
                    "子宫增大，大小mmXmmXmm，宫内见一孕囊，大小mmXmmXmm，孕囊内可见胚胎及卵黄囊，顶臀长mm（相当于孕周天），可见胎心搏动。"));
            // When the earlier pregnancy stage is ticked as well, this section writes nothing.
            s.skippedWhenTicked = EarlyEarlyPregnancy;
            return organ(s);
        }(),
        composeAdnexa,
        composeGeneralDoppler,
        organ({.organ = ChestEffusion,
               .normal = QStringLiteral("胸腔/肺底/肋膈角探及片状无回声区，范围mmXmmXmm，内部透声好。标记穿刺点进针深度不宜超过皮下mm。")}),
        organ({.organ = AbdominalEffusion,
               .normal = QStringLiteral(
                   "腹部探及片状无回声区，范围mmXmmXmm，内部透声好，可见肠管飘浮其间。标记穿刺点进针深度不宜超过皮下mm。")}),
        organ({.organ = SuperficialMass,
               .builder = describe::superficialMass,
               .normal = QStringLiteral("肿胀处扫查见皮下各层组织层次清晰规整，未探及明显囊、实性占位"),
               .normalTail = {u"，CDFI未见异常血流信号。", u"。"}}),
        composeLegs,
    };
    return order;
}

// The fetus of a mid or mid-late pregnancy is described apart from the mother;
// "" when neither stage is ticked. Its normal mid-late text states Doppler itself.
QString fetalText(Composition &c)
{
    // Early-mid takes precedence: with both stages ticked, only its text is produced.
    if (c.ticked(EarlyMidPregnancy)) {
        if (!c.normal(EarlyMidPregnancy))
            return c.build(describe::earlyMidPregnancy, EarlyMidPregnancy, QString()).text;
        return QStringLiteral(
            "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脊柱排列规整，顶臀长mm，股骨长mm，可见胎心博动及胎动，心率次/分，律齐，胎盘0级附着于壁，厚mm，羊水深径mm。");
    }
    if (c.ticked(MidLatePregnancy)) {
        if (!c.normal(MidLatePregnancy))
            return c.build(describe::midLatePregnancy, MidLatePregnancy, QString()).text;
        // Set before the sections run, so the normal mid-late text keeps the general Doppler
        // sentence out of the mother's part; in colour reports that text carries its own
        // umbilical-artery remark.
        c.cdfiStated = true;
        return QStringLiteral(
                   "宫内可见1个胎儿，胎方位位，颅骨光环完整，双顶径mm，头围mm，脑中线居中，侧脑室未见扩张，后颅窝池未见增宽，无脐带绕颈，脊柱连续整齐，股骨长mm，四腔心切面可见，心率次/分，律齐，双侧胎肺呈均匀中等回声，腹壁完整，肝脏、胃泡、肾、膀胱可见，腹围mm，胎盘位于子宫壁，厚mm，成熟度级，下缘距宫颈内口mm，羊水深径mm，羊水指数mm，脐带可见2根脐动脉及1根脐静脉")
               + Clause{u"，脐动脉血流S/D=。", u"。"}.pick(c.colour).toString()
               + QStringLiteral("受胎儿体位所限，部分颜面部、四肢及腹壁脐带入口处显示不清。");
    }
    return {};
}

} // namespace

QString composeDescription(const OrganSelection &selection, bool colourReport, const QString &currentText)
{
    Composition c{selection, colourReport};
    // Read from the selection rather than from the fetal text, so a ticked stage counts even when
    // its text came out empty.
    const bool hasFetal = selection.isTicked(EarlyMidPregnancy) || selection.isTicked(MidLatePregnancy);
    // Must run before the sections because it may set cdfiStated, which composeGeneralDoppler
    // reads.
    const QString fetal = fetalText(c);
    for (const Section &section : sections())
        section(c);

    // With both parts, the result is currentText, the fetus heading, the fetal text, a blank line,
    // the mother heading and the organ text; either part alone is appended without headings.
    if (hasFetal && c.hasOrgan)
        return currentText + QStringLiteral("胎儿：\r\n") + fetal + QStringLiteral("\r\n\r\n母体：\r\n") + c.organText;
    if (c.hasOrgan)
        return currentText + c.organText;
    if (hasFetal)
        return currentText + fetal;
    return currentText;
}
