// lanxi-help-screenshots OUTPUT_FOLDER
//
// Drives the real main window through a working day's first examination (login to
// a new database, live test picture, grab, particulars, organ selection, composed
// texts, archive) and saves a PNG of each step the user's guide shows. Controls are
// found by their names, as a user finds them by their captions. Runs on a real X
// server (scripts/help-screenshots.sh starts Xvfb), in folders of its own.
#include "AppPaths.h"
#include "Appearance.h"
#include "DefaultTemplates.h"
#include "Dialogs.h"
#include "GbkText.h"
#include "MainWindow.h"
#include "StartupFolders.h"
#include "Workstation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Full-window pictures are reduced to this width so that they fit the help page's
// browser box without a horizontal scroll bar.
constexpr int kPageWidth = 880;

// The test picture as video, a capture region inside it, and the lists a
// department would have filled in.
const char kSettings[] = "[set]\r\nspsb=测试图像\r\nbgdbt=示例医院超声影像报告单\r\n"
                         "jtqzb=40\r\njtqdb=12\r\njtqkd=380\r\njtqgd=300\r\n"
                         "[jcys]\r\njcysxm=张医生§李医生§\r\n"
                         "[sjks]\r\n内科=王医生§\r\n外科=\r\n";

class Session
{
public:
    Session(const QString &output, const QString &programFolder, const QByteArray &settings)
        : m_output(output)
    {
        const AppPaths paths = AppPaths::forProgramFolder(programFolder);
        startup::prepareFolders(paths, defaultTemplateFile());
        QFile file(paths.settingsFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(gbk::encode(QString::fromUtf8(settings)));
        file.close();
        m_workstation = std::make_unique<Workstation>(paths);
        m_window = std::make_unique<MainWindow>(*m_workstation);
        m_window->move(0, 0);
        m_window->show();
        m_window->activateWindow();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("the window does not show");
        // Without a window manager the window may never count as activated; the
        // video then starts as it would at that moment.
        if (!QTest::qWaitForWindowActive(m_window.get(), 2000))
            emit m_window->firstActivated();
        settle(1500);
    }
    ~Session() { m_window->close(); }

    template <typename T = QWidget>
    T *find(const char *name) const
    {
        T *control = m_window->findChild<T *>(QString::fromUtf8(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }

    void click(const char *name)
    {
        QTest::mouseClick(find(name), Qt::LeftButton);
        settle();
    }
    void rightPress(const char *name)
    {
        QTest::mousePress(find(name), Qt::RightButton);
        settle();
    }
    void page(int index)
    {
        find<QTabWidget>("高级选择夹1")->setCurrentIndex(index);
        settle();
    }

    // The whole window, reduced to the page width.
    void shootWindow(const char *file) { save(grab(m_window->frameGeometry()), file, true); }
    // Controls as they stand on the screen, at full size: the smallest rectangle
    // that holds them all.
    void shootControls(std::initializer_list<const char *> names, const char *file)
    {
        QRect area;
        for (const char *name : names) {
            QWidget *control = find(name);
            area |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        }
        save(grab(area), file, false);
    }
    // A modal window that the click opens: photographed (unless file is null), then
    // closed by `close`.
    void shootModal(const char *opener, const char *file, const std::function<void(QWidget *)> &close)
    {
        QTimer::singleShot(0, [this, opener, file, close] {
            QWidget *modal = nullptr;
            for (int tries = 0; tries < 100 && !modal; ++tries) {
                settle(50);
                modal = QApplication::activeModalWidget();
            }
            if (!modal)
                qFatal("no window opened by %s", opener);
            settle(300);
            if (file)
                save(grab(modal->frameGeometry()), file, false);
            close(modal);
        });
        click(opener);
    }

    static void settle(int ms = 200) { QTest::qWait(ms); }

private:
    static QImage grab(const QRect &area)
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    void save(QImage picture, const char *file, bool toPageWidth) const
    {
        if (toPageWidth && picture.width() > kPageWidth)
            picture = picture.scaledToWidth(kPageWidth, Qt::SmoothTransformation);
        const QString path = m_output + u'/' + QString::fromUtf8(file);
        // JPEG for pictures of smooth shades, which a palette would band.
        if (!picture.save(path, nullptr, path.endsWith(u".jpg") ? 85 : -1))
            qFatal("cannot write %s", qPrintable(path));
        std::printf("%s\n", qPrintable(path));
    }

    QString m_output;
    std::unique_ptr<Workstation> m_workstation;
    std::unique_ptr<MainWindow> m_window;
};

void clickChild(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QAbstractButton *>(QString::fromUtf8(name)))
        button->click();
}

// Creates a database in the folder and logs in to it; the password window that
// follows the creation is photographed when a file name is given, and left at
// "no password".
void logIn(Session &s, const QString &folder, const char *passwordWindowFile = nullptr)
{
    dialogs::answerNextFile(folder + QStringLiteral("/超声库.edb"));
    s.shootModal("新建数据库按钮", passwordWindowFile, [](QWidget *window) { clickChild(window, "确认登录密码按钮"); });
    s.click("确定登录按钮");
}

void firstExamination(const QString &output, const QString &folder)
{
    Session s(output, folder, kSettings);
    s.shootWindow("login.jpg");
    logIn(s, folder, "password-setup.png");

    // The video with the capture region being set.
    s.click("采集区域按钮");
    s.shootControls({"视频分组框"}, "capture-region.png");
    s.click("采集区域按钮");
    s.shootModal("视频设备按钮", "video-device.png", [](QWidget *window) { window->close(); });

    // A new examination whose grab becomes the report picture, and one more grab.
    s.rightPress("新建按钮");
    s.click("采集图像按钮");
    s.find<QLineEdit>("姓名编辑框")->setText(QStringLiteral("示例患者"));
    s.find<QLineEdit>("性别编辑框")->setText(QStringLiteral("女"));
    s.find<QLineEdit>("年龄编辑框")->setText(QStringLiteral("45"));
    s.find<QComboBox>("送检科室组合框")->setCurrentText(QStringLiteral("内科"));
    s.find<QComboBox>("送检医师组合框")->setCurrentText(QStringLiteral("王医生"));
    s.find<QComboBox>("检查医师组合框")->setCurrentText(QStringLiteral("张医生"));

    // Organs: liver, pancreas, spleen and kidneys normal; gallstones in the gallbladder.
    for (const char *organ : {"肝脏选择框", "胰腺选择框", "脾脏选择框", "右肾选择框", "左肾选择框"})
        s.click(organ);
    s.rightPress("胆囊选择框");
    auto *findings = s.find<QListWidget>("疾病选择列表框");
    findings->item(5)->setCheckState(Qt::Checked);
    Session::settle();
    s.shootControls({"快捷分组框", "疾病选择外形框"}, "disease-chooser.png");
    s.click("确认并退出按钮");
    for (const char *button : {"快速描述按钮", "快速结论按钮", "快速备注按钮"})
        s.click(button);
    s.shootWindow("diagnosis.png");

    s.click("记录备案按钮");
    s.page(MainWindow::RecordsTab);
    s.shootWindow("records.png");
    s.page(MainWindow::SettingsTab);
    s.shootWindow("settings.png");
}

// A stored video device that is not connected: the video area says why.
void noVideo(const QString &output, const QString &folder)
{
    Session s(output, folder, "[set]\r\nspsb=未连接的采集卡\r\n");
    logIn(s, folder);
    s.shootControls({"视频分组框"}, "no-video.png");
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures, launcher and settings go to folders of this run only.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());

    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lanxi-help-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    appearance::apply(app);
    dialogs::setScripted(true);

    firstExamination(output, home.path() + QStringLiteral("/program"));
    noVideo(output, home.path() + QStringLiteral("/program2"));
    return 0;
}
