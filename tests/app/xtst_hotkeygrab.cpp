#include "AppPaths.h"
#include "CaptureArea.h"
#include "DiagnosisPage.h"
#include "Dialogs.h"
#include "GbkText.h"
#include "GlobalHotKey.h"
#include "MainWindow.h"
#include "Settings.h"
#include "StartupFolders.h"
#include "TestFolder.h"
#include "VideoPanel.h"
#include "Workstation.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// The main window with the test picture as its video source.
struct Started
{
    Started()
    {
        paths = AppPaths::forProgramFolder(folder.path());
        startup::prepareFolders(paths, "[x]\r\n");
        folder.write("工作站附属文件/set.dll", gbk::encode(QStringLiteral("[set]\r\nspsb=测试图像\r\n")));
        workstation = std::make_unique<Workstation>(paths);
        workstation->settings = Settings::load(workstation->settingsFile);
        window = std::make_unique<MainWindow>(*workstation);
        window->show();
        hotKey = window->findChild<GlobalHotKey *>();
    }

    CaptureArea &capture() const { return *window->diagnosisPage()->capture; }

    // Presses F4 and returns once the window has handled it.
    bool pressF4() const
    {
        QSignalSpy handled(hotKey, &GlobalHotKey::activated);
        return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F4")}) == 0
            && handled.wait(5000);
    }

    bool waitForFrame() const
    {
        QSignalSpy frames(&capture().video(), &VideoCapture::frameArrived);
        return !capture().video().previewFrame().isNull() || frames.wait(5000);
    }

    TestFolder folder;
    AppPaths paths;
    std::unique_ptr<Workstation> workstation;
    std::unique_ptr<MainWindow> window;
    GlobalHotKey *hotKey = nullptr;
};

// Another X client's window with the input focus.
class ForeignWindow
{
public:
    ForeignWindow()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 300, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~ForeignWindow()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_disconnect(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

} // namespace

class HotKeyGrabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        dialogs::setScripted(true);
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.file(".config").toUtf8());
    }

    void grabsWhileAnotherProgramHasTheFocus()
    {
        Started s;
        QVERIFY(s.hotKey && s.hotKey->isSystemWide());
        emit s.window->firstActivated();
        QVERIFY(s.waitForFrame());
        s.window->showWorkingPages();
        s.window->tabs()->setCurrentIndex(MainWindow::RecordsTab);
        ForeignWindow other;

        QVERIFY(s.pressF4());
        QCOMPARE(s.window->tabs()->currentIndex(), int(MainWindow::DiagnosisTab));
        QCOMPARE(s.capture().pictures().count(), 1);
        QVERIFY(QFile::exists(s.capture().pictures().paths().first()));
    }

    void nothingBeforeLogin()
    {
        Started s;
        emit s.window->firstActivated();
        QVERIFY(s.waitForFrame());
        QVERIFY(s.pressF4());
        QCOMPARE(s.window->tabs()->currentIndex(), int(MainWindow::LoginTab));
        QCOMPARE(s.capture().pictures().count(), 0);
    }

    void nothingWithoutVideo()
    {
        Started s;
        emit s.window->firstActivated();
        s.window->showWorkingPages();
        s.capture().videoPanel()->stopVideo();
        s.window->tabs()->setCurrentIndex(MainWindow::SettingsTab);
        QVERIFY(s.pressF4());
        QCOMPARE(s.window->tabs()->currentIndex(), int(MainWindow::SettingsTab));
        QCOMPARE(s.capture().pictures().count(), 0);
    }

private:
    TestFolder m_home;
};

QTEST_MAIN(HotKeyGrabTest)
#include "xtst_hotkeygrab.moc"
