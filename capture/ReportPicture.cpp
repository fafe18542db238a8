#include "ReportPicture.h"

#include "CaptureGeometry.h"
#include "FitPicture.h"
#include "PictureDecoder.h"
#include "PictureFormats.h"
#include "WorkingCanvases.h"

namespace {

using measuredsize::kReportCanvas;

// The middle column of the diagnosis canvas; a drop right of it counts as the right half.
constexpr int kMiddleColumn = kReportCanvas.width() / 2;

// Decoded pictures larger than this are not kept for the next one.
constexpr qint64 kKeptDecodedPixels = 3840 * 2160;

} // namespace

void composePicture(QImage &report, QSize half, const QImage &left, const QImage &right)
{
    report.fill(Qt::white);
    fitPicture(report, QRect(QPoint(0, 0), half), left);
    fitPicture(report, QRect(QPoint(report.width() - half.width() + 1, 0), half), right);
}

ReportPicture::ReportPicture()
{
    const WorkingCanvases canvases = WorkingCanvases::forFrame(measuredsize::kVideoLabel, QRect(QPoint(0, 0), measuredsize::kVideoLabel));
    setCanvasSizes(canvases.reportPicture, canvases.halfPicture);
}

void ReportPicture::setCanvasSizes(QSize report, QSize half)
{
    m_reportSize = report;
    m_halfSize = half;
}

QImage ReportPicture::composition() const
{
    return showsNothing() ? whiteCanvas(m_reportSize) : m_composition;
}

bool ReportPicture::dropPicture(const QByteArray &bytes, int canvasX)
{
    if (!PictureDecoder::decode(bytes, m_decodedLatest))
        return false;
    m_pictures.earlier = m_pictures.latest;
    m_pictures.latest = bytes;
    if (m_pictures.earlier.isEmpty()) {
        m_pictures.layout = DiagnosisPicture::OnePicture;
        showAlone(m_decodedLatest);
    } else {
        PictureDecoder::decode(m_pictures.earlier, m_decodedEarlier);
        if (canvasX > kMiddleColumn) {
            m_pictures.layout = DiagnosisPicture::EarlierLeft;
            showSideBySide(m_decodedEarlier, m_decodedLatest);
        } else {
            m_pictures.layout = DiagnosisPicture::LatestLeft;
            showSideBySide(m_decodedLatest, m_decodedEarlier);
        }
    }
    releaseLargeBuffers();
    return true;
}

bool ReportPicture::setSinglePicture(const QByteArray &bytes)
{
    if (!PictureDecoder::decode(bytes, m_decodedLatest))
        return false;
    m_pictures.earlier.clear();
    m_pictures.latest = bytes;
    showAlone(m_decodedLatest);
    releaseLargeBuffers();
    return true;
}

void ReportPicture::clearPicture()
{
    m_pictures.earlier.clear();
    m_pictures.latest.clear();
    showNothing();
}

void ReportPicture::removePictureAt(int canvasX)
{
    showNothing();
    if (m_pictures.earlier.isEmpty() && !m_pictures.latest.isEmpty()) {
        m_pictures.latest.clear();
        return;
    }
    if (canvasX == kMiddleColumn)
        return;
    // The picture that stays is the one on the other half.
    const bool earlierOnLeft = m_pictures.layout == DiagnosisPicture::EarlierLeft;
    const bool keepEarlier = canvasX > kMiddleColumn ? earlierOnLeft : !earlierOnLeft;
    if (keepEarlier)
        m_pictures.latest = m_pictures.earlier;
    m_pictures.earlier.clear();
    PictureDecoder::decode(m_pictures.latest, m_decodedLatest);
    showAlone(m_decodedLatest);
    releaseLargeBuffers();
}

void ReportPicture::showAlone(const QImage &picture)
{
    if (picture.isNull()) {
        showNothing();
        return;
    }
    if (prepareComposition())
        fitPicture(m_composition, m_composition.rect(), picture);
    m_shown = shownOnCanvas(picture, kReportCanvas);
}

void ReportPicture::showSideBySide(const QImage &left, const QImage &right)
{
    if (!prepareComposition()) {
        showNothing();
        return;
    }
    composePicture(m_composition, m_halfSize, left, right);
    m_shown = shownOnCanvas(m_composition, kReportCanvas);
}

// The composition's buffer stays while nothing is shown, ready for the next picture.
void ReportPicture::showNothing()
{
    m_shown = QImage();
}

bool ReportPicture::prepareComposition()
{
    if (m_reportSize.isEmpty()) {
        m_composition = QImage();
        return false;
    }
    return pictureformats::reuseOrAllocate(m_composition, m_reportSize, QImage::Format_RGB32);
}

void ReportPicture::releaseLargeBuffers()
{
    for (QImage *decoded : {&m_decodedLatest, &m_decodedEarlier}) {
        if (qint64(decoded->width()) * decoded->height() > kKeptDecodedPixels)
            *decoded = QImage();
    }
}
