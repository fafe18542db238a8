#pragma once

#include "shared/MeasuredSizes.h"

#include <QPoint>
#include <QSize>

// Fixed sizes and places the capture code measures against.
namespace capturegeometry {

// The video label's top-left corner in the coordinates of the diagnosis page.
inline constexpr QPoint kVideoLabelOnPage{11, 42};

// Thumbnails of the picture list.
inline constexpr QSize kThumbnailSize{64, 64};

} // namespace capturegeometry
