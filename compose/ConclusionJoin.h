#pragma once

#include "ConclusionPhrases.h"

#include <QStringView>

#include <span>

// The small machinery the conclusion builders share: phrase tables keyed by
// finding code and the joining of the phrases that apply.
namespace conclude {

// A builder's text and whether it is a diagnosis; the extra outputs stay unset.
inline ConclusionPhrase diagnosis(const QString &text, bool result)
{
    ConclusionPhrase phrase;
    phrase.text = text;
    phrase.result = result;
    return phrase;
}

// One row of a phrase table: the phrase is due when its finding is present, every
// finding in `with` is present too and none in `unless` is.
struct PhraseRule
{
    char16_t code;
    const char16_t *text;
    const char16_t *unless = u"";
    const char16_t *with = u"";
};

bool hasAny(const ConclusionInput &in, QStringView codes);
bool hasAll(const ConclusionInput &in, QStringView codes);
bool applies(const ConclusionInput &in, const PhraseRule &rule);

// Text of the first rule that applies, or an empty view.
QStringView firstApplying(const ConclusionInput &in, std::span<const PhraseRule> rules);

// A finding found on the right, the left or both sides of one checklist that covers
// both (carotid arteries, seminal vesicles, fetal renal pelvis). A side's code
// counts only while that side's `unless` finding is absent.
struct SidedRule
{
    char16_t rightCode;
    char16_t leftCode;
    const char16_t *bothText;
    const char16_t *rightText;
    const char16_t *leftText;
    const char16_t *bothTextFirst = nullptr; // wording when it opens the text, if different
    char16_t rightUnless = 0;
    char16_t leftUnless = 0;
};

// Builds a text phrase by phrase: the first phrase stands alone, every later one
// follows the separator.
class PhraseJoin
{
public:
    explicit PhraseJoin(QStringView separator)
        : m_separator(separator.toString())
    {}

    void add(QStringView phrase);
    // Every rule that applies, in table order, each phrase after `prefix` (the side
    // word of builders whose phrases name their side).
    void addApplying(const ConclusionInput &in, std::span<const PhraseRule> rules, QStringView prefix = {});
    // For each row in order the both, right or left text, as the codes present say.
    void addSided(const ConclusionInput &in, std::span<const SidedRule> rows);
    // The text becomes this phrase; what was gathered before is dropped.
    void replace(QStringView phrase) { m_text = phrase.toString(); }

    bool isEmpty() const { return m_text.isEmpty(); }
    const QString &text() const { return m_text; }
    // The text with its closing "。".
    QString closed() const { return m_text + u'。'; }
    // The closed text, a diagnosis when any phrase was taken.
    ConclusionPhrase phrase() const { return diagnosis(closed(), !isEmpty()); }

private:
    QString m_separator;
    QString m_text;
};

// The name of the side that has none of its codes: `rightName` when no right code
// is present, else `leftName` when no left code is, else "".
QString normalSideName(const ConclusionInput &in, QStringView rightCodes, QStringView leftCodes, QStringView rightName,
                       QStringView leftName);

} // namespace conclude
