#pragma once

#include <QString>

#include <functional>

class ConclusionDraft;
class OrganSelection;

// Paired organs in the quick conclusion: one organ per side, whose findings and
// normal names are combined into one line and one normal name.
namespace conclusionpairs {

enum class OrganState { NotTicked, Normal, WithFindings };
OrganState stateOf(const OrganSelection &selection, int organ);

// The side word the builders and the composer write: "右", "左" or "双".
enum class Side { Right, Left, Both };
QString sideWord(Side side);

// The names a pair adds to the normal organs.
struct NormalNames
{
    const char16_t *bothSides;       // both ticked without findings
    const char16_t *leftBesideRight; // left without findings, right with findings
    const char16_t *rightBesideLeft; // right without findings, left with findings
    const char16_t *rightOnly;       // right without findings, left not ticked
    const char16_t *leftOnly;        // left without findings, right not ticked
};

struct PairedOrgan
{
    int right;
    int left;
    NormalNames names;
    // Both sides with the same findings make one text for both ("双").
    bool mergeEqualFindings;
};

// One side's diagnosis from its organ's codes.
using SideText = std::function<QString(const QString &codes, Side side)>;

// Adds the pair's diagnosis line and its normal name to the draft.
void addPair(ConclusionDraft &draft, const OrganSelection &selection, const PairedOrgan &pair, const SideText &sideText);

// The adnexa, where a finding of both ovaries turns the side into "双附件".
void addAdnexa(ConclusionDraft &draft, const OrganSelection &selection);

} // namespace conclusionpairs
