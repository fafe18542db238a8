/*
 * Drives a QuickPanel through real mouse presses and clicks. The panel sits on a page widget with
 * three plain-text boxes for findings, impression and remarks. Each test gets a fresh folder,
 * Settings, page and panel from init, and cleanup destroys the page, which owns the panel and the
 * boxes. Controls are found by object name, while the selection model refers to organs by number
 * and holds each organ's entry as a string of finding codes in tick order. A right press opens the
 * floating chooser for an organ, ticking a list item changes the entry at once, and the confirm
 * button hides the chooser and, when the entry has findings, ticks the organ box.
 */
#include "FindControl.h"
#include "PlainText.h"
#include "QuickPanel.h"
#include "TestFolder.h"
#include "shared/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// The expected quick remark when a mid or later pregnancy stage is ticked. It is compared whole
// against the remarks box.
const QString obstetricRemark = QStringLiteral(
    "胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。受胎儿体位、透声条件等因素限制未能完全探查到胎儿颅内细微结构及五官（双眼、双耳、鼻、口唇）、手指、脚指等小器官细微结构情况。胆脾胰尚未能清楚显示。双肾受体位、遮挡等因素影响不能保证同时探及。孕18周后因各种影响因素不能保证所检查项目均能完整检查到。孕30周后因宫内拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排出。");
// The expected quick remark for every other selection checked here, including an empty one.
const QString generalRemark = QStringLiteral(
    "肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。消瘦、畸形、胃肠胀气、腹肌紧张、行动不便、不配合等可增加超声扫查盲区。某些脏器如胆囊管、输尿管、输卵管、阑尾通常不能显示，仅明显肿大扩张时方可能显示。含气空腔脏器如胃肠多不能显示，填充液体排空气体后方可显示。胆囊、胰腺建议空腹检查。膀胱、前列腺、子宫附件建议充盈膀胱后检查。");
// The normal liver description that quick description writes for a ticked liver. The measurement
// gaps before each "mm" are left empty.
const QString liverNormal = QStringLiteral(
    "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。");

} // namespace

