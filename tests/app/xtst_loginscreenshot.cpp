#include "AppPaths.h"
#include "Appearance.h"
#include "LoginControls.h"
#include "MainWindow.h"
#include "PasswordHash.h"
#include "QtLanguage.h"
#include "StartupFolders.h"
#include "TestFolder.h"
#include "Workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>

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

    // The WCAG contrast ratio between a control's background (its most frequent
    // colour on screen) and the colour of its text (the pixel furthest from it).
    static double textContrast(const QWidget *control)
    {
        const QWidget *window = control->window();
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        const QImage area = shot.copy(QRect(control->mapTo(window, QPoint(0, 0)), control->size())).convertToFormat(QImage::Format_RGB32);
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
        };
        QHash<QRgb, int> counts;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                ++counts[area.pixel(x, y)];
        QRgb background = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(background))
                background = it.key();
        const double ground = luminance(background);
        double text = ground;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (std::abs(luminance(it.key()) - ground) > std::abs(text - ground))
                text = luminance(it.key());
        return (std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05);
    }

    // Runs the check on the modal dialog the action opens, once it is on screen,
    // then closes it.
    template <typename Dialog>
    static void onNextDialog(const std::function<void(Dialog &)> &check, const std::function<void()> &action)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            if (QTest::qWaitForWindowExposed(dialog)) {
                QTest::qWait(300);
                check(*dialog);
            }
            dialog->reject();
        });
        action();
        QVERIFY(seen);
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
        MainWindow window(workstation);
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        QCOMPARE(shot.size(), QSize(1002, 687));

        struct Caption
        {
            const char *name;
            const char *text;
        };
        for (const Caption &caption :
             {Caption{"数据库标签", "数据库"}, Caption{"登录码标签", "登录密码"}, Caption{"首次使用提示标签", "如果首次使用本软件"}}) {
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

    // What the login page opens (message boxes, file dialogs) is dark text on a
    // light ground, whatever the page's own labels look like, and speaks Chinese.
    void dialogsOfTheLoginPageAreReadableChinese()
    {
        appearance::apply(*qApp);
        QVERIFY(qtlanguage::useChinese(*qApp));
        password::useMinimumCostForTests();
        TestFolder folder;
        const AppPaths paths = AppPaths::forProgramFolder(folder.path());
        startup::prepareFolders(paths, "[x]\r\n");
        folder.write("工作站附属文件/set.dll", "[jcys]\r\ndlmm=" + password::hash("pw")->toUtf8() + "\r\n");
        Workstation workstation(paths);
        MainWindow window(workstation);
        window.move(0, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const LoginControls page(window.loginPage());

        // Wrong password: the message box.
        page.passwordEdit->setText("x");
        onNextDialog<QMessageBox>(
            [](QMessageBox &box) {
                QCOMPARE(box.text(), QStringLiteral("密码有误，请重新填写。"));
                const auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(text);
                const double contrast = textContrast(text);
                QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
                QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
            },
            [&] { page.loginButton->click(); });

        // "新建": the save dialog.
        onNextDialog<QFileDialog>(
            [](QFileDialog &dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("新建数据库"));
                const auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                QCOMPARE(types->currentText(), QStringLiteral("数据库文件 (*.edb)"));
                for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                    const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
                    QVERIFY2(label, name);
                    // Qt's own words are Chinese.
                    QVERIFY2(!label->text().contains(QRegularExpression("[A-Za-z]{2}")), qPrintable(label->text()));
                    const double contrast = textContrast(label);
                    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 %2").arg(name).arg(contrast)));
                }
            },
            [&] { page.newDatabaseButton->click(); });
    }
};

QTEST_MAIN(LoginScreenshotTest)
#include "xtst_loginscreenshot.moc"
