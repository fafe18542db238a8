/*
 * Drives TemplateWindow through its widgets the way a user would. The OpenWindow fixture writes a
 * template file into a TestFolder, opens and activates the window on it, and finds named controls,
 * tree items and the tree's context menu. Tests click tree items, choose combo entries, rename
 * through the tree's label editor, and move an item by picking it with "平移此项" and then placing it
 * with a second menu choice. They check the tree, the combos, the text boxes, the templateUsed
 * emissions and the file's decoded text. Dialogs run scripted, so messages are collected and
 * compared instead of blocking the test.
 */
#include "ChildProcess.h"
#include "DefaultTemplates.h"
#include "Dialogs.h"
#include "FindControl.h"
#include "GbkText.h"
#include "TemplateWindow.h"
#include "TestFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The three refusal messages a move can show, shared by the move tests.
const QString kMoveToOrgan = QStringLiteral("疾病项不能移动到器官项，本次平移取消。");
const QString kOrganToTemplate = QStringLiteral("器官项不能移动到疾病项，本次平移取消。");
const QString kSameName = QStringLiteral("同一器官项内不许有两个同名疾病，本次平移取消。");

// The combo's entries in display order.
QStringList entries(const QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names.append(combo->itemText(i));
    return names;
}

// The captions of an organ item's children, in tree order.
QStringList templatesUnder(const QTreeWidgetItem *organ)
{
    QStringList names;
    for (int i = 0; i < organ->childCount(); ++i)
        names.append(organ->child(i)->text(0));
    return names;
}

QStringList messages()
{
    QStringList texts;
    // Takes and clears the collected messages. The usual title "提示" is left out; any other title
    // is listed as "title …" just before its text, so an unexpected title shows up as an extra
    // entry.
    for (const dialogs::ShownMessage &m : dialogs::takeMessages()) {
        if (m.title != u"提示")
            texts.append("title " + m.title);
        texts.append(m.text);
    }
    return texts;
}

} // namespace

// The window over a template file of its own, shown and active as the doctor has it.
struct OpenWindow
{
    // path is initialised from folder, which is declared before path among the members, so the
    // folder exists when the file is written.
    explicit OpenWindow(const QByteArray &bytes = defaultTemplateFile())
        : path(folder.write("个人模板.txt", bytes))
    {
        open();
    }
    void open()
    {
        // Created with font size 10 and no parent, which is why the destructor deletes it.
        window = new TemplateWindow(path, 10, nullptr);
        // Each use is recorded as "findings|impression" so a test can compare the calls as
        // strings.
        QObject::connect(window, &TemplateWindow::templateUsed, [this](const QString &f, const QString &i) { used.append(f + u'|' + i); });
        window->show();
        window->activateWindow();
        // Focus checks later depend on an active window, but failing to get one only warns here.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("template window not active");
        tree = findControl<QTreeWidget>(window, "模板树");
    }
    ~OpenWindow() { delete window; }

    template <typename T = QWidget>
    T *find(const char *name) const
    {
        return findControl<T>(window, QString::fromUtf8(name));
    }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    QPlainTextEdit *box(const char *name) const { return find<QPlainTextEdit>(name); }
    QString file() const { return gbk::decode(folder.read("个人模板.txt")); }

