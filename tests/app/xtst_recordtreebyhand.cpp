// The record tree under a real mouse on a real X server: a small archive filed
// through the record store, the doctor logged in by hand, the records page opened
// by its tab. The right button opens "树形框右键" with what the node's kind
// offers, under the row at the mouse; Escape closes it with nothing changed; the
// left button shows the examination clicked, in the tree and in the search's
// result list.
#include "Archiving.h"
#include "Dialogs.h"
#include "GbkText.h"
#include "PasswordHash.h"
#include "RealInput.h"
#include "RealLogin.h"
#include "RecordStore.h"
#include "RecordTreeModel.h"
#include "RecordsParts.h"
#include "StartedWorkstation.h"
#include "TestHome.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

namespace {

// 2024年 / 5月 / "1—张三", "12—李四", filed as the diagnosis page files them.
QString smallArchive(const TestFolder &folder)
{
    const QString path = folder.file(QStringLiteral("超声.edb"));
    RecordStore store;
    if (!RecordStore::createRecordStore(path) || store.open(path) != RecordStore::OpenResult::Opened)
        return {};
    QImage picture(472, 184, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    const auto examination = [](const QString &name, const QString &sex, QDate date) {
        return ExaminationValues{.name = name, .sex = sex, .age = "45", .ageUnit = "岁", .addressCaption = "地址", .department = "内科",
                                 .findings = "肝脏大小形态正常。", .impression = "未见异常", .date = date, .examiningDoctor = "李医师"};
    };
    archiving::archive(store, examination(QStringLiteral("张三"), QStringLiteral("男"), QDate(2024, 5, 1)), picture, QTime(9, 0));
    archiving::archive(store, examination(QStringLiteral("李四"), QStringLiteral("女"), QDate(2024, 5, 12)), picture, QTime(9, 30));
    return store.recordCount() == 4 ? path : QString();
}

// Every byte the archive holds on disk, its journal included (not the shared
// memory index, which readers write to).
QByteArray archiveBytes(const TestFolder &folder)
{
    QByteArray bytes;
    for (const char *suffix : {"", "-wal", "-journal"}) {
        const QString name = QStringLiteral("超声.edb") + QLatin1String(suffix);
        bytes += name.toUtf8() + folder.read(name);
    }
    return bytes;
}

QStringList visibleItems(const QMenu *menu)
{
    QStringList shown;
    for (const QAction *action : menu->actions())
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return shown;
}

// A home and a small archive of the test's own.
struct ArchiveFolder
{
    TestHome home;
    TestFolder data;
    QString database = smallArchive(data);
};

// The records page after the doctor's login, the archive's folders open.
struct RecordsByHand : ArchiveFolder, StartedWorkstation
{
    RecordsByHand()
        : StartedWorkstation(
            gbk::encode(QStringLiteral("[jcys]\r\ndlmm=%1\r\n[sjk]\r\nsjkdz=%2\r\n").arg(*password::hash(QStringLiteral("pw1")), database)))
        , parts(window->recordsPage())
    {}

    // A failure ends the test's case, which looks at QTest::currentTestFailed().
    void open()
    {
        QVERIFY(!database.isEmpty());
        logInByHand(*window, QStringLiteral("pw1"));
        openPageByHand(*window, MainWindow::RecordsTab);
        tree()->expandAll();
        QTest::qWait(100);
    }

    QTreeView *tree() const { return parts.treePanel->tree(); }

    // A point of the node's row on the screen, so far below the row's top.
    QPoint inRow(int position, int belowTop) const
    {
        const QRect row = tree()->visualRect(parts.treePanel->model()->indexAt(position));
        return tree()->viewport()->mapToGlobal(QPoint(row.left() + 20, row.top() + belowTop));
    }

    // Clicks the examination's row with the real mouse, and waits until it shows.
    void showByHand(int position, const QString &name)
    {
        QVERIFY(realinput::clickAt(inRow(position, 15)));
        QTRY_COMPARE(shownName(), name);
    }

    QString shownName() const { return parts.nameEdit->text(); }
    int shownPosition() const { return workstation->records.shape().positionOf(parts.browser->shownRecordId()); }

    RecordsParts parts;
};

} // namespace

class RecordTreeByHandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        dialogs::setScripted(true);
        password::useMinimumCostForTests();
    }

    void leftClickShowsTheExamination()
    {
        RecordsByHand page;
        page.open();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page.shownName(), QString());

        page.showByHand(3, QStringLiteral("李四"));
        QCOMPARE(page.parts.sexEdit->text(), QStringLiteral("女"));
        QCOMPARE(page.shownPosition(), 3);
        page.showByHand(2, QStringLiteral("张三"));
        QCOMPARE(page.shownPosition(), 2);
        QVERIFY(dialogs::takeMessages().isEmpty());
    }

    void clickOnASearchResultShowsItsExamination()
    {
        RecordsByHand page;
        page.open();
        if (QTest::currentTestFailed())
            return;
        page.showByHand(2, QStringLiteral("张三"));
        page.tree()->collapseAll();

        // The keyword "关键字" reads the date as "yyyy-MM-dd HH:mm:ss": 李四's day alone.
        const QWidget *records = page.window->recordsPage();
        auto *keyword = findControl<QLineEdit>(records, QStringLiteral("关键字编辑框"));
        auto *searchButton = findControl<QPushButton>(records, QStringLiteral("搜索按钮"));
        auto *results = findControl<QTreeView>(records, QStringLiteral("搜索结果超级列表框"));
        QVERIFY(realinput::click(keyword));
        QVERIFY(realinput::type(QStringLiteral("2024-05-12")));
        QTRY_COMPARE(keyword->text(), QStringLiteral("2024-05-12"));
        QVERIFY(realinput::click(searchButton));
        QTRY_COMPARE(searchButton->text(), QStringLiteral("搜索"));
        QTRY_COMPARE(results->model()->rowCount(), 1);

        const QRect row = results->visualRect(results->model()->index(0, 0));
        QVERIFY(realinput::clickAt(results->viewport()->mapToGlobal(row.center())));
        QTRY_COMPARE(page.shownName(), QStringLiteral("李四"));
        QCOMPARE(page.parts.sexEdit->text(), QStringLiteral("女"));
        QCOMPARE(page.shownPosition(), 3);
        // The tree follows: its item current and its folders open.
        QCOMPARE(page.parts.treePanel->currentPosition(), 3);
        QVERIFY(page.tree()->isExpanded(page.parts.treePanel->model()->indexAt(1)));
        QVERIFY(dialogs::takeMessages().isEmpty());
    }

    void rightClickOffersWhatTheNodeAllows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("belowTop");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shownName");
        QTest::newRow("year") << 0 << 3 << QStringList{"统计此年人数", "-", "删除此年全部记录"} << QString();
        QTest::newRow("month") << 1 << 28 << QStringList{"统计此月人数", "-", "删除此月全部记录"} << QString();
        QTest::newRow("examination") << 3 << 12 << QStringList{"统计此日人数", "-", "删除此项"} << QStringLiteral("李四");
    }
    void rightClickOffersWhatTheNodeAllows()
    {
        QFETCH(int, position);
        QFETCH(int, belowTop);
        QFETCH(QStringList, items);
        QFETCH(QString, shownName);
        RecordsByHand page;
        page.open();
        if (QTest::currentTestFailed())
            return;
        // 张三 shown first: the right click shows its own node instead.
        page.showByHand(2, QStringLiteral("张三"));
        const QByteArray before = archiveBytes(page.data);

        const QPoint mouse = page.inRow(position, belowTop);
        QVERIFY(realinput::clickAt(mouse, 3));
        QMenu *menu = page.parts.browser->menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->objectName(), QStringLiteral("树形框右键"));
        QCOMPARE(visibleItems(menu), items);
        QCOMPARE(page.parts.treePanel->currentPosition(), position);
        QCOMPARE(page.shownName(), shownName);
        QCOMPARE(page.shownPosition(), shownName.isEmpty() ? 2 : position);
        // At the mouse's x, 22 pixels below the top of the row under it, rows
        // counted in 30 pixels from the tree's top.
        const int top = page.tree()->mapToGlobal(QPoint(0, 0)).y();
        QCOMPARE(menu->pos(), QPoint(mouse.x(), top + (mouse.y() - top) / 30 * 30 + 22));

        QVERIFY(realinput::key(QStringLiteral("Escape")));
        QTRY_VERIFY(!menu->isVisible());
        QTest::qWait(200);
        QCOMPARE(page.parts.treePanel->currentPosition(), position);
        QCOMPARE(page.shownName(), shownName);
        QCOMPARE(page.workstation->records.recordCount(), 4);
        QVERIFY(dialogs::takeMessages().isEmpty());
        QCOMPARE(archiveBytes(page.data), before);
    }
};

QTEST_MAIN(RecordTreeByHandTest)
#include "xtst_recordtreebyhand.moc"
