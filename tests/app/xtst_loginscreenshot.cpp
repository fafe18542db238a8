#include "AppPaths.h"
#include "Appearance.h"
#include "MainWindow.h"
#include "Settings.h"
#include "StartupFolders.h"
#include "TestFolder.h"
#include "Workstation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// On a real X server the login page must show its Chinese captions as glyphs, not
// as the boxes a machine without a CJK font draws, at the designed places.
class LoginScreenshotTest : public QObject
{
    Q_OBJECT

private:
    // Pixels of the control's area on screen that differ clearly from its background.
    static QImage inkOf(const QImage &shot, const QWidget *control, const QWidget *window)
    {
        const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
        const QImage crop = shot.copy(area).convertToFormat(QImage::Format_RGB32);
        const QRgb background = crop.pixel(0, 0);
        QImage ink(crop.size(), QImage::Format_Mono);
        ink.fill(0);
        for (int y = 0; y < crop.height(); ++y)
            for (int x = 0; x < crop.width(); ++x) {
                const QRgb p = crop.pixel(x, y);
                const int diff = qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background))
                                 + qAbs(qBlue(p) - qBlue(background));
                ink.setPixel(x, y, diff > 120 ? 1 : 0);
            }
        return ink;
    }

    // The ink of each character's advance cell, for a text drawn from the left edge.
    static QList<QImage> cells(const QImage &ink, const QFont &font, const QString &text, int left)
    {
        const QFontMetrics metrics(font);
        QList<QImage> result;
        int x = left;
        for (QChar c : text) {
            const int advance = metrics.horizontalAdvance(c);
            result.append(ink.copy(x, 0, advance, ink.height()));
            x += advance;
        }
        return result;
    }

    static int inkCount(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelIndex(x, y);
        return n;
    }

private slots:
    void chineseCaptionsAreGlyphs()
    {
        appearance::apply(*qApp);
        TestFolder folder;
        const AppPaths paths = AppPaths::forProgramFolder(folder.path());
        startup::prepareFolders(paths, "[x]\r\n");
        Workstation workstation(paths);
        workstation.settings = Settings::load(workstation.settingsFile);
        MainWindow window(workstation);
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        QCOMPARE(shot.size(), QSize(1002, 687));

        struct Caption { const char *name; const char *text; };
        for (const Caption &caption : {Caption{"数据库标签", "数据库"}, Caption{"登录码标签", "登录密码"},
                                       Caption{"首次使用提示标签", "如果首次使用本软件"}}) {
            const auto *label = window.findChild<QLabel *>(QString::fromUtf8(caption.name));
            QVERIFY(label);
            const QString text = QString::fromUtf8(caption.text);
            // Every character is in the font the label draws with, so nothing falls back to boxes.
            const QFontMetrics metrics(label->font());
            for (QChar c : text)
                QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
            const QImage ink = inkOf(shot, label, &window);
            const QList<QImage> glyphs = cells(ink, label->font(), text, label->contentsRect().left());
            for (int i = 0; i < glyphs.size(); ++i) {
                QVERIFY2(inkCount(glyphs.at(i)) > 10, caption.name);
                // Boxes would be the same picture for every character.
                for (int j = i + 1; j < glyphs.size(); ++j)
                    QVERIFY2(glyphs.at(i) != glyphs.at(j), caption.name);
            }
        }

        // The button captions are drawn inside their buttons at the designed place.
        const auto *login = window.findChild<QPushButton *>(QStringLiteral("确定登录按钮"));
        QCOMPARE(login->mapTo(&window, QPoint(0, 0)).x(), 838);
        QVERIFY(inkCount(inkOf(shot, login, &window)) > 20);
    }
};

QTEST_MAIN(LoginScreenshotTest)
#include "xtst_loginscreenshot.moc"
