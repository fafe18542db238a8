#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// The 34 organ check boxes of the organ tab: number (the organ's key everywhere),
// control name, caption, tab page (1 or 2) and place within that page.
struct OrganBox
{
    int number = 0;
    QString objectName;
    QString caption;
    int page = 1;
    QRect place;
};

// clang-format off
namespace organs {

inline constexpr int kCount = 34;

// The organs by number, as the boxes, the selection and the composers know them.
enum Organ {
    Liver = 1, Gallbladder, Pancreas, Spleen, RightKidney, LeftKidney, Stomach, Appendix, Bladder,
    Prostate, Thyroid, Heart, Uterus, RightAdnexa, LeftAdnexa, Ovulation, RightBreast, LeftBreast,
    EarlyEarlyPregnancy, EarlyPregnancy, EarlyMidPregnancy, MidLatePregnancy, Intestine,
    SeminalVesicles, RightTestis, LeftTestis, RightEye, LeftEye, Carotid, RightLeg, LeftLeg,
    SuperficialMass, ChestEffusion, AbdominalEffusion,
};
static_assert(AbdominalEffusion == kCount);

// Organ n's box, n from 1 to kCount. Outside that range: an empty OrganBox.
const OrganBox &box(int number);

// Organs whose tick alone is the finding: they have no checklist.
bool hasChecklist(int number);

// The findings of organ n's checklist in checklist order; the i-th carries the
// i-th finding code. Empty for organs without a checklist.
const QStringList &checklist(int number);

} // namespace organs
// clang-format on
