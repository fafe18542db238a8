#include "PhraseSlots.h"

#include <algorithm>

namespace phrases {

bool hasAll(const DescriptionInput &in, const QString &codes)
{
    return std::all_of(codes.begin(), codes.end(), [&](QChar c) { return in.has(c); });
}

namespace {

bool hasNone(const DescriptionInput &in, const QString &codes)
{
    return std::none_of(codes.begin(), codes.end(), [&](QChar c) { return in.has(c); });
}

void apply(QString &slot, Op op, const QString &piece)
{
    switch (op) {
    case Op::Set: slot = piece; break;
    case Op::Append: slot += piece; break;
    case Op::Prepend: slot.prepend(piece); break;
    case Op::SetIfEmpty:
        if (slot.isEmpty())
            slot = piece;
        break;
    }
}

} // namespace

DescriptionPhrase build(const Recipe &recipe, const DescriptionInput &in)
{
    // A finding that says the organ was not seen leaves no other sentence, and so
    // no Doppler statement of its own either.
    for (const Override &override : recipe.overrides)
        if (in.has(override.code))
            return {QString(override.text).replace(kSideWord, in.side)};

    DescriptionPhrase phrase;
    QStringList texts = recipe.start;
    for (const Step &step : recipe.steps) {
        if (!hasAll(in, step.when) || !hasNone(in, step.unless))
            continue;
        apply(texts[step.slot], step.op, step.text + step.clause.pick(in.colour) + step.tail);
        if (step.clause.present())
            phrase.ownCdfi = true;
    }
    phrase.text = texts.join(QString()).replace(kSideWord, in.side);
    if (recipe.fullStop)
        phrase.text = describe::applyFullStop(phrase.text);
    return phrase;
}

} // namespace phrases
