/*
 * Turns finding codes into description text. SentenceSlots runs SlotSteps in table order over its
 * slot strings, letting applies() gate each step by its code, its unless codes and the report
 * type, and marks ownCdfi when an applied step has OwnCdfi; concatenateFindings instead appends
 * each present FindingSentence in table order.
 */
#include "PhraseSteps.h"

#include <algorithm>

namespace describe {

namespace {

// A null code (kEveryTime) passes the first test, so such a step depends only on its unless codes
// and the colour flag; for example, a ColourOnly step is skipped whenever in.colour is false.
bool applies(const SlotStep &step, const DescriptionInput &in)
{
    if (!step.code.isNull() && !in.has(step.code))
        return false;
    if (std::any_of(step.unless.begin(), step.unless.end(), [&](QChar c) { return in.has(c); }))
        return false;
    return in.colour || !(step.flags & ColourOnly);
}

} // namespace

SentenceSlots::SentenceSlots(int count)
    : m_slots(count)
{}

void SentenceSlots::run(std::span<const SlotStep> steps, const DescriptionInput &in)
{
    for (const SlotStep &step : steps) {
        if (!applies(step, in))
            continue;
        QString piece = step.text.toString();
        piece += step.clause.pick(in.colour);
        piece += step.tail;
        QString &slot = m_slots[step.slot];
        switch (step.op) {
        case SlotOp::Set: slot = piece; break;
        case SlotOp::SetIfEmpty:
            // A slot already written keeps its text, and the continue also skips the OwnCdfi mark
            // below, so an unused default never counts as the organ's own Doppler statement.
            if (!slot.isEmpty())
                continue;
            slot = piece;
            break;
        case SlotOp::Append: slot += piece; break;
        case SlotOp::Prepend: slot.prepend(piece); break;
        }
        if (step.flags & OwnCdfi)
            m_ownCdfi = true;
    }
}

void SentenceSlots::set(int slot, const QString &text)
{
    m_slots[slot] = text;
}

QString concat(std::initializer_list<QStringView> pieces)
{
    QString text;
    for (QStringView piece : pieces)
        text += piece;
    return text;
}

QString withSide(QStringView text, const QString &side)
{
    return text.toString().replace(QLatin1String("{W}"), side);
}

DescriptionPhrase concatenateFindings(std::span<const FindingSentence> table, const DescriptionInput &in)
{
    DescriptionPhrase phrase;
    for (const FindingSentence &finding : table) {
        if (!in.has(finding.code))
            continue;
        phrase.text += finding.sentence;
        if (!finding.colourClause.isEmpty()) {
            phrase.text += in.colour ? finding.colourClause : kBModeFullStop;
            phrase.ownCdfi = true;
        }
        phrase.bothSides = phrase.bothSides || finding.bothSides;
    }
    return phrase;
}

} // namespace describe