    // Returns the first top-level item with the organ's caption and, given a name, its first child
    // with that name. An empty name returns the organ item. A miss ends the whole test program
    // through qFatal.
    QTreeWidgetItem *item(const QString &organ, const QString &name = {}) const
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *o = tree->topLevelItem(i);
            if (o->text(0) != organ)
                continue;
            if (name.isEmpty())
                return o;
            for (int j = 0; j < o->childCount(); ++j)
                if (o->child(j)->text(0) == name)
                    return o->child(j);
        }
        qFatal("no tree item %s %s", qPrintable(organ), qPrintable(name));
    }

    QPoint centre(QTreeWidgetItem *i) const
    {
        // The parent is expanded first because a child of a collapsed organ has no visible
        // rectangle to click.
        if (i->parent())
            i->parent()->setExpanded(true);
        return tree->visualItemRect(i).center();
    }
    void click(QTreeWidgetItem *i) const { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre(i)); }

    // The right button on an item, then a choice in the menu that pops up.
    void menu(QTreeWidgetItem *i, const QString &caption) const
    {
        // The press alone must open the tree's menu; a menu that is not visible right away is
        // fatal.
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, centre(i));
        auto *popUp = find<QMenu>("树形框右键");
        if (!popUp->isVisible())
            qFatal("tree menu not shown");
        for (QAction *a : popUp->actions()) {
            if (a->text() == caption) {
                // The menu is hidden before the action runs, as choosing in a real menu closes it.
                popUp->hide();
                a->trigger();
                return;
            }
        }
        qFatal("no menu item %s", qPrintable(caption));
    }

    void choose(const char *comboName, const QString &entry) const
    {
        QComboBox *c = combo(comboName);
        const int row = c->findText(entry);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice.
        // Emitting it by hand runs the handlers tied to that signal.
        c->setCurrentIndex(row);
        emit c->activated(row);
    }

    // The mouse moves over a point of a control, as the window system tells it.
    void hover(QWidget *over, QPoint point) const { QTest::mouseMove(window->windowHandle(), over->mapTo(window, point)); }

    // Opens the label editor through "重命名" and uses whichever QLineEdit inside the tree is
    // visible. It then replaces the whole text and confirms with Return.
    void rename(QTreeWidgetItem *i, const QString &typed) const
    {
        menu(i, "重命名");
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : tree->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        if (!editor)
            qFatal("no label editor");
        // Chinese arrives through the input method, all at once.
        editor->selectAll();
        editor->insert(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the edit when the key has been handled.
        QCoreApplication::processEvents();
    }

    TestFolder folder;
    QString path;
    TemplateWindow *window;
    QTreeWidget *tree;
    // Each templateUsed emission in order, as "findings|impression".
    QStringList used;
};

class TemplateWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { dialogs::setScripted(true); }
    // Clears messages left over from any earlier test before each test starts.
    void init() { dialogs::takeMessages(); }

    // The call page, index 1, is current and focus is on the tree. Every organ is collapsed and
    // nothing is current, both organ combos list the organs with none chosen, and only the edit
    // page's organ combo is editable.
    void opensOnTheCallPageWithTheTreeReady()
    {
        OpenWindow w;
        QCOMPARE(w.window->windowTitle(), QStringLiteral("个人模板"));
        QCOMPARE(w.find<QTabWidget>("个人模板高级选择夹")->currentIndex(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), w.tree);
        QCOMPARE(w.tree->topLevelItemCount(), 3);
        QCOMPARE(templatesUnder(w.item("肝脏")).size(), 2);
        QCOMPARE(templatesUnder(w.item("胆囊")), (QStringList{"正常", "胆囊结石"}));
        QCOMPARE(templatesUnder(w.item("胰腺")).size(), 3);
        QVERIFY(!w.item("肝脏")->isExpanded());
        QVERIFY(!w.tree->currentItem());
        for (const char *name : {"编辑器官组合框", "调用器官组合框"}) {
            QCOMPARE(entries(w.combo(name)), (QStringList{"肝脏", "胆囊", "胰腺"}));
            QCOMPARE(w.combo(name)->currentIndex(), -1);
        }
        QVERIFY(w.combo("编辑器官组合框")->isEditable());
        QVERIFY(!w.combo("调用器官组合框")->isEditable());
        QCOMPARE(w.combo("调用疾病组合框")->count(), 0);
    }

    void treeShowsTemplatesAndTheCallPageUsesThem()
    {
        OpenWindow w;
        // Clicking an organ selects it on the call page and lists its templates, with none chosen.
        w.click(w.item("胆囊"));
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("胆囊"));
        QCOMPARE(entries(w.combo("调用疾病组合框")), (QStringList{"正常", "胆囊结石"}));
        QCOMPARE(w.combo("调用疾病组合框")->currentIndex(), -1);
        w.click(w.item("胆囊", "正常"));
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QString());
        QCOMPARE(w.box("调用结论编辑框")->toPlainText(), QString());
        // Clicking a template loads its texts into both the call page and the edit page.
        w.click(w.item("胆囊", "胆囊结石"));
        QCOMPARE(w.combo("调用疾病组合框")->currentText(), QStringLiteral("胆囊结石"));
        QCOMPARE(w.box("调用结论编辑框")->toPlainText(), QStringLiteral("胆囊结石。"));
        QCOMPARE(w.combo("编辑疾病组合框")->currentText(), QStringLiteral("胆囊结石"));
        QCOMPARE(w.box("编辑结论编辑框")->toPlainText(), QStringLiteral("胆囊结石。"));

        // Adjusted for this patient, without trailing spaces, as often as asked.
        w.box("调用描述编辑框")->setPlainText("大小12mmX8mm \u3000 ");
        w.box("调用结论编辑框")->setPlainText("胆囊结石。\n建议复查。  ");
        // Two clicks give two identical emissions with trailing spaces trimmed. The window stays
        // open and the file is untouched.
        w.find<QPushButton>("调用确认按钮")->click();
        w.find<QPushButton>("调用确认按钮")->click();
        const QString once = QStringLiteral("大小12mmX8mm|胆囊结石。\n建议复查。");
        QCOMPARE(w.used, (QStringList{once, once}));
        QVERIFY(w.window->isVisible());
        QVERIFY(w.file() == gbk::decode(defaultTemplateFile()));

        // Restore reloads the template from the file, dropping the adjusted text.
        w.find<QPushButton>("调用复原按钮")->click();
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QStringLiteral("胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。"));
    }

    void choosingFromTheCallPagesBoxes()
    {
        OpenWindow w;
        w.choose("调用器官组合框", "肝脏");
        w.choose("调用疾病组合框", "正常");
        QVERIFY(w.box("调用描述编辑框")->toPlainText().startsWith("肝脏形态大小正常"));
        // Another organ empties the texts and lists its templates, none chosen; its
        // template of the same name is then another template and loads.
        w.choose("调用器官组合框", "胰腺");
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QString());
        QCOMPARE(entries(w.combo("调用疾病组合框")), (QStringList{"正常", "胰腺未显示", "水肿型胰腺炎"}));
        QCOMPARE(w.combo("调用疾病组合框")->currentIndex(), -1);
        w.choose("调用疾病组合框", "正常");
        QVERIFY(w.box("调用描述编辑框")->toPlainText().startsWith("胰腺形态大小正常"));
        // The same organ again only lists its templates anew.
        w.box("调用描述编辑框")->setPlainText("改过");
        // Choosing the organ that is already current re-lists its templates with none chosen, but
        // keeps the typed text.
        w.choose("调用器官组合框", "胰腺");
        QCOMPARE(w.combo("调用疾病组合框")->currentIndex(), -1);
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QStringLiteral("改过"));
    }

    void savesOnTheEditPage()
    {
        OpenWindow w;
        w.find<QTabWidget>("个人模板高级选择夹")->setCurrentIndex(0);
        // Switching to the edit page puts focus on its findings box.
        QTRY_COMPARE(QApplication::focusWidget(), w.box("编辑描述编辑框"));
        // Every space inside a typed name is removed, not only trailing ones, so " 脾 脏" is saved
        // as 脾脏.
        w.combo("编辑器官组合框")->setEditText(" 脾 脏");
        w.combo("编辑疾病组合框")->setEditText("正常 ");
        w.box("编辑描述编辑框")->setPlainText("脾脏大小正常。\n实质回声均匀。  ");
        w.box("编辑结论编辑框")->setPlainText("脾未见明显异常声像。");
        w.find<QPushButton>("编辑保存按钮")->click();
        QVERIFY(messages().isEmpty());
        // The findings' trailing spaces go, and its line break is stored as \v.
        QCOMPARE(w.file(), gbk::decode(defaultTemplateFile()) + "[脾脏]\r\n正常=脾脏大小正常。\v实质回声均匀。★◎◆脾未见明显异常声像。\r\n");
        // After the save the new organ is expanded, the edit combos show the names as saved, and
        // the call page lists the new organ.
        QVERIFY(w.item("脾脏")->isExpanded());
        QCOMPARE(templatesUnder(w.item("脾脏")), QStringList{"正常"});
        QCOMPARE(w.combo("编辑器官组合框")->currentText(), QStringLiteral("脾脏"));
        QCOMPARE(w.combo("编辑疾病组合框")->currentText(), QStringLiteral("正常"));
        QCOMPARE(entries(w.combo("调用器官组合框")), (QStringList{"肝脏", "胆囊", "胰腺", "脾脏"}));
        // The typed texts stay; the line break comes back from the file.
        w.click(w.item("脾脏", "正常"));
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QStringLiteral("脾脏大小正常。\n实质回声均匀。"));
    }

    void saveRefusesEmptyAndForbiddenNames()
    {
        OpenWindow w;
        const QByteArray before = w.folder.read("个人模板.txt");
        // A name made only of spaces, ASCII or ideographic, counts as empty.
        w.combo("编辑器官组合框")->setEditText("  ");
        w.combo("编辑疾病组合框")->setEditText("正常");
        w.find<QPushButton>("编辑保存按钮")->click();
        w.combo("编辑器官组合框")->setEditText("肝脏");
        w.combo("编辑疾病组合框")->setEditText("\u3000");
        w.find<QPushButton>("编辑保存按钮")->click();
        w.combo("编辑疾病组合框")->setEditText("a=b");
        w.find<QPushButton>("编辑保存按钮")->click();
        // One message for each refused save, in order, and the file bytes stay as they were.
        QCOMPARE(messages(),
                 (QStringList{"器官名称不能为空！", "疾病名称不能为空！", "名称中不能含有“=”、“[”、“]”或换行，也不能以“;”开头。"}));
        QCOMPARE(w.folder.read("个人模板.txt"), before);
    }

    void restoresOnlyWhatThePageHolds()
    {
        OpenWindow w;
        // Restore on the edit page reloads the texts of the template chosen in the tree.
        w.click(w.item("肝脏", "肝囊肿"));
        w.box("编辑结论编辑框")->setPlainText("改过");
        w.find<QPushButton>("编辑复原按钮")->click();
        QCOMPARE(w.box("编辑结论编辑框")->toPlainText(), QStringLiteral("肝囊肿。"));
        // A new name typed over the template's: the texts may be a new template's.
        w.box("编辑结论编辑框")->setPlainText("新模板的结论");
        // With a new name typed in, restore leaves the texts alone because they may belong to a
        // new template.
        w.combo("编辑疾病组合框")->setEditText("多发肝囊肿");
        w.find<QPushButton>("编辑复原按钮")->click();
        QCOMPARE(w.box("编辑结论编辑框")->toPlainText(), QStringLiteral("新模板的结论"));
    }

    void renamesInTheTree()
    {
        OpenWindow w;
        w.click(w.item("肝脏", "正常"));
        // The space typed into the name is removed, giving 肝正常.
        w.rename(w.item("肝脏", "正常"), "肝 正常");
        QVERIFY(messages().isEmpty());
        QVERIFY(w.file().startsWith("[肝脏]\r\n肝正常=肝脏形态大小正常"));
        // The other organs' "正常" stay.
        QCOMPARE(w.file().count("\r\n正常="), 2);
        QCOMPARE(templatesUnder(w.item("肝脏")), (QStringList{"肝正常", "肝囊肿"}));
        // The call page follows the rename, and restore still finds the texts under the new name.
        QCOMPARE(w.combo("调用疾病组合框")->currentText(), QStringLiteral("肝正常"));
        w.box("调用描述编辑框")->clear();
        w.find<QPushButton>("调用复原按钮")->click();
        QVERIFY(w.box("调用描述编辑框")->toPlainText().startsWith("肝脏形态大小正常"));

        // An organ rename updates every organ combo and keeps the organ's children.
        w.rename(w.item("肝脏"), "肝");
        QVERIFY(w.file().startsWith("[肝]\r\n"));
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("肝"));
        QCOMPARE(entries(w.combo("编辑器官组合框")), (QStringList{"肝", "胆囊", "胰腺"}));
        QCOMPARE(w.item("肝")->childCount(), 2);
    }

    void renameRefusalsChangeNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("organ");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The organ rows leave name empty, so item() returns the organ item itself.
        QTest::newRow("empty template") << "胆囊" << "正常" << " " << "疾病名称不能为空！";
        QTest::newRow("empty organ") << "胆囊" << "" << "\u3000" << "器官名称不能为空！";
        QTest::newRow("a sibling's name") << "胆囊" << "正常" << "胆囊结石" << "同一器官项内不许有两个同名疾病，本次重命名取消。";
        QTest::newRow("another organ's name") << "胆囊" << "" << "胰腺" << "不许有两个同名器官项，本次重命名取消。";
        QTest::newRow("bracket") << "胆囊" << "" << "胆[囊]" << "名称中不能含有“=”、“[”、“]”或换行，也不能以“;”开头。";
        QTest::newRow("equals sign") << "胆囊" << "正常" << "正=常" << "名称中不能含有“=”、“[”、“]”或换行，也不能以“;”开头。";
        // clang-format on
    }

    void renameRefusalsChangeNothing()
    {
        QFETCH(QString, organ);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        OpenWindow w;
        const QByteArray before = w.folder.read("个人模板.txt");
        QTreeWidgetItem *item = w.item(organ, name);
        w.rename(item, typed);
        QCOMPARE(messages(), QStringList{message});
        // After a refusal the item keeps its caption and the file bytes are unchanged.
        QCOMPARE(item->text(0), name.isEmpty() ? organ : name);
        QCOMPARE(w.folder.read("个人模板.txt"), before);
    }

    void movesInTheTree()
    {
        OpenWindow w;
        // The first choice picks the item up and the second places it, here before 肝脏/正常.
        w.menu(w.item("胆囊", "胆囊结石"), "平移此项");
        w.menu(w.item("肝脏", "正常"), "移动到此项前");
        QVERIFY(messages().isEmpty());
        QVERIFY(w.file().startsWith("[肝脏]\r\n胆囊结石=胆囊内见"));
        QVERIFY(w.file().contains("[胆囊]\r\n正常=★◎◆\r\n[胰腺]"));
        QCOMPARE(templatesUnder(w.item("肝脏")), (QStringList{"胆囊结石", "正常", "肝囊肿"}));
        // After a move the target organ is expanded and the target becomes current. The combos are
        // refilled in file order and the call page loads the target's texts.
        QVERIFY(w.item("肝脏")->isExpanded());
        QCOMPARE(w.tree->currentItem(), w.item("肝脏", "正常"));
        QCOMPARE(w.combo("调用疾病组合框")->currentText(), QStringLiteral("正常"));
        QCOMPARE(entries(w.combo("编辑疾病组合框")), (QStringList{"胆囊结石", "正常", "肝囊肿"}));
        QVERIFY(w.box("调用描述编辑框")->toPlainText().startsWith("肝脏形态大小正常"));

        w.menu(w.item("肝脏", "胆囊结石"), "平移此项");
        w.menu(w.item("肝脏", "肝囊肿"), "移动到此项后");
        // Placing after 肝囊肿 puts 胆囊结石 last and makes 肝囊肿 current.
        QCOMPARE(entries(w.combo("调用疾病组合框")), (QStringList{"正常", "肝囊肿", "胆囊结石"}));
        QCOMPARE(w.combo("调用疾病组合框")->currentText(), QStringLiteral("肝囊肿"));

        w.menu(w.item("胰腺"), "平移此项");
        w.menu(w.item("肝脏"), "移动到此项前");
        QVERIFY(w.file().startsWith("[胰腺]\r\n"));
        // Organ moves reorder the edit page's organ combo, and the call page selects the target
        // organ 肝脏.
        QCOMPARE(entries(w.combo("编辑器官组合框")), (QStringList{"胰腺", "肝脏", "胆囊"}));
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("肝脏"));

        w.menu(w.item("胰腺"), "平移此项");
        w.menu(w.item("胆囊"), "移动到此项后");
        // Moving 胰腺 after 胆囊 makes its section the file's last.
        QVERIFY(w.file().endsWith(
            "[胰腺]\r\n正常=胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。★◎◆胰腺未见明显异常声像。\r\n"
            "胰腺未显示=胰腺因胃肠气干扰未显示。★◎◆胰腺因胃肠气干扰未显示。\r\n"
            "水肿型胰腺炎=胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声。★◎◆水肿型胰腺炎。\r\n"));
    }

    // A move changes the one item: the organs the doctor opened stay open, a moved
    // open organ too.
    void movesKeepOpenOrgansOpen()
    {
        OpenWindow w;
        // 胆囊 is opened by hand, and the moves that follow must not change its state.
        w.item("胆囊")->setExpanded(true);
        w.menu(w.item("胰腺"), "平移此项");
        w.menu(w.item("肝脏"), "移动到此项前");
        QCOMPARE(w.tree->topLevelItem(0)->text(0), QStringLiteral("胰腺"));
        QVERIFY(w.item("胆囊")->isExpanded());
        QVERIFY(!w.item("胰腺")->isExpanded());
        w.menu(w.item("胆囊"), "平移此项");
        w.menu(w.item("胰腺"), "移动到此项前");
        QCOMPARE(w.tree->topLevelItem(0), w.item("胆囊"));
        QVERIFY(w.item("胆囊")->isExpanded());
        QCOMPARE(templatesUnder(w.item("胆囊")), (QStringList{"正常", "胆囊结石"}));
        // After placing 胆囊 before 胰腺, the target 胰腺 is current and the call page's combo shows it.
        QCOMPARE(w.tree->currentItem(), w.item("胰腺"));
        QCOMPARE(entries(w.combo("调用器官组合框")), (QStringList{"胆囊", "胰腺", "肝脏"}));
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("胰腺"));
    }

    // The file is the one truth: a change that brings forward an organ the file
    // holds twice shows it in the tree and the boxes.
    void theTreeFollowsTheFileAfterAChange()
    {
        // The file holds 肝脏 twice, so the tree shows two organs until the first 肝脏 is renamed.
        // After that the second 肝脏 comes forward as a third organ, and the selection stays on
        // 肝/正常.
        OpenWindow w(gbk::encode("[肝脏]\r\n正常=1\r\n[胆囊]\r\n[肝脏]\r\n另=2\r\n"));
        QCOMPARE(w.tree->topLevelItemCount(), 2);
        w.click(w.item("肝脏", "正常"));
        w.rename(w.item("肝脏"), "肝");
        QCOMPARE(w.tree->topLevelItemCount(), 3);
        QCOMPARE(templatesUnder(w.item("肝")), QStringList{"正常"});
        QCOMPARE(templatesUnder(w.item("肝脏")), QStringList{"另"});
        QCOMPARE(entries(w.combo("调用器官组合框")), (QStringList{"肝", "胆囊", "肝脏"}));
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("肝"));
        QCOMPARE(w.combo("调用疾病组合框")->currentText(), QStringLiteral("正常"));
    }

    void moveRefusalsDropThePickedUpItem_data()
    {
        // clang-format off
        QTest::addColumn<QString>("pickedOrgan");
        QTest::addColumn<QString>("pickedName");
        QTest::addColumn<QString>("targetOrgan");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("template onto an organ") << "肝脏" << "正常" << "胰腺" << "" << QStringList{kMoveToOrgan};
        QTest::newRow("organ onto a template") << "肝脏" << "" << "胰腺" << "正常" << QStringList{kOrganToTemplate};
        QTest::newRow("a name the organ has") << "肝脏" << "正常" << "胰腺" << "水肿型胰腺炎" << QStringList{kSameName};
        // These last two rows place an item where it already is, which is refused without any
        // message.
        QTest::newRow("onto its own place") << "肝脏" << "正常" << "肝脏" << "肝囊肿" << QStringList{};
        QTest::newRow("organ onto itself") << "胆囊" << "" << "胆囊" << "" << QStringList{};
        // clang-format on
    }

    void moveRefusalsDropThePickedUpItem()
    {
        QFETCH(QString, pickedOrgan);
        QFETCH(QString, pickedName);
        QFETCH(QString, targetOrgan);
        QFETCH(QString, targetName);
        QFETCH(QStringList, shown);
        OpenWindow w;
        const QByteArray before = w.folder.read("个人模板.txt");
        w.menu(w.item(pickedOrgan, pickedName), "平移此项");
        // The first placement shows the row's message, if any, and also drops the picked item.
        w.menu(w.item(targetOrgan, targetName), "移动到此项前");
        QCOMPARE(messages(), shown);
        // Placing again shows nothing, because nothing is picked up any more.
        w.menu(w.item(targetOrgan, targetName), "移动到此项前");
        QCOMPARE(messages(), QStringList{});
        QCOMPARE(w.folder.read("个人模板.txt"), before);
    }

    void workingElsewhereDropsThePickedUpItem()
    {
        OpenWindow w;
        const QByteArray before = w.folder.read("个人模板.txt");
        w.menu(w.item("胆囊", "胆囊结石"), "平移此项");
        // Clicking into a text box moves focus away from the tree, which drops the picked item.
        // The later placement then changes nothing.
        QTest::mouseClick(w.box("调用描述编辑框")->viewport(), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), w.box("调用描述编辑框"));
        w.menu(w.item("肝脏", "正常"), "移动到此项后");
        QCOMPARE(w.folder.read("个人模板.txt"), before);
    }

    void deletesInTheTree()
    {
        OpenWindow w;
        w.click(w.item("胆囊", "胆囊结石"));
        // Deleting the selected template updates the tree and the call page's template combo.
        w.menu(w.item("胆囊", "胆囊结石"), "删除此项");
        QVERIFY(messages().isEmpty());
        QVERIFY(w.file().contains("[胆囊]\r\n正常=★◎◆\r\n[胰腺]"));
        QCOMPARE(templatesUnder(w.item("胆囊")), QStringList{"正常"});
        QCOMPARE(entries(w.combo("调用疾病组合框")), QStringList{"正常"});

        // Deleting an organ removes it from the tree and from the combos, and choosing another
        // organ still lists that organ's templates.
        w.menu(w.item("肝脏"), "删除此项");
        QVERIFY(w.file().startsWith("[胆囊]\r\n"));
        QCOMPARE(w.tree->topLevelItemCount(), 2);
        QCOMPARE(entries(w.combo("调用器官组合框")), (QStringList{"胆囊", "胰腺"}));
        w.choose("调用器官组合框", "胰腺");
        QCOMPARE(w.combo("调用器官组合框")->currentText(), QStringLiteral("胰腺"));
        QCOMPARE(w.combo("调用疾病组合框")->count(), 3);
    }

    // In a folder the doctor may not write to, every change is refused and said;
    // the window shows what the file still holds.
    void aFolderThatCannotBeWrittenRefusesEveryChange()
    {
        OpenWindow w;
        // The window works without root's rights, so that the folder's permissions apply.
        QFile::setPermissions(w.folder.path(), QFileDevice::Permissions(0x5555));
        // The child's checks fold into 0 or 1, and the parent compares the value wait() returns
        // with 0.
        ChildProcess user([&](ChildProcess &) {
            ChildProcess::becomeUnprivileged();
            // Four attempts follow: a save, a delete, a rename and a move. Each is refused with
            // the same message, so four messages are expected.
            w.combo("编辑器官组合框")->setEditText("肝脏");
            w.combo("编辑疾病组合框")->setEditText("新");
            w.find<QPushButton>("编辑保存按钮")->click();
            w.menu(w.item("胆囊"), "删除此项");
            w.rename(w.item("胰腺"), "胰");
            w.menu(w.item("胰腺"), "平移此项");
            w.menu(w.item("肝脏"), "移动到此项前");
            const QString failed = QStringLiteral("个人模板文件无法写入，本次修改未能保存。");
            const bool said = messages() == QStringList{failed, failed, failed, failed};
            // The tree still shows three organs and 胰腺 keeps its caption, so the window shows what
            // the file holds.
            const bool shown = w.tree->topLevelItemCount() == 3 && w.item("胰腺")->text(0) == u"胰腺";
            return said && shown ? 0 : 1;
        });
        const int result = user.wait();
        QFile::setPermissions(w.folder.path(), QFileDevice::Permissions(0x7700));
        QCOMPARE(result, 0);
        // The file still holds the default bytes.
        QCOMPARE(w.folder.read("个人模板.txt"), defaultTemplateFile());
    }

    void inputMenu()
    {
        OpenWindow w;
        QSignalSpy chosen(w.window, &TemplateWindow::inputFontSizeChosen);
        // A single "输入右键" menu serves all the text boxes.
        auto *menu = w.find<QMenu>("输入右键");
        const auto visibleClears = [menu] {
            int n = 0;
            for (QAction *a : menu->actions())
                n += a->text() == u"清空" && a->isVisible();
            return n;
        };
        QTest::mousePress(w.box("调用结论编辑框")->viewport(), Qt::RightButton);
        QVERIFY(menu->isVisible());
        // "清空" is shown only when the right-clicked box has text. Choosing it empties that box
        // alone.
        QCOMPARE(visibleClears(), 0);
        menu->hide();
        w.box("调用结论编辑框")->setPlainText("结论");
        w.box("调用描述编辑框")->setPlainText("描述");
        QTest::mousePress(w.box("调用结论编辑框")->viewport(), Qt::RightButton);
        QCOMPARE(visibleClears(), 1);
        menu->hide();
        for (QAction *a : menu->actions())
            if (a->isVisible() && a->text() == u"清空")
                a->trigger();
        QCOMPARE(w.box("调用结论编辑框")->toPlainText(), QString());
        QCOMPARE(w.box("调用描述编辑框")->toPlainText(), QStringLiteral("描述"));

        // The menu's first action holds the font sizes in a submenu. Choosing 14 emits
        // inputFontSizeChosen(14) once and resizes all four boxes.
        for (QAction *a : menu->actions().first()->menu()->actions())
            if (a->text() == u"四号14磅")
                a->trigger();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 14);
        for (const char *name : {"编辑描述编辑框", "编辑结论编辑框", "调用描述编辑框", "调用结论编辑框"})
            QCOMPARE(w.box(name)->font().pointSize(), 14);
    }

    void hints_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("tree") << "模板树" << "个人模板树用于选择器官或疾病，鼠标右击某项可对其进行特定操作。";
        QTest::newRow("organ label") << "调用器官标签" << "选择已录入器官";
        QTest::newRow("template box") << "调用疾病组合框" << "选择当前器官已录入的疾病";
        QTest::newRow("text box") << "调用结论编辑框" << "修改<调用模板>页面的文字不影响原模板，点击确认加到超声所见及超声提示中。";
        QTest::newRow("restore") << "调用复原按钮" << "恢复为当前器官当前疾病原来的模板内容";
        QTest::newRow("use") << "调用确认按钮" << "点击确认把当前内容加到超声所见及超声提示中";
        // Over the tabs the hint is the same as over the call page's text box.
        QTest::newRow("tabs") << "个人模板高级选择夹" << "修改<调用模板>页面的文字不影响原模板，点击确认加到超声所见及超声提示中。";
        // clang-format on
    }

    void hints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        OpenWindow w;
        auto *line = w.find<QLabel>("个人模板提示透明标签");
        QWidget *over = findControl(w.window, control);
        if (auto *tabs = qobject_cast<QTabWidget *>(over))
            over = tabs->tabBar();
        w.hover(over, QPoint(over->width() / 2, over->height() / 2));
        QTRY_COMPARE(line->text(), hint);
        // The line lies over the tab strip; its words stay clear of the tabs' captions.
        QTabBar *tabs = w.find<QTabWidget>("个人模板高级选择夹")->tabBar();
        // tabsEnd is the window x of the last tab's right edge. textStart is where the hint begins
        // if drawn flush right: for a label 400 px wide and a hint 250 px wide, it starts 150 px
        // into the label.
        const int tabsEnd = tabs->mapTo(w.window, tabs->tabRect(tabs->count() - 1).topRight()).x();
        const int textStart = line->mapTo(w.window, QPoint(line->width() - line->fontMetrics().horizontalAdvance(hint), 0)).x();
        QVERIFY2(textStart > tabsEnd, qPrintable(QStringLiteral("%1 <= %2").arg(textStart).arg(tabsEnd)));
        // The window's own surface empties the line.
        w.hover(w.window, QPoint(2, w.window->height() - 2));
        QTRY_COMPARE(line->text(), QString());
    }

    void editPageHints()
    {
        OpenWindow w;
        w.find<QTabWidget>("个人模板高级选择夹")->setCurrentIndex(0);
        auto *line = w.find<QLabel>("个人模板提示透明标签");
        // On the edit page its controls and tab strip give hints of their own.
        w.hover(w.find("编辑保存按钮"), QPoint(10, 10));
        QTRY_COMPARE(line->text(), QStringLiteral("保存当前模板内容"));
        w.hover(w.combo("编辑疾病组合框"), QPoint(10, 10));
        QTRY_COMPARE(line->text(), QStringLiteral("输入新的疾病名或选择原有疾病；只想改疾病名请到个人模板树中重命名。"));
        w.hover(w.find<QTabWidget>("个人模板高级选择夹")->tabBar(), QPoint(5, 5));
        QTRY_COMPARE(line->text(), QStringLiteral("<编辑模板>页面既可以添加新的个人模板，也可修改原有个人模板，编辑完点击保存。"));
    }

    // Whatever bytes the file holds, the window opens and lists only the organ headers it could
    // read.
    void oddFilesOpen_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("organs");
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("UTF-8") << QStringLiteral("[肝脏]\r\n正常=好★◎◆\r\n").toUtf8() << QStringList{"肝脏"};
        QTest::newRow("repeated") << gbk::encode("[肝脏]\r\n正常=1\r\n正常=2\r\n[肝脏]\r\n") << QStringList{"肝脏"};
        QTest::newRow("binary") << QByteArray("\x00\xFF\r\n[\x01]\r\n\xFF=\x80\r\n=\r\n[", 18) << QStringList{"\u0001"};
        // clang-format on
    }

    void oddFilesOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, organs);
        OpenWindow w(bytes);
        QCOMPARE(entries(w.combo("调用器官组合框")), organs);
        // Clicking the first organ must select it on the call page.
        if (!organs.isEmpty()) {
            w.click(w.tree->topLevelItem(0));
            QCOMPARE(w.combo("调用器官组合框")->currentText(), organs.first());
        }
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TemplateWindowTest)
#include "tst_templatewindow.moc"
