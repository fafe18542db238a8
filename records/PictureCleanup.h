#pragma once

#include "TreeShape.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Removes the pictures of deleted records a slice at a time, between the window's
// events, after the records themselves are gone. A year's pictures are some
// 30,000 rows: removed in the deletion's own transaction they were half of its
// time, and they keep nothing waiting. Until they are removed they are rows
// without a record, which no read reaches and no new record's id meets; those the
// program did not come to before it ended are found again at the next opening.
class PictureCleanup : public QObject
{
    Q_OBJECT
public:
    // Removes the pictures without a record among the ids of the range, as one
    // transaction; false when it failed and is to be tried again later.
    using Remove = std::function<bool(IdRange)>;

    // Ids per slice: a slice of small pictures writes a few MB of journal, one of
    // photographs reads as many pages; either takes some 10 to 20 ms.
    static constexpr qint64 kSliceIds = 1000;
    static constexpr int kBetweenSlicesMs = 30;
    static constexpr int kAfterFailureMs = 2000;

    explicit PictureCleanup(Remove remove, QObject *parent = nullptr);

    void add(IdRange ids);
    // Forgets what is left, as when the file closes; the rows stay in the file.
    void clear();
    bool isPending() const { return !m_left.empty(); }

private:
    void removeSlice();

    Remove m_remove;
    std::vector<IdRange> m_left;
    QTimer m_timer;
};
