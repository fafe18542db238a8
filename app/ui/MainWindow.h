#pragma once

#include "HelpFile.h"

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
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    enum Page { LoginTab = 0, DiagnosisTab, RecordsTab, SettingsTab, ReferenceTab, HelpTab };

    explicit MainWindow(Workstation &workstation, QWidget *parent = nullptr);

    Workstation &workstation() const { return m_workstation; }
    QTabWidget *tabs() const { return m_tabs; }
    LoginPage *loginPage() const { return m_loginPage; }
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
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *addPage(const QString &caption);
    void connectCapture();
    void onPageChanged(int index);

    Workstation &m_workstation;
    HelpFile m_helpFile;
    QTabWidget *m_tabs;
    QLabel *m_hintLine;
    LoginPage *m_loginPage;
    DiagnosisPage *m_diagnosisPage;
    RecordsPage *m_recordsPage;
    SettingsPage *m_settingsPage;
    HelpPage *m_referencePage;
    HelpPage *m_helpPage;
    bool m_activatedOnce = false;
};
