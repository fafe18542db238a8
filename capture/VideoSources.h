#pragma once

#include "VideoFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

typedef struct _GstElement GstElement;

// The video sources this computer offers: every video capture device GStreamer's
// device monitor sees, and the built-in test picture. A source is chosen by its
// display name; the choice is only ever matched against the sources present, so
// a stored name can never make anything else happen.
namespace videosources {

// The built-in test picture, always present.
inline const QString kTestPicture = QStringLiteral("测试图像");

// Starts GStreamer once for the whole program.
void initialise();

// Display names of the capture devices present, in the device monitor's order.
QStringList devices();

// The frame formats the source offers. The test picture offers common card sizes.
QList<VideoFormat> formatsOf(const QString &source);

// A new source element for the choice, or nullptr when it is not present. An empty
// choice means the first device found; only kTestPicture gives the test picture.
GstElement *createSourceElement(const QString &choice);

} // namespace videosources
