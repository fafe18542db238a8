#include "Logo.h"

#include "AppPaths.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

// Resources of a static library must be registered by name before use.
static void registerResources()
{
    Q_INIT_RESOURCE(app);
}

namespace logo {

namespace {

// The report prints the logo in a box under an inch wide, at most 300 pixels an
// inch; a quarter more leaves the scaling some room.
constexpr int kLargestSide = 384;

} // namespace

QImage builtIn()
{
    registerResources();
    return QImage(QStringLiteral(":/app/built-in-logo.jpg"));
}

QImage load(LogoMode mode, const AppPaths &paths)
{
    switch (mode) {
    case LogoMode::BuiltIn: return builtIn();
    case LogoMode::Custom: return custom(paths.customLogoFile());
    case LogoMode::Off:
    case LogoMode::Other: break;
    }
    return {};
}

FileCheck check(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileCheck::Unreadable;
    // The format is told by the content: the stored logo is named .bmp whatever it holds.
    QImageReader reader(&file);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return FileCheck::NotAPicture;
    if (qint64(size.width()) * size.height() > kMostPixels)
        return FileCheck::TooLarge;
    return FileCheck::Picture;
}

QImage custom(const QString &path)
{
    if (check(path) != FileCheck::Picture)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // A JPEG is scaled while it is decoded, other kinds after.
    if (size.width() > kLargestSide || size.height() > kLargestSide)
        reader.setScaledSize(size.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    if (picture.width() == picture.height())
        return picture;
    const int side = std::max(picture.width(), picture.height());
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::white);
    QPainter painter(&square);
    painter.drawImage((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
    return square;
}

} // namespace logo
