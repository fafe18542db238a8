/*
 * Keeps the organ selection and the chooser state in step with the doctor's clicks. The chooser is
 * open on one organ at a time, its finding ticks edit that organ's entry string of finding codes,
 * and confirmChooser turns a non-empty entry into a tick. Box clicks tick or untick the organ and,
 * through the exclusive group table, untick and empty conflicting organs, closing the chooser if
 * it showed one of them. The two effusion organs skip all entry handling and count only by their
 * tick.
 */
#include "SelectionModel.h"

#include "FindingCodes.h"
#include "OrganTable.h"

#include <QPoint>

#include <vector>

namespace {

using enum organs::Organ;

// Organs that cannot be ticked together. Ticking the first by a click unticks the
// others; confirming findings of the first in the chooser does so only for the
// uterus and the pregnancy stages.
struct ExclusiveGroup
{
    int organ;
    std::vector<int> excluded;
    bool alsoOnConfirm;
};

// exclusiveGroupOf scans this list in order, and an organ with no row excludes nothing. Each
// pregnancy row lists the uterus and the other three stages, so ticking any one of them leaves
// only that one ticked.
const std::vector<ExclusiveGroup> &exclusiveGroups()
{
    static const std::vector<ExclusiveGroup> groups = {
        {Uterus, {EarlyEarlyPregnancy, EarlyPregnancy, EarlyMidPregnancy, MidLatePregnancy}, true},
        {EarlyEarlyPregnancy, {Uterus, EarlyPregnancy, EarlyMidPregnancy, MidLatePregnancy}, true},
        {EarlyPregnancy, {Uterus, EarlyEarlyPregnancy, EarlyMidPregnancy, MidLatePregnancy}, true},
        {EarlyMidPregnancy, {Uterus, EarlyEarlyPregnancy, EarlyPregnancy, MidLatePregnancy}, true},
        {MidLatePregnancy, {Uterus, EarlyEarlyPregnancy, EarlyPregnancy, EarlyMidPregnancy}, true},
        {RightAdnexa, {Ovulation}, false},
        {LeftAdnexa, {Ovulation}, false},
        {Ovulation, {RightAdnexa, LeftAdnexa}, false},
    };
    return groups;
}

const ExclusiveGroup *exclusiveGroupOf(int organ)
{
    for (const ExclusiveGroup &group : exclusiveGroups())
        if (group.organ == organ)
            return &group;
    return nullptr;
}

bool isEffusion(int organ)
{
    return organ == ChestEffusion || organ == AbdominalEffusion;
}

} // namespace

bool SelectionModel::openChooser(int organ)
{
    if (m_chooserVisible || !organs::hasChecklist(organ))
        return false;
    m_chooserOrgan = organ;
    m_chooserVisible = true;
    return true;
}

void SelectionModel::setFindingChecked(int index, bool checked)
{
    // The index must lie in 1..size of the chooser organ's checklist. Finding i maps to
    // findingcodes::code(i), and adding a code that is already present is ignored, so the entry
    // never holds a repeat.
    if (!m_chooserVisible || index < 1 || index > organs::checklist(m_chooserOrgan).size())
        return;
    const QChar code = findingcodes::code(index);
    QString entry = m_selection.entry(m_chooserOrgan);
    if (checked && !entry.contains(code))
        entry.append(code);
    else if (!checked)
        entry.remove(code);
    m_selection.setEntry(m_chooserOrgan, entry);
}

bool SelectionModel::isFindingChecked(int index) const
{
    return m_selection.hasFinding(m_chooserOrgan, findingcodes::code(index));
}

void SelectionModel::clearChooserFindings()
{
    if (m_chooserVisible)
        m_selection.setEntry(m_chooserOrgan, QString());
}

void SelectionModel::confirmChooser()
{
    if (!m_chooserVisible)
        return;
    const int organ = m_chooserOrgan;
    // An empty entry closes the chooser without ticking, and any tick the organ already had stays
    // as it was.
    if (!m_selection.entry(organ).isEmpty()) {
        m_selection.setTicked(organ, true);
        if (const ExclusiveGroup *group = exclusiveGroupOf(organ); group && group->alsoOnConfirm)
            for (int other : group->excluded)
                untickAndEmpty(other);
    }
    m_chooserVisible = false;
}

void SelectionModel::boxClicked(int organ, bool ticked)
{
    if (organ < 1 || organ > organs::kCount)
        return;
    m_selection.setTicked(organ, ticked);
    // Effusions have no checklist, so their entry is left alone and they exclude no other organ.
    if (isEffusion(organ))
        return;
    if (!ticked) {
        // The chooser may stay open on this organ; its list then shows no finding.
        m_selection.setEntry(organ, QString());
        return;
    }
    if (const ExclusiveGroup *group = exclusiveGroupOf(organ)) {
        for (int other : group->excluded) {
            untickAndEmpty(other);
            if (m_chooserVisible && m_chooserOrgan == other)
                m_chooserVisible = false;
        }
    }
}

void SelectionModel::clear()
{
    m_selection.clear();
    m_chooserVisible = false;
}

bool SelectionModel::captionIsBlue(int organ) const
{
    if (isEffusion(organ))
        return m_selection.isTicked(organ);
    return !m_selection.entry(organ).isEmpty();
}

// Example: a group box at (10,20), a tab at (4,30) and a box at (50,100) give (10+4+50-10,
// 20+100-240+5) = (54,-115).
QPoint SelectionModel::chooserPlace(QPoint groupBoxPlace, QPoint tabPlace, QPoint boxPlace)
{
    // The chooser's lower edge lands just above the box: the tab's own top and the
    // 5 pixels of overlap cancel out.
    return {groupBoxPlace.x() + tabPlace.x() + boxPlace.x() - 10, groupBoxPlace.y() + boxPlace.y() - kChooserHeight + 5};
}

void SelectionModel::untickAndEmpty(int organ)
{
    m_selection.setTicked(organ, false);
    m_selection.setEntry(organ, QString());
}
