#pragma once

#include <QString>

// The phrase builders of the quick description. Each turns one organ's finding
// codes into that organ's findings sentence. A builder is called only for a ticked
// organ with at least one finding.
struct DescriptionInput
{
    QString codes;      // the organ's entry: finding codes in the order ticked
    QString side;       // side word for paired organs ("右", "左", for testes also "双"); else ""
    bool colour = true; // true for "彩超报告", false for "B超报告"

    bool has(QChar code) const { return codes.contains(code); }
};

// clang-format off
struct DescriptionPhrase
{
    QString text;
    bool ownCdfi = false;   // the text carries its own Doppler statement
    bool bothSides = false; // adnexa only: a finding describes both ovaries at once
};

// Builders by organ group; each group lives in its own file of phrase tables.
namespace describe {

// Digestive organs.
DescriptionPhrase liver(const DescriptionInput &in);           // 1
DescriptionPhrase gallbladder(const DescriptionInput &in);     // 2
DescriptionPhrase pancreas(const DescriptionInput &in);        // 3
DescriptionPhrase spleen(const DescriptionInput &in);          // 4
DescriptionPhrase stomach(const DescriptionInput &in);         // 7
DescriptionPhrase appendix(const DescriptionInput &in);        // 8
DescriptionPhrase intestine(const DescriptionInput &in);       // 23

// Urinary and male genital organs.
DescriptionPhrase kidney(const DescriptionInput &in);          // 5, 6
DescriptionPhrase bladder(const DescriptionInput &in);         // 9
DescriptionPhrase prostate(const DescriptionInput &in);        // 10
DescriptionPhrase seminalVesicles(const DescriptionInput &in); // 24
DescriptionPhrase testis(const DescriptionInput &in);          // 25, 26

// Heart, vessels and small parts.
DescriptionPhrase heart(const DescriptionInput &in);           // 12
DescriptionPhrase carotid(const DescriptionInput &in);         // 29
DescriptionPhrase legVessels(const DescriptionInput &in);      // 30, 31
DescriptionPhrase eye(const DescriptionInput &in);             // 27, 28
DescriptionPhrase thyroid(const DescriptionInput &in);         // 11
DescriptionPhrase breast(const DescriptionInput &in);          // 17, 18
DescriptionPhrase superficialMass(const DescriptionInput &in); // 32

// Gynaecology and obstetrics.
DescriptionPhrase uterus(const DescriptionInput &in);          // 13
DescriptionPhrase earlyEarlyPregnancy(const DescriptionInput &in); // 19
DescriptionPhrase earlyPregnancy(const DescriptionInput &in);  // 20
DescriptionPhrase adnexa(const DescriptionInput &in);          // 14, 15
DescriptionPhrase earlyMidPregnancy(const DescriptionInput &in);   // 21
DescriptionPhrase midLatePregnancy(const DescriptionInput &in);    // 22

// Shared finishing step of most builders: every "。" becomes "，" and the text
// then ends in "。".
QString applyFullStop(const QString &text);

} // namespace describe
// clang-format on
