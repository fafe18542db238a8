#pragma once

#include "Geometry.h"

// The hidden working canvases stand outside the visible page and only carry the
// sizes the grab and the report picture work with.
template <typename W>
W *hiddenCanvas(W *canvas, const QString &name)
{
    placed(canvas, name, 2000, 0, 0, 0);
    canvas->hide();
    return canvas;
}
