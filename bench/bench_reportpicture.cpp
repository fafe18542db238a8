// The report picture of two 1920 x 1080 grabs side by side: the time from the
// bytes of a dropped picture's file to the finished composition at full
// resolution and the picture the diagnosis canvas shows, both pictures decoded
// on the way, for bitmaps (as grabbed) and JPEGs (as dropped from elsewhere).
// One report picture takes drop after drop, as through a working day; the first
// two-picture drop, which also takes fresh memory, is shown on its own.
#include "ReportPicture.h"
#include "shared/MeasuredSizes.h"
#include "WorkingCanvases.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 30;
constexpr double kLimitMs = 30.0;

// A picture with detail everywhere, so that no decoder or scaler takes a shortcut.
QImage scanLikePicture(QColor tint)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, tint);
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    for (int i = 0; i < 400; ++i)
        painter.drawEllipse((i * 97) % 1920, (i * 53) % 1080, 40 + i % 60, 30 + i % 45);
    return picture;
}

QByteArray fileBytes(const QImage &picture, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 90);
    return buffer.data();
}

struct Times
{
    double first = 0;
    double median = 0;
    double worst = 0;
};

Times timeComposition(const QByteArray &left, const QByteArray &right)
{
    // The canvases of a 1920 x 1080 card frame with the whole label as region.
    const WorkingCanvases canvases = WorkingCanvases::forFrame(QSize(1920, 1080), QRect(QPoint(0, 0), measuredsize::kVideoLabel));
    ReportPicture report;
    report.setCanvasSizes(canvases.reportPicture, canvases.halfPicture);
    report.dropPicture(left, 100);
    QList<double> millis;
    for (int round = 0; round <= kRounds; ++round) {
        // Each drop pairs the new picture with the one before: two decodings.
        const bool onRight = round % 2 == 0;
        QElapsedTimer clock;
        clock.start();
        report.dropPicture(onRight ? right : left, onRight ? 400 : 100);
        millis.append(double(clock.nsecsElapsed()) / 1e6);
        if (report.composition().size() != canvases.reportPicture || report.shown().isNull())
            qFatal("no composition");
    }
    Times times;
    times.first = millis.takeFirst();
    std::sort(millis.begin(), millis.end());
    times.median = millis.at(millis.size() / 2);
    times.worst = millis.last();
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QImage left = scanLikePicture(Qt::red);
    const QImage right = scanLikePicture(Qt::cyan);
    const WorkingCanvases canvases = WorkingCanvases::forFrame(QSize(1920, 1080), QRect(QPoint(0, 0), measuredsize::kVideoLabel));
    std::printf("report picture %dx%d, halves %dx%d, %d rounds each\n", canvases.reportPicture.width(), canvases.reportPicture.height(),
                canvases.halfPicture.width(), canvases.halfPicture.height(), kRounds);

    double worstMedian = 0;
    for (const char *format : {"BMP", "JPG"}) {
        const QByteArray first = fileBytes(left, format);
        const QByteArray second = fileBytes(right, format);
        const Times times = timeComposition(first, second);
        worstMedian = std::max(worstMedian, times.median);
        std::printf("%s (%lld + %lld bytes): first %.1f ms, then median %.1f ms, worst %.1f ms\n", format, qint64(first.size()),
                    qint64(second.size()), times.first, times.median, times.worst);
    }
    std::printf("two 1920x1080 pictures side by side: %.1f ms median (limit %.0f ms) %s\n", worstMedian, kLimitMs,
                worstMedian <= kLimitMs ? "PASS" : "FAIL");
    return 0;
}
