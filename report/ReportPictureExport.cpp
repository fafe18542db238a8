#include "ReportPictureExport.h"

#include "JpegEncoder.h"
#include "LayoutPainter.h"
#include "ReportData.h"
#include "ReportLayout.h"

#include <QPainter>

namespace reportpicture {

namespace {

// Point sizes on the canvas are taken at the screen's 96 pixels per inch.
constexpr double kScreenDotsPerMetre = 96 / 0.0254;
constexpr int kQuality = 100;

} // namespace

QImage page(const ReportData &data, const QImage &shownPicture)
{
    QImage canvas(kReportPictureWidth, kReportPictureHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    canvas.setDotsPerMeterX(qRound(kScreenDotsPerMetre));
    canvas.setDotsPerMeterY(qRound(kScreenDotsPerMetre));
    const ReportLayout layout = ReportLayout::of(data, ReportDesign::picture());
    QPainter painter(&canvas);
    LayoutPainter{layout, QPointF(0, 0), 1}.paint(painter, 0, shownPicture, data.logo);
    return canvas;
}

desktopexport::Written exportToDesktop(const ReportData &data, const QImage &shownPicture, const QString &desktopFolder)
{
    // Encoded in memory first: a picture that fails to encode writes no file.
    const QByteArray jpeg = jpegencoder::encode(page(data, shownPicture), kQuality);
    return desktopexport::writeNumbered(desktopFolder, data.name, QStringLiteral(".jpg"), jpeg);
}

} // namespace reportpicture