class QuickPanelTest : public QObject
{
    Q_OBJECT

private:
    // Declared in this order so that, when the test object is destroyed, the page and its panel go
    // first. The Settings and the folder holding its file go after them.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<QWidget> m_page;
    // These are owned by m_page through Qt parents. They dangle after cleanup until the next init
    // reassigns them.
    QuickPanel *m_panel = nullptr;
    // This is the findings text box, not the chooser's list that findings() returns.
    QPlainTextEdit *m_findings = nullptr;
    QPlainTextEdit *m_impression = nullptr;
    QPlainTextEdit *m_remarks = nullptr;

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        // Searches the whole page, because the chooser is a child of the page rather than of the
        // quick group.
        return findControl<T>(m_page.get(), name);
    }
    QCheckBox *box(const QString &name) const { return control<QCheckBox>(name); }
    QWidget *chooser() const { return control(QStringLiteral("疾病选择外形框")); }
    // The finding list of the chooser, with one checkable item per checklist entry of the open
    // organ.
    QListWidget *findings() const { return control<QListWidget>(QStringLiteral("疾病选择列表框")); }

    // Sends a press only, with no release. The panel is expected to open the chooser on the press.
    void rightPress(const QString &boxName) { QTest::mousePress(box(boxName), Qt::RightButton); }
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // The doctor checks or unchecks the row-th finding (1-based) of the open chooser.
    void checkFinding(int row, bool checked) { findings()->item(row - 1)->setCheckState(checked ? Qt::Checked : Qt::Unchecked); }
    // Gives the 1-based rows in list order, not tick order. Ticking 5 and then 2 reads back as {2,
    // 5}.
    QList<int> checkedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < findings()->count(); ++row)
            if (findings()->item(row)->checkState() == Qt::Checked)
                rows << row + 1;
        return rows;
    }
    // A blue caption marks an organ whose entry is non-empty, or a ticked effusion box.
    bool isBlue(const QString &boxName) const { return box(boxName)->palette().color(QPalette::WindowText) == QColor(Qt::blue); }
    // The entry holds one code per ticked finding. Finding 2 is 'b' and finding 5 is 'e',
    // following findingcodes::code.
    QString entry(int organ) const { return m_panel->model().selection().entry(organ); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        // The settings file lives in the fresh folder, so no test sees settings written by
        // another.
        m_settings = std::make_unique<Settings>(m_folder->file("set.dll"));
        m_page = std::make_unique<QWidget>();
        // A fixed page size gives the geometry and position checks below a known frame.
        m_page->resize(1002, 687);
        // The panel is created before the text boxes, so those later siblings stack above it by
        // default. chooserOpensAboveTheLiver relies on this.
        m_panel = new QuickPanel(*m_settings, m_page.get());
        m_findings = new QPlainTextEdit(m_page.get());
        m_impression = new QPlainTextEdit(m_page.get());
        m_remarks = new QPlainTextEdit(m_page.get());
        // These are the boxes the quick description, conclusion and remark buttons write to.
        m_panel->setTextBoxes(m_findings, m_impression, m_remarks);
        // The page is shown so that isVisible checks and mouse events act on visible widgets.
        m_page->show();
    }

    // Only the page is destroyed here. The Settings and the folder are replaced by the next init.
    void cleanup() { m_page.reset(); }

    void standsAtItsPlaces()
    {
        auto *group = control<QGroupBox>(QStringLiteral("快捷分组框"));
        QCOMPARE(group->geometry(), QRect(10, 517, 460, 154));
        QCOMPARE(group->title(), QStringLiteral("快捷"));
        auto *tabs = control<QTabWidget>(QStringLiteral("器官高级选择夹"));
        QCOMPARE(tabs->parentWidget(), group);
        QCOMPARE(tabs->geometry(), QRect(67, 7, 388, 136));
        QCOMPARE(tabs->count(), 2);
        // The first tab holds 22 organ boxes and the second holds 12, so the tab widget has 34
        // boxes in all.
        QCOMPARE(tabs->widget(0)->findChildren<QCheckBox *>().size(), 22);
        QCOMPARE(tabs->widget(1)->findChildren<QCheckBox *>().size(), 12);
        // Without headers the pages take the whole tab, so the lowest row fits.
        QVERIFY(tabs->widget(0)->rect().contains(box(QStringLiteral("中晚孕选择框"))->geometry()));

        // The four quick buttons form one column at the left of the group, beside the tab widget.
        const struct
        {
            QString name;
            QString caption;
            QRect place;
        } buttons[] = {
            {QStringLiteral("清空选择按钮"), QStringLiteral("清空选择"), {14, 18, 60, 26}},
            {QStringLiteral("快速描述按钮"), QStringLiteral("快速描述"), {14, 52, 60, 26}},
            {QStringLiteral("快速结论按钮"), QStringLiteral("快速结论"), {14, 85, 60, 26}},
            {QStringLiteral("快速备注按钮"), QStringLiteral("快速备注"), {14, 119, 60, 26}},
        };
        for (const auto &b : buttons) {
            auto *button = control<QPushButton>(b.name);
            QCOMPARE(button->parentWidget(), group);
            QCOMPARE(button->text(), b.caption);
            QCOMPARE(button->geometry(), b.place);
        }
        // Each page button lives on the page it turns away from: button 1 on the first page,
        // button 2 on the second.
        QCOMPARE(control(QStringLiteral("图形按钮1"))->parentWidget(), tabs->widget(0));
        QCOMPARE(control(QStringLiteral("图形按钮2"))->parentWidget(), tabs->widget(1));
        QCOMPARE(control(QStringLiteral("图形按钮2"))->geometry(), QRect(362, 118, 18, 18));

        // The chooser is hidden at first. Its parent is the page, so it can be placed over
        // controls outside the quick group.
        QVERIFY(!chooser()->isVisible());
        QCOMPARE(chooser()->parentWidget(), m_page.get());
        QCOMPARE(chooser()->size(), QSize(216, 240));
        QCOMPARE(findings()->geometry(), QRect(1, 1, 214, 206));
        QCOMPARE(control<QPushButton>(QStringLiteral("清空所有项按钮"))->geometry(), QRect(6, 211, 80, 24));
        QCOMPARE(control<QPushButton>(QStringLiteral("确认并退出按钮"))->text(), QStringLiteral("确认并退出"));
        QCOMPARE(control<QPushButton>(QStringLiteral("确认并退出按钮"))->geometry(), QRect(130, 211, 80, 24));
    }

    // The tag property carries the organ number as a string. The rows cover the corners of both
    // pages and the wider leg-vessel boxes.
    void organBoxes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tag");
        QTest::newRow("liver") << QStringLiteral("肝脏选择框") << QStringLiteral("肝脏") << 0 << QRect(24, 12, 48, 24) << QStringLiteral("1");
        QTest::newRow("bladder") << QStringLiteral("膀胱选择框") << QStringLiteral("膀胱") << 0 << QRect(24, 46, 48, 24) << QStringLiteral("9");
        QTest::newRow("ovulation") << QStringLiteral("排卵选择框") << QStringLiteral("测排卵") << 0 << QRect(213, 79, 48, 24) << QStringLiteral("16");
        QTest::newRow("mid-late pregnancy") << QStringLiteral("中晚孕选择框") << QStringLiteral("中晚孕") << 0 << QRect(213, 112, 48, 24) << QStringLiteral("22");
        QTest::newRow("intestine") << QStringLiteral("肠选择框") << QStringLiteral("肠") << 1 << QRect(24, 12, 48, 24) << QStringLiteral("23");
        QTest::newRow("right eye") << QStringLiteral("右眼选择框") << QStringLiteral("右眼") << 1 << QRect(277, 12, 48, 24) << QStringLiteral("27");
        QTest::newRow("carotid") << QStringLiteral("颈血管选择框") << QStringLiteral("颈动脉") << 1 << QRect(24, 46, 48, 24) << QStringLiteral("29");
        QTest::newRow("right leg") << QStringLiteral("右下肢选择框") << QStringLiteral("右下肢血管") << 1 << QRect(87, 46, 64, 24) << QStringLiteral("30");
        QTest::newRow("left leg") << QStringLiteral("左下肢选择框") << QStringLiteral("左下肢血管") << 1 << QRect(150, 46, 57, 24) << QStringLiteral("31");
        QTest::newRow("abdominal effusion") << QStringLiteral("腹水选择框") << QStringLiteral("腹腔积液") << 1 << QRect(339, 46, 48, 24) << QStringLiteral("34");
        // clang-format on
    }
    void organBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, page);
        QFETCH(QRect, place);
        QFETCH(QString, tag);
        QCheckBox *organ = box(name);
        QCOMPARE(organ->text(), caption);
        QCOMPARE(organ->parentWidget(), control<QTabWidget>(QStringLiteral("器官高级选择夹"))->widget(page));
        QCOMPARE(organ->geometry(), place);
        QCOMPARE(organ->property("tag").toString(), tag);
        // A new panel starts with no organ ticked and none blue.
        QVERIFY(!organ->isChecked());
        QVERIFY(!isBlue(name));
    }

    void chooserOpensAboveTheLiver()
    {
        // With the text box filling the page, childAt at the chooser's centre would hit that box
        // unless the chooser is raised above it.
        m_findings->setGeometry(m_page->rect()); // a control the chooser must cover
        rightPress(QStringLiteral("肝脏选择框"));
        QVERIFY(chooser()->isVisible());
        QCOMPARE(chooser()->pos(), QPoint(91, 294));
        QWidget *onTop = m_page->childAt(chooser()->geometry().center());
        QVERIFY(onTop == chooser() || chooser()->isAncestorOf(onTop));
        // The list is the liver's 25-finding checklist in table order, from its first to its last
        // finding.
        QCOMPARE(findings()->count(), 25);
        QCOMPARE(findings()->item(0)->text(), QStringLiteral("肝增大"));
        QCOMPARE(findings()->item(24)->text(), QStringLiteral("壶腹部癌"));
        // chooserOrgan records whose checklist the chooser is showing.
        QCOMPARE(m_panel->model().chooserOrgan(), 1);
    }

    void findingsAreKeptInTickOrderAndConfirmed()
    {
        rightPress(QStringLiteral("肝脏选择框"));
        checkFinding(5, true); // 肝囊肿
        checkFinding(2, true); // 脂肪肝
        // Ticking finding 5 ('e') and then finding 2 ('b') gives "eb". The order of ticking is
        // kept, not the row order.
        QCOMPARE(entry(1), QStringLiteral("eb"));
        QVERIFY(isBlue(QStringLiteral("肝脏选择框")));
        // The caption turns blue as soon as there is a finding, but the box itself is ticked only
        // on confirm.
        QVERIFY(!box(QStringLiteral("肝脏选择框"))->isChecked());

        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(box(QStringLiteral("肝脏选择框"))->isChecked());
        QVERIFY(!chooser()->isVisible());

        // Reopened, the chooser shows what the entry holds, whatever the order.
        rightPress(QStringLiteral("肝脏选择框"));
        QCOMPARE(checkedRows(), QList<int>({2, 5}));
        // Unticking row 5 removes only its code, which leaves "b". The box stays blue while any
        // code remains.
        checkFinding(5, false);
        QCOMPARE(entry(1), QStringLiteral("b"));
        QVERIFY(isBlue(QStringLiteral("肝脏选择框")));
        checkFinding(2, false);
        QCOMPARE(entry(1), QStringLiteral(""));
        // Once the entry is empty the caption loses its blue.
        QVERIFY(!isBlue(QStringLiteral("肝脏选择框")));
    }

    void aClickOnAFindingsTextTicksIt()
    {
        rightPress(QStringLiteral("肝脏选择框"));
        QWidget *rows = findings()->viewport();
        const QRect row = findings()->visualItemRect(findings()->item(4)); // 肝囊肿
        // A point 60 px into the row lands on the finding's text, well past the check square near
        // the left edge.
        const QPoint text(row.left() + 60, row.center().y());
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        QCOMPARE(checkedRows(), QList<int>{5});
        QCOMPARE(entry(1), QStringLiteral("e"));
        QVERIFY(isBlue(QStringLiteral("肝脏选择框")));

        // The check square still works, and so does the text a second time.
        const QPoint square(row.left() + 8, row.center().y());
        // A click on the square toggles once, from checked to unchecked. If the text handling also
        // fired, the item would end up checked again.
        QTest::mouseClick(rows, Qt::LeftButton, {}, square);
        QVERIFY(checkedRows().isEmpty());
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        // Two text clicks toggle the item on and then off again, so the entry returns to empty.
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        QVERIFY(checkedRows().isEmpty());
        QCOMPARE(entry(1), QStringLiteral(""));
        // Only the left button ticks.
        QTest::mouseClick(rows, Qt::RightButton, {}, text);
        // A right click on the text leaves the item unchecked.
        QVERIFY(checkedRows().isEmpty());
    }

    // Confirming an empty entry leaves the box as it was: the gallbladder, ticked by a click,
    // stays ticked, and the pancreas, never ticked, stays unticked.
    void confirmingNothingOnlyHides()
    {
        QTest::mouseClick(box(QStringLiteral("胆囊选择框")), Qt::LeftButton);
        rightPress(QStringLiteral("胆囊选择框"));
        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(!chooser()->isVisible());
        QVERIFY(box(QStringLiteral("胆囊选择框"))->isChecked());

        rightPress(QStringLiteral("胰腺选择框"));
        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(!box(QStringLiteral("胰腺选择框"))->isChecked());
    }

    void clearAllItemsKeepsTheChooserAndTheTick()
    {
        QTest::mouseClick(box(QStringLiteral("脾脏选择框")), Qt::LeftButton);
        rightPress(QStringLiteral("脾脏选择框"));
        checkFinding(1, true);
        checkFinding(4, true);
        // The clear-all button empties the spleen's entry (organ 4) and every list item. It leaves
        // the chooser open and the box ticked.
        click(QStringLiteral("清空所有项按钮"));
        QCOMPARE(entry(4), QStringLiteral(""));
        QVERIFY(checkedRows().isEmpty());
        QVERIFY(!isBlue(QStringLiteral("脾脏选择框")));
        QVERIFY(chooser()->isVisible());
        QVERIFY(box(QStringLiteral("脾脏选择框"))->isChecked());
    }

    // These are the organs that a confirmed early-pregnancy finding must untick: uterus (13) and
    // mid-late pregnancy (22).
    void confirmedPregnancyStageUnticksTheOthers_data()
    {
        // clang-format off
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("otherOrgan");
        QTest::newRow("uterus") << QStringLiteral("子宫选择框") << 13;
        QTest::newRow("mid-late pregnancy") << QStringLiteral("中晚孕选择框") << 22;
        // clang-format on
    }
    void confirmedPregnancyStageUnticksTheOthers()
    {
        QFETCH(QString, other);
        QFETCH(int, otherOrgan);
        // The other organ is confirmed first, so it starts out ticked and blue before early
        // pregnancy takes over.
        rightPress(other);
        checkFinding(1, true);
        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(box(other)->isChecked());
        QVERIFY(isBlue(other));

        rightPress(QStringLiteral("早孕选择框"));
        checkFinding(2, true);
        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(box(QStringLiteral("早孕选择框"))->isChecked());
        QVERIFY(isBlue(QStringLiteral("早孕选择框")));
        QVERIFY(!box(other)->isChecked());
        QVERIFY(!isBlue(other));
        // Its entry is emptied too, not just its box, so it would not reappear on reopening.
        QCOMPARE(entry(otherOrgan), QStringLiteral(""));
        const auto ticked = control(QStringLiteral("器官高级选择夹"))->findChildren<QCheckBox *>();
        // Counts ticked boxes across both tab pages. Only early pregnancy may remain.
        QCOMPARE(std::count_if(ticked.begin(), ticked.end(), [](QCheckBox *b) { return b->isChecked(); }), 1);
    }

    // The uterus and the right adnexa are confirmed with a finding each. A plain click on the
    // earliest-pregnancy box then resets the uterus and every pregnancy stage, while the adnexa
    // keeps its tick and entry.
    void tickingEarlyEarlyPregnancyResetsTheOtherStages()
    {
        for (const QString &name : {QStringLiteral("子宫选择框"), QStringLiteral("右附件选择框")}) {
            rightPress(name);
            checkFinding(1, true);
            click(QStringLiteral("确认并退出按钮"));
        }
        QVERIFY(isBlue(QStringLiteral("子宫选择框")));
        QTest::mouseClick(box(QStringLiteral("早早孕选择框")), Qt::LeftButton);
        QVERIFY(box(QStringLiteral("早早孕选择框"))->isChecked());
        for (const QString &name :
             {QStringLiteral("子宫选择框"), QStringLiteral("早孕选择框"), QStringLiteral("早中孕选择框"), QStringLiteral("中晚孕选择框")}) {
            QVERIFY2(!box(name)->isChecked(), qPrintable(name));
            QVERIFY2(!isBlue(name), qPrintable(name));
        }
        // The uterus entry (organ 13) is emptied along with its tick.
        QCOMPARE(entry(13), QStringLiteral(""));
        QVERIFY(isBlue(QStringLiteral("右附件选择框")));
        QVERIFY(box(QStringLiteral("右附件选择框"))->isChecked());
    }

    void exclusiveClickHidesTheChooserOfAnUntickedOrgan()
    {
        QTest::mouseClick(box(QStringLiteral("右附件选择框")), Qt::LeftButton);
        rightPress(QStringLiteral("右附件选择框"));
        checkFinding(3, true);
        // Ticking ovulation unticks the right adnexa (organ 14), empties its entry and hides the
        // chooser that was open for it, even though it was never confirmed.
        QTest::mouseClick(box(QStringLiteral("排卵选择框")), Qt::LeftButton);
        QVERIFY(!chooser()->isVisible());
        QVERIFY(!box(QStringLiteral("右附件选择框"))->isChecked());
        QCOMPARE(entry(14), QStringLiteral(""));
        QVERIFY(!isBlue(QStringLiteral("右附件选择框")));

        // Confirming an adnexa finding leaves ovulation monitoring alone.
        rightPress(QStringLiteral("左附件选择框"));
        checkFinding(1, true);
        click(QStringLiteral("确认并退出按钮"));
        // The exclusion runs one way here: confirming the left adnexa keeps ovulation ticked.
        QVERIFY(box(QStringLiteral("排卵选择框"))->isChecked());
        QVERIFY(box(QStringLiteral("左附件选择框"))->isChecked());
    }

    void untickingTheChoosersOrganEmptiesItsList()
    {
        rightPress(QStringLiteral("胃选择框"));
        checkFinding(2, true);
        click(QStringLiteral("确认并退出按钮"));
        rightPress(QStringLiteral("胃选择框"));
        // The stomach is organ 7. Unticking it while its chooser is open empties the entry and the
        // list but keeps the chooser up.
        QTest::mouseClick(box(QStringLiteral("胃选择框")), Qt::LeftButton); // untick
        QVERIFY(chooser()->isVisible());
        QCOMPARE(entry(7), QStringLiteral(""));
        QVERIFY(checkedRows().isEmpty());
        QVERIFY(!isBlue(QStringLiteral("胃选择框")));
        click(QStringLiteral("确认并退出按钮"));
        QVERIFY(!chooser()->isVisible());
        // Confirming the now-empty entry hides the chooser and leaves the box unticked.
        QVERIFY(!box(QStringLiteral("胃选择框"))->isChecked());
    }

    void secondRightPressIsIgnored()
    {
        rightPress(QStringLiteral("肝脏选择框"));
        rightPress(QStringLiteral("胆囊选择框"));
        // The chooser stays on the liver: same organ, same 25 rows, same position.
        QCOMPARE(m_panel->model().chooserOrgan(), 1);
        QCOMPARE(findings()->count(), 25);
        QCOMPARE(chooser()->pos(), QPoint(91, 294));
    }

    void superficialMassHasTwentySevenFindings()
    {
        // The superficial-mass box sits on the second page, so that page is shown first.
        control<QTabWidget>(QStringLiteral("器官高级选择夹"))->setCurrentIndex(1);
        rightPress(QStringLiteral("体表选择框"));
        QCOMPARE(findings()->count(), 27);
        QCOMPARE(findings()->item(26)->text(), QStringLiteral("股疝"));
        checkFinding(27, true);
        // Finding 27 has code '0', the first digit in findingcodes, so one tick gives the entry
        // "0".
        QCOMPARE(entry(32), QStringLiteral("0"));
    }

    void organsWithoutChecklistOpenNoChooser()
    {
        // Ovulation (16) and the two effusions (33, 34) have empty checklists, so a right press
        // opens nothing.
        for (const QString &name : {QStringLiteral("排卵选择框"), QStringLiteral("胸水选择框"), QStringLiteral("腹水选择框")}) {
            rightPress(name);
            QVERIFY2(!chooser()->isVisible(), qPrintable(name));
        }
        // chooserOrgan stays 0 because no chooser was ever opened.
        QCOMPARE(m_panel->model().chooserOrgan(), 0);
    }

    void effusionsAreBlueWhileTicked()
    {
        // Effusion boxes have no findings, so being ticked is enough to turn them blue. Ovulation
        // is never blue.
        QTest::mouseClick(box(QStringLiteral("胸水选择框")), Qt::LeftButton);
        QVERIFY(isBlue(QStringLiteral("胸水选择框")));
        QTest::mouseClick(box(QStringLiteral("胸水选择框")), Qt::LeftButton);
        QVERIFY(!isBlue(QStringLiteral("胸水选择框")));
        QTest::mouseClick(box(QStringLiteral("排卵选择框")), Qt::LeftButton);
        QVERIFY(!isBlue(QStringLiteral("排卵选择框")));
    }

    void pageButtonsTurnThePagesWhileTheChooserIsClosed()
    {
        auto *tabs = control<QTabWidget>(QStringLiteral("器官高级选择夹"));
        click(QStringLiteral("图形按钮1"));
        QCOMPARE(tabs->currentIndex(), 1);
        rightPress(QStringLiteral("肠选择框"));
        // While the chooser is open the page buttons do nothing. Once it is confirmed and hidden
        // they turn the page again.
        click(QStringLiteral("图形按钮2"));
        QCOMPARE(tabs->currentIndex(), 1);
        click(QStringLiteral("确认并退出按钮"));
        click(QStringLiteral("图形按钮2"));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void clearingTheSelection()
    {
        m_findings->setPlainText(QStringLiteral("所见"));
        m_impression->setPlainText(QStringLiteral("提示"));
        rightPress(QStringLiteral("肝脏选择框"));
        checkFinding(1, true);
        click(QStringLiteral("确认并退出按钮"));
        QTest::mouseClick(box(QStringLiteral("右肾选择框")), Qt::LeftButton);
        click(QStringLiteral("图形按钮1"));
        QTest::mouseClick(box(QStringLiteral("腹水选择框")), Qt::LeftButton);
        rightPress(QStringLiteral("精囊选择框"));
        checkFinding(2, true);

        // Clear selection hides the chooser, unticks every box and empties every entry. It leaves
        // both text boxes untouched.
        click(QStringLiteral("清空选择按钮"));
        QVERIFY(!chooser()->isVisible());
        for (QCheckBox *organ : control(QStringLiteral("器官高级选择夹"))->findChildren<QCheckBox *>()) {
            QVERIFY2(!organ->isChecked(), qPrintable(organ->objectName()));
            QVERIFY2(!isBlue(organ->objectName()), qPrintable(organ->objectName()));
        }
        for (int organ = 1; organ <= 35; ++organ)
            QCOMPARE(entry(organ), QStringLiteral(""));
        // chooserOrgan still names the last organ opened, the seminal vesicles (24); clearing does
        // not reset it.
        QCOMPARE(m_panel->model().chooserOrgan(), 24);
        QCOMPARE(m_findings->toPlainText(), QStringLiteral("所见"));
        QCOMPARE(m_impression->toPlainText(), QStringLiteral("提示"));
    }

    void quickRemark()
    {
        m_remarks->setPlainText(QStringLiteral("已写的备注"));
        QTest::mouseClick(box(QStringLiteral("早孕选择框")), Qt::LeftButton);
        click(QStringLiteral("快速备注按钮"));
        // The text already in the box is replaced, not kept. With only early pregnancy ticked, the
        // general remark is used.
        QCOMPARE(boxText(m_remarks), generalRemark);

        QTest::mouseClick(box(QStringLiteral("中晚孕选择框")), Qt::LeftButton);
        click(QStringLiteral("快速备注按钮"));
        // Ticking mid-late pregnancy switches the remark to the obstetric one.
        QCOMPARE(boxText(m_remarks), obstetricRemark);

        click(QStringLiteral("清空选择按钮"));
        click(QStringLiteral("快速备注按钮"));
        QCOMPARE(boxText(m_remarks), generalRemark);

        QTest::mouseClick(box(QStringLiteral("早中孕选择框")), Qt::LeftButton);
        click(QStringLiteral("快速备注按钮"));
        // Early-mid pregnancy also selects the obstetric remark.
        QCOMPARE(boxText(m_remarks), obstetricRemark);
    }

    void quickDescriptionAppendsInTheCurrentReportType()
    {
        m_findings->setPlainText(QStringLiteral("第一行\n"));
        click(QStringLiteral("快速描述按钮"));
        // With no organ ticked nothing is added. The existing line break reads back as \r\n.
        QCOMPARE(boxText(m_findings), QStringLiteral("第一行\r\n"));

        QTest::mouseClick(box(QStringLiteral("肝脏选择框")), Qt::LeftButton);
        click(QStringLiteral("快速描述按钮"));
        // In the default report kind the organ text is followed by the CDFI sentence.
        QCOMPARE(boxText(m_findings), QStringLiteral("第一行\r\n") + liverNormal + QStringLiteral("CDFI：上述脏器未探及异常血流信号。"));

        m_settings->setReportKind(ReportKind::BMode);
        m_findings->clear();
        click(QStringLiteral("快速描述按钮"));
        click(QStringLiteral("快速描述按钮"));
        // In BMode the CDFI sentence is dropped. Each click appends another copy while the liver
        // stays ticked.
        QCOMPARE(boxText(m_findings), liverNormal + liverNormal);
    }

    void lineBreaksSurviveTheBox()
    {
        click(QStringLiteral("图形按钮1"));
        QTest::mouseClick(box(QStringLiteral("颈血管选择框")), Qt::LeftButton);
        QTest::mouseClick(box(QStringLiteral("左下肢选择框")), Qt::LeftButton);
        m_settings->setReportKind(ReportKind::BMode);
        click(QStringLiteral("快速描述按钮"));
        const QString text = boxText(m_findings);
        QVERIFY(text.startsWith(QStringLiteral("双侧颈总动脉")));
        // The blank line between the carotid and leg-vessel texts, and the indent on the next
        // line, must reach the box intact.
        QVERIFY(text.contains(QStringLiteral("管腔内未见明显异常回声。\r\n\r\n    左侧股总")));
        QVERIFY(text.contains(QStringLiteral("在正常范围。\r\n    左侧股总、股深、股浅、腘、胫前、胫后、大隐")));
        // Equal counts mean every \n in the box is part of a \r\n pair.
        QCOMPARE(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
    }

    void quickConclusionUsesTheHook()
    {
        click(QStringLiteral("快速结论按钮")); // no composer yet: nothing happens
        QCOMPARE(boxText(m_impression), QStringLiteral(""));

        m_impression->setPlainText(QStringLiteral("旧\n"));
        OrganSelection seen;
        QString seenText;
        // The composer receives the current selection and the current impression text. Whatever it
        // returns becomes the whole content of the box.
        m_panel->setConclusionComposer([&](const OrganSelection &selection, const QString &current) {
            seen = selection;
            seenText = current;
            return current + QStringLiteral("1、脂肪肝。\r\n");
        });
        rightPress(QStringLiteral("肝脏选择框"));
        checkFinding(2, true);
        click(QStringLiteral("确认并退出按钮"));
        click(QStringLiteral("快速结论按钮"));
        // The current text reaches the composer with \r\n line breaks, even though it was set with
        // \n.
        QCOMPARE(seenText, QStringLiteral("旧\r\n"));
        // The selection passed in reflects the confirmed liver finding, so code 'b' for row 2.
        QVERIFY(seen.isTicked(1));
        QCOMPARE(seen.entry(1), QStringLiteral("b"));
        QCOMPARE(boxText(m_impression), QStringLiteral("旧\r\n1、脂肪肝。\r\n"));
    }
};

// Widgets are created, so this entry point sets up a full application.
QTEST_MAIN(QuickPanelTest)
#include "tst_quickpanel.moc"
