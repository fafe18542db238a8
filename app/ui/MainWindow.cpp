#include "MainWindow.h"

#include "AddressKind.h"
#include "DiagnosisPage.h"
#include "Dialogs.h"
#include "FileSystem.h"
#include "Geometry.h"
#include "GlobalHotKey.h"
#include "HelpPages.h"
#include "HintLine.h"
#include "LoginPage.h"
#include "LoginRules.h"
#include "PageSurface.h"
#include "PictureFolder.h"
#include "PictureFolderCheck.h"
#include "RecordsPage.h"
#include "SearchPanel.h"
#include "SettingsPage.h"
#include "Workstation.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

constexpr int kWidth = 1002;
constexpr int kClientHeight = 687;

} // namespace

MainWindow::MainWindow(Workstation &workstation, QWidget *parent)
    : QWidget(parent)
    , m_workstation(workstation)
    , m_helpFile(workstation.paths.programFolder)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("岚析超声工作站 V3.6"));
    setFixedSize(kWidth, kClientHeight);

    m_tabs = placed(new QTabWidget(this), QStringLiteral("高级选择夹1"), 0, 0, kWidth, kClientHeight);
    m_loginPage = new LoginPage(addPage(QStringLiteral("登录")));
    m_diagnosisPage = new DiagnosisPage(addPage(QStringLiteral("诊断")), workstation);
    m_recordsPage = new RecordsPage(addPage(QStringLiteral("记录")), workstation.settings);
    m_settingsPage = new SettingsPage(addPage(QStringLiteral("设置")), workstation);
    m_referencePage = HelpPage::reference(addPage(QStringLiteral("知识")), m_helpFile);
    m_helpPage = HelpPage::help(addPage(QStringLiteral("帮助")), m_helpFile);

    // The hint line stands on the level of the tab strip, right of the tabs.
    m_hintLine = placed(new QLabel(this), QStringLiteral("提示透明标签"), 368, 4, 620, 20);
    m_hintLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hintLine->raise();
    // The designed receiver of the hot key's notice stays, hidden; here the notice
    // arrives through GlobalHotKey, whose fallback shortcut needs a visible owner.
    placed(new QLabel(this), QStringLiteral("反射标签"), 0, 0, 0, 0)->hide();

    m_tabs->setCurrentIndex(LoginTab);
    hideWorkingPages();
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);

    m_diagnosisPage->restoreCaptureAtStartUp();
    m_recordsPage->setStore(workstation.records);
    m_loginPage->connectTo(workstation);
    connect(m_loginPage, &LoginPage::choosingNewDatabase, m_recordsPage, &RecordsPage::hideRecordTree);
    connect(m_loginPage, &LoginPage::recordsOpened, m_recordsPage, &RecordsPage::loadRecordTree);
    connect(m_loginPage, &LoginPage::loggedIn, this, &MainWindow::showWorkingPages);
    connect(m_diagnosisPage, &DiagnosisPage::hint, m_hintLine, &QLabel::setText);
    connect(m_settingsPage, &SettingsPage::hint, m_hintLine, &QLabel::setText);
    connectCapture();
    m_recordsPage->offerReprint(workstation.settings, [&workstation] { return workstation.logoPicture.picture(); });
    connect(m_recordsPage, &RecordsPage::hint, m_hintLine, &QLabel::setText);
    m_recordsPage->focusNameSearch();
    connect(m_diagnosisPage, &DiagnosisPage::examinationArchived, m_recordsPage, &RecordsPage::showArchived);
    new HintLine(*this);
}

QWidget *MainWindow::addPage(const QString &caption)
{
    auto *tabPage = new QWidget;
    m_tabs->addTab(tabPage, caption);
    return new PageSurface(m_tabs, tabPage);
}

void MainWindow::connectCapture()
{
    connect(this, &MainWindow::firstActivated, m_diagnosisPage, &DiagnosisPage::connectVideoAtFirstActivation);
    connect(this, &MainWindow::closing, m_diagnosisPage, &DiagnosisPage::disconnectVideoForClose);
    // A mode chosen on the settings page hands the focus to the tab control.
    connect(m_settingsPage, &SettingsPage::captureModeChosen, m_tabs, qOverload<>(&QWidget::setFocus));

    connect(new GlobalHotKey(Qt::Key_F4, this), &GlobalHotKey::activated, this, &MainWindow::grabByHotKey);
}

void MainWindow::grabByHotKey()
{
    if (!m_diagnosisPage->videoConnected() || !m_tabs->isTabVisible(DiagnosisTab) || !m_tabs->isTabEnabled(DiagnosisTab))
        return;
    // The still comes from the video in memory, not from the screen, so the page
    // need not be painted before the grab; and no event runs in between, so a
    // second F4 grabs after this one.
    m_tabs->setCurrentIndex(DiagnosisTab);
    m_diagnosisPage->grabPicture();
}

void MainWindow::showWorkingPages()
{
    for (int page : {ReferenceTab, SettingsTab, RecordsTab, DiagnosisTab})
        m_tabs->setTabVisible(page, true);
    m_tabs->setCurrentIndex(DiagnosisTab);
}

void MainWindow::hideWorkingPages()
{
    for (int page : {DiagnosisTab, RecordsTab, SettingsTab, ReferenceTab})
        m_tabs->setTabVisible(page, false);
}

void MainWindow::onPageChanged(int index)
{
    if (index == LoginTab && m_workstation.loggedIn) {
        hideWorkingPages();
        m_loginPage->focusPassword();
    } else if (index == RecordsTab) {
        m_recordsPage->focusResults();
    } else if (index == ReferenceTab) {
        m_referencePage->opened();
    } else if (index == HelpTab) {
        m_helpPage->opened();
    }
    m_hintLine->clear();
}

void MainWindow::checkPictureFolder(const QDateTime &now)
{
    if (!picturefoldercheck::isDue(now.time()))
        return;
    const qint64 bytes = fs::folderSize(picturefolder::path());
    if (picturefoldercheck::isTooLarge(bytes))
        dialogs::message(this, QStringLiteral("提示"), picturefoldercheck::warning());
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        m_activatedOnce = true;
        emit firstActivated();
        m_loginPage->focusPassword();
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
}
