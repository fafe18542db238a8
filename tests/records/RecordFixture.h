#pragma once

#include "RecordFields.h"
#include "RecordStore.h"

#include <QStringList>

// Builds small record tables from an outline: one line per node, indented two
// spaces per level (year, month, examination). Examination lines may start with
// "m:" for a male patient.
namespace fixture {

inline bool build(RecordStore &store, const QStringList &outline)
{
    QList<int> lastAtDepth;
    for (const QString &line : outline) {
        const int depth = int(line.size() - line.trimmed().size()) / 2;
        QString caption = line.trimmed();
        int icon = depth < 2 ? treeicons::kClosedFolder : treeicons::kOther;
        if (caption.startsWith(QStringLiteral("m:"))) {
            caption = caption.mid(2);
            icon = treeicons::kMale;
        }
        const int parent = depth == 0 ? -1 : lastAtDepth.at(depth - 1);
        const int position = store.appendRecord(
            parent, {{field::serial, store.nextSerial()}, {field::caption, caption}, {field::icon, icon}, {field::selectedIcon, icon + 1}});
        if (position < 0)
            return false;
        lastAtDepth = lastAtDepth.mid(0, depth);
        lastAtDepth.append(position);
    }
    return true;
}

// "caption@parent" for every record in order, joined by "|".
inline QString describe(const RecordStore &store)
{
    QStringList out;
    for (int i = 0; i < store.recordCount(); ++i)
        out << store.look(i).caption + u'@' + QString::number(store.parentOf(i));
    return out.join(u'|');
}

inline const QStringList twoYears{
    QStringLiteral("2023年"), QStringLiteral("  12月"), QStringLiteral("    5—张三"),
    QStringLiteral("2024年"), QStringLiteral("  1月"),  QStringLiteral("    6—李四"),
};

} // namespace fixture
