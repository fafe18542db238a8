#pragma once

#include <QByteArray>

// The pictures of the report: at most two, each kept as the whole file it came
// from (a grabbed bitmap, or whatever picture file was dropped), and how they stand.
struct DiagnosisPicture
{
    enum Layout {
        OnePicture = -1, // `latest` alone
        EarlierLeft = 0, // `earlier` on the left, `latest` on the right
        LatestLeft = 1,  // `latest` on the left, `earlier` on the right
    };

    QByteArray earlier;
    QByteArray latest;
    int layout = OnePicture;
};
