#pragma once

#include "DescriptionPhrases.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <span>

// The pieces the phrase builders are made of: Doppler clause pairs, named slots of a
// sentence changed by conditional steps, and tables of one sentence per finding.
namespace describe {

// A Doppler clause as the colour report writes it, and what the B-mode report writes
// in its place.
struct Clause
{
    QStringView colour;
    QStringView bmode;

    QStringView pick(bool colourReport) const { return colourReport ? colour : bmode; }
};

enum class SlotOp {
    Set, // replace the slot's text
    Append,
    Prepend,
    SetIfEmpty, // a default for a slot no finding has written
};

enum StepFlag {
    NoFlag = 0,
    OwnCdfi = 1,    // the step writes a finding's own Doppler clause
    ColourOnly = 2, // B-mode reports skip the step
};

// Marks a step that runs whatever the findings are.
inline constexpr QChar kEveryTime{};

// One step of a builder: when its finding is present and none of the findings in
// `unless` is, the slot receives text + clause + tail. Steps run in table order, so a
// later step overrides an earlier one on the same slot.
struct SlotStep
{
    QChar code;
    int slot;
    SlotOp op;
    QStringView text;
    Clause clause = {};
    int flags = NoFlag;
    QStringView tail = {};
    QStringView unless = {};
};

// The named slots of one builder's sentence, and whether any step that ran wrote a
// finding's own Doppler clause. That mark stays when a later step replaces the
// slot's text: a builder that must forget it says so itself.
class SentenceSlots
{
public:
    explicit SentenceSlots(int count);

    void run(std::span<const SlotStep> steps, const DescriptionInput &in);
    void set(int slot, const QString &text);

    const QString &operator[](int slot) const { return m_slots.at(slot); }
    bool isEmpty(int slot) const { return m_slots.at(slot).isEmpty(); }
    bool ownCdfi() const { return m_ownCdfi; }

private:
    QList<QString> m_slots;
    bool m_ownCdfi = false;
};

// A finding written as one sentence followed by its colour Doppler clause; B-mode
// reports close the sentence with "。" instead. A finding without a clause keeps its
// sentence as it is in both report types.
struct FindingSentence
{
    QChar code;
    QStringView sentence;
    QStringView colourClause;
    bool bothSides = false; // the sentence describes both ovaries at once
};

// The sentence and clause of every finding present, in checklist order (the table's
// order), whatever order they were ticked in.
DescriptionPhrase concatenateFindings(std::span<const FindingSentence> table, const DescriptionInput &in);

// The pieces joined into one text.
QString concat(std::initializer_list<QStringView> pieces);

// The phrase with the side word ("右", "左", "双") put where it holds "{W}".
QString withSide(QStringView text, const QString &side);

// The closing "。" where B-mode reports replace a colour clause.
inline constexpr QStringView kBModeFullStop = u"。";

} // namespace describe
