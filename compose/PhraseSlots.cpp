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
    case Op::Set:
    case Op::SetIfEmpty: slot = piece; break;
    case Op::Append: slot += piece; break;
    case Op::Prepend: slot.prepend(piece); break;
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

    // The organ states Doppler itself only while a sentence with a clause is still
    // in the text: a later step may have replaced it.
    QStringList texts = recipe.start;
    std::vector<bool> withClause(size_t(texts.size()), false);
    for (const Step &step : recipe.steps) {
        if (!hasAll(in, step.when) || !hasNone(in, step.unless))
            continue;
        QString &text = texts[step.slot];
        if (step.op == Op::SetIfEmpty && !text.isEmpty())
            continue;
        apply(text, step.op, step.text + step.clause.pick(in.colour) + step.tail);
        const bool replaces = step.op == Op::Set || step.op == Op::SetIfEmpty;
        withClause[size_t(step.slot)] = step.clause.present() || (!replaces && withClause[size_t(step.slot)]);
    }

    DescriptionPhrase phrase;
    phrase.text = texts.join(QString()).replace(kSideWord, in.side);
    if (recipe.fullStop)
        phrase.text = describe::applyFullStop(phrase.text);
    phrase.ownCdfi = std::find(withClause.begin(), withClause.end(), true) != withClause.end();
    return phrase;
}

} // namespace phrases
