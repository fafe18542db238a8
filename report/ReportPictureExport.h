#pragma once

#include "DesktopExport.h"

#include <QImage>
#include <QString>

struct ReportData;

// ExportReportPicture: the report as a picture of its own layout, 570 x 770 pixels,
// with what the diagnosis canvas shows in its picture box, saved as a JPEG of
// quality 100 on the desktop under the patient's name and the next free number.
namespace reportpicture {

QImage page(const ReportData &data, const QImage &shownPicture);

desktopexport::Written exportToDesktop(const ReportData &data, const QImage &shownPicture, const QString &desktopFolder);

} // namespace reportpicture
