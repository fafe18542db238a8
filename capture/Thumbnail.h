#pragma once

#include <QImage>

// The 64 x 64 thumbnail of a picture as the list shows it: the picture centred on
// white, reduced with its proportions kept when it does not fit, inside a one-pixel
// silver-grey frame.
QImage makeThumbnail(const QImage &picture);
