/*
 * Implements the matching and joining that the builders share. A rule applies when its code is
 * present, every code in with is present and no code in unless is. PhraseJoin collects the
 * applying phrases in table order, with the separator placed between them. Presence is tested with
 * contains, so neither the tick order nor repeated codes in an entry change the outcome.
 */
#include "ConclusionJoin.h"

namespace conclude {

bool hasAny(const ConclusionInput &in, QStringView codes)
{
    for (QChar code : codes) {
        if (in.has(code))
            return true;
    }
    // An empty list yields false here and true in hasAll, so the default empty with and unless
    // never block a rule.
    return false;
}

bool hasAll(const ConclusionInput &in, QStringView codes)
{
    for (QChar code : codes) {
        if (!in.has(code))
            return false;
    }
    return true;
}

bool applies(const ConclusionInput &in, const PhraseRule &rule)
{
    return in.has(QChar(rule.code)) && hasAll(in, rule.with) && !hasAny(in, rule.unless);
}

QStringView firstApplying(const ConclusionInput &in, std::span<const PhraseRule> rules)
{
    for (const PhraseRule &rule : rules) {
        if (applies(in, rule))
            return rule.text;
    }
    // A null view when no rule applies; callers test it with isEmpty.
    return {};
}

void PhraseJoin::add(QStringView phrase)
{
    // Empty phrases are skipped, so no separator is ever doubled or left dangling.
    if (phrase.isEmpty())
        return;
    if (!m_text.isEmpty())
        m_text += m_separator;
    m_text += phrase;
}

void PhraseJoin::addApplying(const ConclusionInput &in, std::span<const PhraseRule> rules, QStringView prefix)
{
    for (const PhraseRule &rule : rules) {
        // The prefix goes in front of each phrase separately; side "右" with two leg findings gives
        // "右下肢…，右下肢…".
        if (applies(in, rule))
            add(prefix.toString().append(QStringView(rule.text)));
    }
}

void PhraseJoin::addSided(const ConclusionInput &in, std::span<const SidedRule> rows)
{
    // An unless of 0 means the side has no excluding code.
    auto counts = [&in](char16_t code, char16_t unless) { return in.has(QChar(code)) && !(unless && in.has(QChar(unless))); };
    for (const SidedRule &row : rows) {
        const bool right = counts(row.rightCode, row.rightUnless);
        const bool left = counts(row.leftCode, row.leftUnless);
        if (right && left)
            add(m_text.isEmpty() && row.bothTextFirst ? row.bothTextFirst : row.bothText);
        else if (right)
            add(row.rightText);
        else if (left)
            add(row.leftText);
    }
}

QString normalSideName(const ConclusionInput &in, QStringView rightCodes, QStringView leftCodes, QStringView rightName,
                       QStringView leftName)
{
    // The right side is tested first: when neither side has codes the right name is returned, and
    // "" comes back only when both sides have codes.
    if (!hasAny(in, rightCodes))
        return rightName.toString();
    if (!hasAny(in, leftCodes))
        return leftName.toString();
    return QString();
}

} // namespace conclude
