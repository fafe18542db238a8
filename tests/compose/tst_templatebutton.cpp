#include "DefaultTemplates.h"
#include "Dialogs.h"
#include "FindControl.h"
#include "FormOnPage.h"
#include "TemplateWindow.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

// The diagnosis form as the main window holds it, with the default personal templates.
struct FormWithTemplates : FormOnPage
{
    explicit FormWithTemplates(const QByteArray &settings = {})
        : FormOnPage(settings)
    {
        folder.write("个人模板.txt", defaultTemplateFile());
        archive = new QPushButton(QStringLiteral("记录成功！"), &page);
        archive->show();
        form->setArchiveButton(archive);
        button = find<QPushButton>("个人模板按钮");
    }

    TemplateWindow *openedWindow() const
    {
        const QList<TemplateWindow *> windows = page.findChildren<TemplateWindow *>();
        return windows.size() == 1 ? windows.first() : nullptr;
    }

    // The mouse moves over a point of a control, as the window system tells it.
    void hover(QWidget *over, QPoint point) const { QTest::mouseMove(page.windowHandle(), over->mapTo(&page, point)); }

    QPushButton *archive;
    QPushButton *button;
};

static QAction *menuAction(QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == caption)
            return a;
        if (a->menu())
            if (QAction *inner = menuAction(a->menu(), caption))
                return inner;
    }
    qFatal("no menu item %s", qPrintable(caption));
}

class TemplateButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { dialogs::setScripted(true); }

    void opensTheWindowAndASecondClickRaisesIt()
    {
        FormWithTemplates f(QByteArray("[set]\r\nxsanniu=\xCF\xD4\xCA\xBE\r\n")); // 显示
        f.button->show();
        QTest::mouseClick(f.button, Qt::LeftButton);
        TemplateWindow *window = f.openedWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QTRY_VERIFY(window->isActiveWindow());
        // Not modal: the form stays usable, and a second click brings the same window back.
        f.page.activateWindow();
        QTRY_VERIFY(f.page.isActiveWindow());
        QTest::mouseClick(f.button, Qt::LeftButton);
        QCOMPARE(f.openedWindow(), window);
        QTRY_VERIFY(window->isActiveWindow());
        // Closed, it opens afresh.
        window->close();
        QTRY_VERIFY(!f.openedWindow());
        f.form->openTemplateWindow();
        QVERIFY(f.openedWindow());
    }

    void usingATemplateAppendsToTheReport()
    {
        FormWithTemplates f;
        auto *findings = f.find<QPlainTextEdit>("超声所见编辑框");
        auto *impression = f.find<QPlainTextEdit>("超声提示编辑框");
        findings->setPlainText("肝脏大小正常。");
        f.form->openTemplateWindow();
        TemplateWindow *window = f.openedWindow();
        auto *tree = findControl<QTreeWidget>(window, "模板树");
        tree->setCurrentItem(tree->topLevelItem(1)->child(1)); // 胆囊 / 胆囊结石
        findControl<QPlainTextEdit>(window, "调用描述编辑框")->setPlainText("胆囊内见强回声。\n大小8mm。  ");
        auto *use = findControl<QPushButton>(window, "调用确认按钮");
        use->click();
        use->click();
        QCOMPARE(findings->toPlainText(), QStringLiteral("肝脏大小正常。胆囊内见强回声。\n大小8mm。胆囊内见强回声。\n大小8mm。"));
        QCOMPARE(impression->toPlainText(), QStringLiteral("胆囊结石。胆囊结石。"));
        // The report changed after it was archived.
        QCOMPARE(f.archive->text(), QStringLiteral("记录备案"));
    }

    void fontSizeIsShared()
    {
        FormWithTemplates f;
        f.form->openTemplateWindow();
        TemplateWindow *window = f.openedWindow();
        auto *windowBox = findControl<QPlainTextEdit>(window, "编辑描述编辑框");
        QCOMPARE(windowBox->font().pointSize(), 10);
        menuAction(findControl<QMenu>(window, "输入右键"), "四号14磅")->trigger();
        for (const char *name : {"超声所见编辑框", "超声提示编辑框", "备注编辑框"})
            QCOMPARE(f.find<QPlainTextEdit>(name)->font().pointSize(), 14);
        QCOMPARE(f.stored("set", "ztdx"), QStringLiteral("14"));
        menuAction(f.find<QMenu>("报告右键"), "小五9磅")->trigger();
        QCOMPARE(windowBox->font().pointSize(), 9);
    }

    // "默认": the button shows only while the mouse is near the right end of the
    // findings label; "显示": it stays.
    void hoverShowsTheButtonNearItsPlace()
    {
        FormWithTemplates f;
        auto *label = f.find<QLabel>("超声所见透明标签");
        QVERIFY(f.button->isHidden());
        f.hover(label, QPoint(450, 12));
        QTRY_VERIFY(f.button->isVisible());
        // Its picture is looked up as it first shows, not at start-up.
        QVERIFY(!f.button->icon().isNull());
        QCOMPARE(f.hint, QStringLiteral("单击个人模板按钮可弹出个人模板窗口。"));
        f.hover(f.button, QPoint(5, 5));
        QTest::qWait(20);
        QVERIFY(f.button->isVisible());
        f.hover(label, QPoint(100, 12));
        QTRY_VERIFY(f.button->isHidden());
        QCOMPARE(f.hint, QStringLiteral("双击<超声所见>标签可清空超声所见输入框中的内容。"));
        // Away over the page's controls, the tab strip, and the tab control's
        // surface right of the tabs.
        auto *tabs = f.find<QTabWidget>("高级选择夹1");
        for (QWidget *over : {f.find("诊断画板"), f.find("超声所见编辑框"), f.find("诊断分组框"), static_cast<QWidget *>(tabs->tabBar()),
                              static_cast<QWidget *>(tabs)}) {
            f.hover(label, QPoint(450, 12));
            QTRY_VERIFY(f.button->isVisible());
            f.hover(over, QPoint(over->width() - 3, 3));
            QTRY_VERIFY2(f.button->isHidden(), qPrintable(over->objectName()));
        }
    }

    void shownModeKeepsTheButton()
    {
        FormWithTemplates f(QByteArray("[set]\r\nxsanniu=\xCF\xD4\xCA\xBE\r\n")); // 显示
        f.button->show();
        f.hover(f.find("超声所见透明标签"), QPoint(100, 12));
        QTRY_COMPARE(f.hint, QStringLiteral("双击<超声所见>标签可清空超声所见输入框中的内容。"));
        f.hover(f.find("诊断画板"), QPoint(10, 10));
        QTest::qWait(20);
        QVERIFY(f.button->isVisible());
    }
};

QTEST_MAIN(TemplateButtonTest)
#include "tst_templatebutton.moc"
