#pragma once

#include "HelpFile.h"

#include <QList>
#include <QWidget>

class DiagnosisPage;
class HelpPage;
class LoginPage;
class QLabel;
class QTabWidget;
class RecordsPage;
class SettingsPage;
struct Workstation;

// The main window: one tab control with the six pages and the hint line above it.
// The pages the login page hides are built once the login page is on the screen,
// so that the doctor sees it sooner; whatever needs them first builds them.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    enum Page { LoginTab = 0, DiagnosisTab, RecordsTab, SettingsTab, ReferenceTab, HelpTab };

    explicit MainWindow(Workstation &workstation, QWidget *parent = nullptr);

    // Builds the pages the login page hides, unless they are built already; the
    // login and every way into those pages calls it first.
    void buildWorkingPages();

    Workstation &workstation() const { return m_workstation; }
    QTabWidget *tabs() const { return m_tabs; }
    LoginPage *loginPage() const { return m_loginPage; }
    // These two are null until the working pages are built.
    DiagnosisPage *diagnosisPage() const { return m_diagnosisPage; }
    RecordsPage *recordsPage() const { return m_recordsPage; }
    QLabel *hintLine() const { return m_hintLine; }

    // After a successful login: pages 4, 3, 2 and 1 appear and the diagnosis page is current.
    void showWorkingPages();
    // Going back to the login page locks the working pages until the password is typed again.
    void hideWorkingPages();

    // Warns before 10 o'clock when the desktop picture folder has grown to 150 MB or more.
    void checkPictureFolder(const QDateTime &now);

    // The F4 hot key: with video and the diagnosis page open, shows that page and grabs.
    void grabByHotKey();

signals:
    // The first time the window becomes active (the video is connected then).
    void firstActivated();
    // The window is about to close (the video is disconnected then).
    void closing();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *addPage(const QString &caption);
    void connectLogin();
    void connectCapture();
    void onPageChanged(int index);

    Workstation &m_workstation;
    HelpFile m_helpFile;
    QTabWidget *m_tabs;
    QLabel *m_hintLine;
    LoginPage *m_loginPage;
    HelpPage *m_helpPage;
    // The surfaces of the diagnosis, records, settings and reference tabs, which
    // stand empty until the working pages are built.
    QList<QWidget *> m_workingSurfaces;
    DiagnosisPage *m_diagnosisPage = nullptr;
    RecordsPage *m_recordsPage = nullptr;
    SettingsPage *m_settingsPage = nullptr;
    HelpPage *m_referencePage = nullptr;
    bool m_shownOnce = false;
    bool m_activatedOnce = false;
};
