#include "AppIcon.h"

#include "DesktopLauncher.h"
#include "FileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>

static void registerIconResource()
{
    Q_INIT_RESOURCE(app);
}

namespace appicon {

namespace {

const QString kSvg = QStringLiteral(":/app/lanxi-workstation.svg");
constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256};

QByteArray svgBytes()
{
    registerIconResource();
    QFile file(kSvg);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pngBytes(int size)
{
    registerIconResource();
    QImageReader reader(kSvg);
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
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
    registerIconResource();
    return QIcon(kSvg);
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
    const bool current = installed.open(QIODevice::ReadOnly) && installed.readAll() == svgBytes()
                         && std::all_of(pngs.cbegin(), pngs.cend(), [](const QString &png) { return QFileInfo(png).size() > 0; });
    if (current)
        return true;
    bool ok = true;
    for (int i = 0; i < int(pngs.size()); ++i)
        ok = writeIfChanged(pngs.at(i), pngBytes(kPngSizes[i])) && ok;
    // The SVG last, so that an interrupted installation is completed next time.
    return writeIfChanged(svg, svgBytes()) && ok;
}

} // namespace appicon
