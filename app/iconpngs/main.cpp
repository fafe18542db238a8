// lanxi-icon-pngs SVG FOLDER SIZE...: draws the SVG at each size into FOLDER/SIZE.png.
// Run at build time, so that the running program shows its icon from pictures drawn
// already instead of loading the SVG renderer before its first window.
#include <QDir>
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
        if (size <= 0 || image.isNull() || !image.save(png, "PNG")) {
            std::fprintf(stderr, "lanxi-icon-pngs: cannot draw %s at %s: %s\n", qPrintable(arguments.at(1)), qPrintable(argument),
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
