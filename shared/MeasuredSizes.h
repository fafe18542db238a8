#pragma once

#include <QSize>

// Sizes of controls that more than one subsystem measures against. The controls
// are placed with them and every calculation derives from them.
namespace measuredsize {

// The video label `视频标签`: the capture region is given in its pixels and kept
// inside it, and a video-box still frame has its size.
inline constexpr QSize kVideoLabel{458, 343};

// The diagnosis canvas `诊断画板`, and `记录画板` where an archived report shows
// its picture: the report picture keeps its aspect.
inline constexpr QSize kReportCanvas{472, 184};

} // namespace measuredsize
