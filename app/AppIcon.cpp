#include "AppIcon.h"

#include "DesktopLauncher.h"
#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStandardPaths>

#include <algorithm>

static void registerIconResource()
{
    Q_INIT_RESOURCE(app);
}

namespace appicon {

namespace {

const QString kSvg = QStringLiteral(":/app/lanxi-workstation.svg");
constexpr int kPngSizes[] = {LANXI_ICON_SIZES};
// The launcher and the desktop take the larger sizes from the icon theme.
constexpr int kWindowIconSizes[] = {LANXI_WINDOW_ICON_SIZES};

QString pngResource(int size)
{
    return QStringLiteral(":/app/icon/%1.png").arg(size);
}

QByteArray resourceBytes(const QString &name)
{
    registerIconResource();
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    return QDir().mkpath(QFileInfo(path).path()) && fs::writeFileAtomically(path, bytes);
}

} // namespace

QIcon icon()
{
    // From the raw pixels drawn at build time, which the resources keep
    // uncompressed: no image reader, which would load every image plugin first.
    registerIconResource();
    QIcon icon;
    for (int size : kWindowIconSizes) {
        const QResource pixels(QStringLiteral(":/app/icon/%1.argb").arg(size));
        if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression && pixels.size() == qint64(size) * size * 4)
            icon.addPixmap(QPixmap::fromImage(QImage(pixels.data(), size, size, size * 4, QImage::Format_ARGB32_Premultiplied)));
        else
            icon.addFile(pngResource(size), QSize(size, size));
    }
    return icon;
}

QString defaultIconsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/icons");
}

bool install(const QString &iconsFolder)
{
    const QString theme = iconsFolder + QStringLiteral("/hicolor/");
    const QString svg = theme + QStringLiteral("scalable/apps/") + launcher::kIconName + QStringLiteral(".svg");
    QStringList pngs;
    for (int size : kPngSizes)
        pngs.append(theme + QStringLiteral("%1x%1/apps/").arg(size) + launcher::kIconName + QStringLiteral(".png"));
    // The PNGs are drawn from the SVG: while the SVG installed is ours, they are too.
    QFile installed(svg);
    const bool current = installed.open(QIODevice::ReadOnly) && installed.readAll() == resourceBytes(kSvg)
                         && std::all_of(pngs.cbegin(), pngs.cend(), [](const QString &png) { return QFileInfo(png).size() > 0; });
    if (current)
        return true;
    bool ok = true;
    for (int i = 0; i < int(pngs.size()); ++i)
        ok = writeIfChanged(pngs.at(i), resourceBytes(pngResource(kPngSizes[i]))) && ok;
    // The SVG last, so that an interrupted installation is completed next time.
    return writeIfChanged(svg, resourceBytes(kSvg)) && ok;
}

} // namespace appicon
