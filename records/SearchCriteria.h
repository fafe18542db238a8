#pragma once

#include "RecordStore.h"

#include <QString>

// What the search group box asks for, and how a record is tested against it.
namespace search {

// The fields the keyword and the excluded word are matched against; the caption
// of `关键字标签` names it.
enum class Scope {
    All,        // "关键字": the fourteen fields from the caption to the date, as text
    Impression, // "诊断"
    Findings,   // "描述"
};

QString captionOf(Scope scope);
// The scope the spinner's up (or down) arrow turns to.
Scope nextScope(Scope scope, bool up);

struct Criteria
{
    QString name;            // patient's name, case counts
    QString referringDoctor; // case counts
    QString examiningDoctor; // case counts
    QString keyword;         // Latin letters in any case
    QString excluded;        // Latin letters in any case
    Scope scope = Scope::All;

    // The same criteria with every space removed, as the boxes are read.
    Criteria withoutSpaces() const;
};

enum class Verdict {
    Ready,
    Empty,   // nothing to search for
    Overlap, // the excluded word lies inside what is searched for
};
// Of criteria without spaces.
Verdict check(const Criteria &criteria);

inline const QString kEmptyMessage = QStringLiteral("您还没有输入要搜索的内容呢~");
inline const QString kOverlapMessage = QStringLiteral("排除字与搜索内容有重叠！");
inline const QString kOverlapTitle = QStringLiteral("错误");

// The condition a record must meet, in SQL over the record store with every
// text bound; the doctor and name criteria are included.
RecordCondition conditionFor(const Criteria &criteria);

// How the date of an examination reads when the keyword is matched against it.
inline const QString kDateTextFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace search
