// TEMPORARY: placeholders for the heart, vessel, small-part, gynaecology and
// obstetrics builders, which are written on another branch. They exist only so
// that the compose library links before that branch is merged; delete this file
// at the merge.
#include "DescriptionPhrases.h"

namespace describe {

DescriptionPhrase heart(const DescriptionInput &) { return {}; }
DescriptionPhrase carotid(const DescriptionInput &) { return {}; }
DescriptionPhrase legVessels(const DescriptionInput &) { return {}; }
DescriptionPhrase eye(const DescriptionInput &) { return {}; }
DescriptionPhrase thyroid(const DescriptionInput &) { return {}; }
DescriptionPhrase breast(const DescriptionInput &) { return {}; }
DescriptionPhrase superficialMass(const DescriptionInput &) { return {}; }
DescriptionPhrase uterus(const DescriptionInput &) { return {}; }
DescriptionPhrase earlyEarlyPregnancy(const DescriptionInput &) { return {}; }
DescriptionPhrase earlyPregnancy(const DescriptionInput &) { return {}; }
DescriptionPhrase adnexa(const DescriptionInput &) { return {}; }
DescriptionPhrase earlyMidPregnancy(const DescriptionInput &) { return {}; }
DescriptionPhrase midLatePregnancy(const DescriptionInput &) { return {}; }

} // namespace describe
