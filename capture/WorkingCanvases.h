#pragma once

#include <QRect>
#include <QSize>

// Sizes of the hidden working canvases on which a grab and the report picture are
// composed. Every figure follows from the device frame size and the capture region
// by double-precision arithmetic truncated toward zero at each step, so that the
// canvases come out exactly as large as they always have.
struct WorkingCanvases
{
    QSize snapshot;      // `截图画板`: the capture region in device-frame pixels
    QSize reportPicture; // `模拟诊断画板`: the report picture at full resolution
    QSize halfPicture;   // `合并图片画板`: one half of a two-picture report

    static WorkingCanvases forFrame(QSize deviceFrame, const QRect &region);

    friend bool operator==(const WorkingCanvases &, const WorkingCanvases &) = default;
};

// The part of a device frame that the capture region covers: its top-left corner
// scaled from label pixels to frame pixels, with the snapshot's size.
QRect snapshotSourceRect(QSize deviceFrame, const QRect &region, QSize snapshot);
