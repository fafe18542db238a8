#pragma once

#include "OrganTable.h"

#include <QChar>
#include <QString>

#include <array>

// What the doctor ticked: for each organ whether its box is ticked, and the
// organ selection table, one entry of finding codes per organ in the order the
// findings were ticked. The tick and the entry are separate facts: a ticked organ
// with an empty entry is described as normal.
class OrganSelection
{
public:
    // One entry past the organs exists but is never used.
    static constexpr int kEntryCount = organs::kCount + 1;

    bool isTicked(int organ) const;
    void setTicked(int organ, bool ticked);

    QString entry(int organ) const;
    void setEntry(int organ, const QString &codes);

    // Whether organ n has the finding with this code.
    bool hasFinding(int organ, QChar code) const { return entry(organ).contains(code); }

    // Every box unticked and every entry empty.
    void clear();

private:
    static bool validOrgan(int organ) { return organ >= 1 && organ <= organs::kCount; }
    static bool validEntry(int organ) { return organ >= 1 && organ <= kEntryCount; }

    std::array<bool, kEntryCount + 1> m_ticked{};
    std::array<QString, kEntryCount + 1> m_entries;
};
