#pragma once

#include <QPoint>
#include <QSize>

// Fixed sizes and places the capture code measures against.
namespace capturegeometry {

// The video label `视频标签`: the capture region is given in its pixels, and the
// video-box still frame has its size.
inline constexpr QSize kVideoLabelSize{458, 343};

// The video label's top-left corner in the coordinates of the diagnosis page.
inline constexpr QPoint kVideoLabelOnPage{11, 42};

// The diagnosis canvas `诊断画板`, whose aspect the report picture keeps.
inline constexpr QSize kDiagnosisCanvasSize{472, 184};

// Thumbnails of the picture list.
inline constexpr QSize kThumbnailSize{64, 64};

} // namespace capturegeometry
