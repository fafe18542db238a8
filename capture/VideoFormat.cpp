/*
 * Turns a VideoFormat into its settings text and back, and into the caption the format dialog
 * lists; text not matching the single accepted pattern gives no format.
 */
#include "VideoFormat.h"

#include <QRegularExpression>

QString VideoFormat::toText() const
{
    return QStringLiteral("%1x%2 %3 %4/%5").arg(width).arg(height).arg(encoding).arg(rateNumerator).arg(rateDenominator);
}

std::optional<VideoFormat> VideoFormat::fromText(const QString &text)
{
    // Digit limits keep every number within int, so toInt cannot overflow; sizes and the
    // denominator cannot start with zero, so none of them is ever 0.
    static const QRegularExpression shape(
        QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4}) ([A-Za-z0-9_]{1,16}) ([0-9]{1,6})/([1-9][0-9]{0,5})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    VideoFormat format;
    format.width = m.captured(1).toInt();
    format.height = m.captured(2).toInt();
    format.encoding = m.captured(3);
    format.rateNumerator = m.captured(4).toInt();
    format.rateDenominator = m.captured(5).toInt();
    return format;
}

QString VideoFormat::caption() const
{
    QString text = QStringLiteral("%1 x %2  %3").arg(width).arg(height).arg(encoding);
    if (rateNumerator > 0) {
        const double rate = double(rateNumerator) / rateDenominator;
        // Whole rates print with no decimals and others with two: 30/1 gives "30 帧/秒", while
        // 30000/1001 leaves a remainder of 971 and gives "29.97 帧/秒".
        text += QStringLiteral("  %1 帧/秒").arg(rate, 0, 'f', rateNumerator % rateDenominator ? 2 : 0);
    }
    return text;
}
