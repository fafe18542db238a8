// lanxi-icon-pngs SVG FOLDER SIZE...: draws the SVG at each size into FOLDER/SIZE.png,
// and the same pixels as they lie in memory (premultiplied ARGB, 32 bits each in
// this machine's order, row after row) into FOLDER/SIZE.argb. Run at build time:
// the PNGs go to the desktop's icon theme, and the running program makes its window
// icon from the raw pixels. Reading even a PNG through Qt's image reader loads every
// image plugin first (the SVG one with its library), before the first window.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: lanxi-icon-pngs SVG FOLDER SIZE...\n");
        return 2;
    }
    const QDir folder(arguments.at(2));
    for (const QString &argument : arguments.mid(3)) {
        const int size = argument.toInt();
        QImageReader reader(arguments.at(1));
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        const QString png = folder.filePath(QStringLiteral("%1.png").arg(size));
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile raw(folder.filePath(QStringLiteral("%1.argb").arg(size)));
        const auto rawBytes = qint64(pixels.sizeInBytes());
        if (size <= 0 || image.isNull() || !image.save(png, "PNG") || pixels.bytesPerLine() != size * 4 || !raw.open(QIODevice::WriteOnly)
            || raw.write(reinterpret_cast<const char *>(pixels.constBits()), rawBytes) != rawBytes || !raw.flush()) {
            std::fprintf(stderr, "lanxi-icon-pngs: cannot draw %s at %s: %s\n", qPrintable(arguments.at(1)), qPrintable(argument),
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
