#pragma once

#include "DescriptionPhrases.h"

#include <QStringList>

#include <vector>

// The machinery behind most description builders: a sentence is a row of named
// slots with starting texts, and a table of steps, run in order, rewrites slots
// when the organ has certain finding codes. The finished text joins the slots.
namespace phrases {

// A Doppler clause, written one way in colour reports and another in B-mode ones.
struct Clause
{
    QString colour{};
    QString plain{};

    bool present() const { return !colour.isEmpty() || !plain.isEmpty(); }
    QString pick(bool colourReport) const { return colourReport ? colour : plain; }
};

enum class Op { Set, Append, Prepend, SetIfEmpty };

// When the codes in `when` are all present and none of `unless` is, the slot gets
// text + clause + tail. A step that carries a clause is the organ's own Doppler
// statement.
struct Step
{
    QString when{};
    QString unless{};
    int slot = 0;
    Op op = Op::Set;
    QString text{};
    Clause clause{};
    QString tail{};
};

// A finding that replaces the whole sentence, e.g. "organ not shown".
struct Override
{
    QChar code;
    QString text;
};

// Stands for the side word ("右", "左", "双") inside slot texts.
inline const QString kSideWord = QStringLiteral("{W}");

struct Recipe
{
    QStringList start;               // the slots' starting texts, in the order they are joined
    std::vector<Step> steps{};
    std::vector<Override> overrides{}; // the first one present decides the text alone
    bool fullStop = true;            // finish with describe::applyFullStop
};

DescriptionPhrase build(const Recipe &recipe, const DescriptionInput &in);

// Whether every code of `codes` is in the entry.
bool hasAll(const DescriptionInput &in, const QString &codes);

} // namespace phrases
