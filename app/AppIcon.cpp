#include "AppIcon.h"

#include "DesktopLauncher.h"
#include "FileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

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
    bool ok = writeIfChanged(theme + QStringLiteral("scalable/apps/") + launcher::kIconName + QStringLiteral(".svg"), svgBytes());
    for (int size : kPngSizes) {
        const QString folder = QStringLiteral("%1x%1/apps/").arg(size);
        ok = writeIfChanged(theme + folder + launcher::kIconName + QStringLiteral(".png"), pngBytes(size)) && ok;
    }
    return ok;
}

} // namespace appicon
