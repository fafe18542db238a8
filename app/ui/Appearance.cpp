#include "Appearance.h"

#include "AppIcon.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

static void registerResources()
{
    Q_INIT_RESOURCE(app_ui);
}

namespace appearance {

void apply(QApplication &app)
{
    registerResources();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setWindowIcon(appicon::icon());
    // The controls are designed for a 12-pixel CJK font; Noto Sans CJK comes with the
    // installation and is preferred over whatever fallback fontconfig would choose.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    QFile sheet(QStringLiteral(":/app/ui/style.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

} // namespace appearance
