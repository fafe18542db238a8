/*
 * Merges the right and left organ of a pair into the draft. Each side is classed as not ticked,
 * normal or with findings, and the pair adds at most one numbered line and at most one normal
 * name. addPair gets each side's text from the caller's callback. addAdnexa calls the adnexa
 * builder itself and reads its both-ovary flag.
 */
#include "ConclusionPairs.h"

#include "ConclusionDraft.h"
#include "ConclusionPhrases.h"
#include "OrganSelection.h"
#include "OrganTable.h"

namespace conclusionpairs {

OrganState stateOf(const OrganSelection &selection, int organ)
{
    if (!selection.isTicked(organ))
        return OrganState::NotTicked;
    // A ticked organ with an empty entry counts as normal.
    return selection.entry(organ).isEmpty() ? OrganState::Normal : OrganState::WithFindings;
}

QString sideWord(Side side)
{
    switch (side) {
    case Side::Right: return QStringLiteral("右");
    case Side::Left: return QStringLiteral("左");
    case Side::Both: break;
    }
    // Both breaks out of the switch to reach this return, so every Side value gets a word.
    return QStringLiteral("双");
}

void addPair(ConclusionDraft &draft, const OrganSelection &selection, const PairedOrgan &pair, const SideText &sideText)
{
    using enum OrganState;
    const OrganState right = stateOf(selection, pair.right);
    const OrganState left = stateOf(selection, pair.left);
    const QString rightCodes = selection.entry(pair.right);
    const QString leftCodes = selection.entry(pair.left);

    if (right == WithFindings && left == WithFindings) {
        // Equal codes such as "ab" on both sides give one text for Side::Both. Different codes
        // join the right and left texts on the same line, with the right text first.
        if (pair.mergeEqualFindings && rightCodes == leftCodes)
            draft.addItem(sideText(rightCodes, Side::Both));
        else
            draft.addItem(sideText(rightCodes, Side::Right) + sideText(leftCodes, Side::Left));
        return;
    }
    // With only one side having findings, only that side gets a line; the other side may still
    // supply a normal name below.
    if (right == WithFindings)
        draft.addItem(sideText(rightCodes, Side::Right));
    if (left == WithFindings)
        draft.addItem(sideText(leftCodes, Side::Left));

    // The name depends on the other side's state. Left normal beside right findings gives
    // leftBesideRight, and left normal with right not ticked gives leftOnly.
    if (right == Normal && left == Normal)
        draft.addNormal(pair.names.bothSides);
    else if (left == Normal)
        draft.addNormal(right == WithFindings ? pair.names.leftBesideRight : pair.names.leftOnly);
    else if (right == Normal)
        draft.addNormal(left == WithFindings ? pair.names.rightBesideLeft : pair.names.rightOnly);
}

void addAdnexa(ConclusionDraft &draft, const OrganSelection &selection)
{
    using enum OrganState;
    const OrganState right = stateOf(selection, organs::RightAdnexa);
    const OrganState left = stateOf(selection, organs::LeftAdnexa);
    const QString rightCodes = selection.entry(organs::RightAdnexa);
    const QString leftCodes = selection.entry(organs::LeftAdnexa);
    // The side is left empty because the adnexa builder does not read it.
    const ConclusionPhrase rightPhrase = conclude::adnexa({rightCodes, QString()});
    const ConclusionPhrase leftPhrase = conclude::adnexa({leftCodes, QString()});
    const QString both = QStringLiteral("双附件");
    const QString rightName = QStringLiteral("右附件");
    const QString leftName = QStringLiteral("左附件");

    if (right == WithFindings && left == WithFindings) {
        // Identical codes are written once under "双附件" with the right side's text.
        if (rightCodes == leftCodes)
            draft.addItem(both + rightPhrase.text);
        // The left side's both-ovary finding speaks for both sides, as the
        // description then describes both ovaries in the left side's words.
        else if (leftPhrase.bothSides)
            draft.addItem(both + leftPhrase.text);
        else
            draft.addItem(rightName + rightPhrase.text + leftName + leftPhrase.text);
        return;
    }
    if (right == WithFindings) {
        // A both-ovary finding names both adnexa. The other side, even if normal, is then not
        // added to the normal organs, since the line already covers it.
        draft.addItem((rightPhrase.bothSides ? both : rightName) + rightPhrase.text);
        if (left == Normal && !rightPhrase.bothSides)
            draft.addNormal(leftName);
        return;
    }
    if (left == WithFindings) {
        draft.addItem((leftPhrase.bothSides ? both : leftName) + leftPhrase.text);
        if (right == Normal && !leftPhrase.bothSides)
            draft.addNormal(rightName);
        return;
    }
    // Reached only when neither side has findings; two normal sides use "双侧附件".
    if (right == Normal && left == Normal)
        draft.addNormal(u"双侧附件");
    else if (right == Normal)
        draft.addNormal(rightName);
    else if (left == Normal)
        draft.addNormal(leftName);
}

} // namespace conclusionpairs
