#pragma once

#include <QString>

// The phrase builders of the quick conclusion ("超声提示"). Each turns one organ's
// finding codes into a short diagnosis ending in "。". A builder is called only
// for a ticked organ with at least one finding.
struct ConclusionInput
{
    QString codes; // the organ's entry: finding codes in the order ticked
    QString side;  // side word "右", "左" or "双" for eyes, kidneys, testes and leg vessels; else ""

    bool has(QChar code) const { return codes.contains(code); }
};

struct ConclusionPhrase
{
    QString text;
    bool result = false;       // a diagnosis was produced (see each builder for its own meaning)
    QString normalSide;        // carotid, seminal vesicles: the side without findings, or ""
    bool ureterNormal = false; // kidney: the ureter of that side is not concerned
    bool pouch = false;        // uterus, early pregnancies: fluid in the rectouterine pouch
    bool bothSides = false;    // adnexa: a finding that concerns both ovaries
};

// Builders by organ group; each group lives in its own file of phrase tables.
namespace conclude {

// Digestive organs.
ConclusionPhrase liver(const ConclusionInput &in);       // 1
ConclusionPhrase gallbladder(const ConclusionInput &in); // 2
ConclusionPhrase pancreas(const ConclusionInput &in);    // 3
ConclusionPhrase spleen(const ConclusionInput &in);      // 4
ConclusionPhrase stomach(const ConclusionInput &in);     // 7
ConclusionPhrase appendix(const ConclusionInput &in);    // 8
ConclusionPhrase intestine(const ConclusionInput &in);   // 23

// Urinary and male genital organs.
ConclusionPhrase kidney(const ConclusionInput &in);          // 5, 6
ConclusionPhrase bladder(const ConclusionInput &in);         // 9
ConclusionPhrase prostate(const ConclusionInput &in);        // 10
ConclusionPhrase seminalVesicles(const ConclusionInput &in); // 24
ConclusionPhrase testis(const ConclusionInput &in);          // 25, 26

// Heart and vessels.
ConclusionPhrase heart(const ConclusionInput &in);      // 12
ConclusionPhrase carotid(const ConclusionInput &in);    // 29
ConclusionPhrase legVessels(const ConclusionInput &in); // 30, 31

// Small parts.
ConclusionPhrase eye(const ConclusionInput &in);             // 27, 28
ConclusionPhrase thyroid(const ConclusionInput &in);         // 11
ConclusionPhrase breast(const ConclusionInput &in);          // 17, 18
ConclusionPhrase superficialMass(const ConclusionInput &in); // 32

// Gynaecology and obstetrics.
ConclusionPhrase uterus(const ConclusionInput &in);              // 13
ConclusionPhrase adnexa(const ConclusionInput &in);              // 14, 15
ConclusionPhrase earlyEarlyPregnancy(const ConclusionInput &in); // 19
ConclusionPhrase earlyPregnancy(const ConclusionInput &in);      // 20
ConclusionPhrase earlyMidPregnancy(const ConclusionInput &in);   // 21
ConclusionPhrase midLatePregnancy(const ConclusionInput &in);    // 22

} // namespace conclude
