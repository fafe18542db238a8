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

using namespace Qt::Literals::StringLiterals;

namespace {

const QString obstetricRemark = u"胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。受胎儿体位、透声条件等因素限制未能完全探查到胎儿颅内细微结构及五官（双眼、双耳、鼻、口唇）、手指、脚指等小器官细微结构情况。胆脾胰尚未能清楚显示。双肾受体位、遮挡等因素影响不能保证同时探及。孕18周后因各种影响因素不能保证所检查项目均能完整检查到。孕30周后因宫内拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排出。"_s;
const QString generalRemark = u"肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。消瘦、畸形、胃肠胀气、腹肌紧张、行动不便、不配合等可增加超声扫查盲区。某些脏器如胆囊管、输尿管、输卵管、阑尾通常不能显示，仅明显肿大扩张时方可能显示。含气空腔脏器如胃肠多不能显示，填充液体排空气体后方可显示。胆囊、胰腺建议空腹检查。膀胱、前列腺、子宫附件建议充盈膀胱后检查。"_s;
const QString liverNormal = u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，肝外胆管内径mm。"_s;

} // namespace

class QuickPanelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<QWidget> m_page;
    QuickPanel *m_panel = nullptr;
    QPlainTextEdit *m_findings = nullptr;
    QPlainTextEdit *m_impression = nullptr;
    QPlainTextEdit *m_remarks = nullptr;

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return findControl<T>(m_page.get(), name);
    }
    QCheckBox *box(const QString &name) const { return control<QCheckBox>(name); }
    QWidget *chooser() const { return control(u"疾病选择外形框"_s); }
    QListWidget *findings() const { return control<QListWidget>(u"疾病选择列表框"_s); }

    void rightPress(const QString &boxName) { QTest::mousePress(box(boxName), Qt::RightButton); }
    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // The doctor checks or unchecks the row-th finding (1-based) of the open chooser.
    void checkFinding(int row, bool checked)
    {
        findings()->item(row - 1)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    QList<int> checkedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < findings()->count(); ++row)
            if (findings()->item(row)->checkState() == Qt::Checked)
                rows << row + 1;
        return rows;
    }
    bool isBlue(const QString &boxName) const
    {
        return box(boxName)->palette().color(QPalette::WindowText) == QColor(Qt::blue);
    }
    QString entry(int organ) const { return m_panel->model().selection().entry(organ); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_settings = std::make_unique<Settings>(m_folder->file("set.dll"));
        m_page = std::make_unique<QWidget>();
        m_page->resize(1002, 687);
        m_panel = new QuickPanel(*m_settings, m_page.get());
        m_findings = new QPlainTextEdit(m_page.get());
        m_impression = new QPlainTextEdit(m_page.get());
        m_remarks = new QPlainTextEdit(m_page.get());
        m_panel->setTextBoxes(m_findings, m_impression, m_remarks);
        m_page->show();
    }

    void cleanup() { m_page.reset(); }

    void standsAtItsPlaces()
    {
        auto *group = control<QGroupBox>(u"快捷分组框"_s);
        QCOMPARE(group->geometry(), QRect(10, 517, 460, 154));
        QCOMPARE(group->title(), u"快捷"_s);
        auto *tabs = control<QTabWidget>(u"器官高级选择夹"_s);
        QCOMPARE(tabs->parentWidget(), group);
        QCOMPARE(tabs->geometry(), QRect(67, 7, 388, 136));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->widget(0)->findChildren<QCheckBox *>().size(), 22);
        QCOMPARE(tabs->widget(1)->findChildren<QCheckBox *>().size(), 12);
        // Without headers the pages take the whole tab, so the lowest row fits.
        QVERIFY(tabs->widget(0)->rect().contains(box(u"中晚孕选择框"_s)->geometry()));

        const struct { QString name; QString caption; QRect place; } buttons[] = {
            {u"清空选择按钮"_s, u"清空选择"_s, {14, 18, 60, 26}},
            {u"快速描述按钮"_s, u"快速描述"_s, {14, 52, 60, 26}},
            {u"快速结论按钮"_s, u"快速结论"_s, {14, 85, 60, 26}},
            {u"快速备注按钮"_s, u"快速备注"_s, {14, 119, 60, 26}},
        };
        for (const auto &b : buttons) {
            auto *button = control<QPushButton>(b.name);
            QCOMPARE(button->parentWidget(), group);
            QCOMPARE(button->text(), b.caption);
            QCOMPARE(button->geometry(), b.place);
        }
        QCOMPARE(control(u"图形按钮1"_s)->parentWidget(), tabs->widget(0));
        QCOMPARE(control(u"图形按钮2"_s)->parentWidget(), tabs->widget(1));
        QCOMPARE(control(u"图形按钮2"_s)->geometry(), QRect(362, 118, 18, 18));

        QVERIFY(!chooser()->isVisible());
        QCOMPARE(chooser()->parentWidget(), m_page.get());
        QCOMPARE(chooser()->size(), QSize(216, 240));
        QCOMPARE(findings()->geometry(), QRect(1, 1, 214, 206));
        QCOMPARE(control<QPushButton>(u"清空所有项按钮"_s)->geometry(), QRect(6, 211, 80, 24));
        QCOMPARE(control<QPushButton>(u"确认并退出按钮"_s)->text(), u"确认并退出"_s);
        QCOMPARE(control<QPushButton>(u"确认并退出按钮"_s)->geometry(), QRect(130, 211, 80, 24));
    }

    void organBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tag");
        QTest::newRow("liver") << u"肝脏选择框"_s << u"肝脏"_s << 0 << QRect(24, 12, 48, 24) << u"1"_s;
        QTest::newRow("bladder") << u"膀胱选择框"_s << u"膀胱"_s << 0 << QRect(24, 46, 48, 24) << u"9"_s;
        QTest::newRow("ovulation") << u"排卵选择框"_s << u"测排卵"_s << 0 << QRect(213, 79, 48, 24) << u"16"_s;
        QTest::newRow("mid-late pregnancy") << u"中晚孕选择框"_s << u"中晚孕"_s << 0 << QRect(213, 112, 48, 24) << u"22"_s;
        QTest::newRow("intestine") << u"肠选择框"_s << u"肠"_s << 1 << QRect(24, 12, 48, 24) << u"23"_s;
        QTest::newRow("right eye") << u"右眼选择框"_s << u"右眼"_s << 1 << QRect(277, 12, 48, 24) << u"27"_s;
        QTest::newRow("carotid") << u"颈血管选择框"_s << u"颈动脉"_s << 1 << QRect(24, 46, 48, 24) << u"29"_s;
        QTest::newRow("right leg") << u"右下肢选择框"_s << u"右下肢血管"_s << 1 << QRect(87, 46, 64, 24) << u"30"_s;
        QTest::newRow("left leg") << u"左下肢选择框"_s << u"左下肢血管"_s << 1 << QRect(150, 46, 57, 24) << u"31"_s;
        QTest::newRow("abdominal effusion") << u"腹水选择框"_s << u"腹腔积液"_s << 1 << QRect(339, 46, 48, 24) << u"34"_s;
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
        QCOMPARE(organ->parentWidget(), control<QTabWidget>(u"器官高级选择夹"_s)->widget(page));
        QCOMPARE(organ->geometry(), place);
        QCOMPARE(organ->property("tag").toString(), tag);
        QVERIFY(!organ->isChecked());
        QVERIFY(!isBlue(name));
    }

    void chooserOpensAboveTheLiver()
    {
        m_findings->setGeometry(m_page->rect()); // a control the chooser must cover
        rightPress(u"肝脏选择框"_s);
        QVERIFY(chooser()->isVisible());
        QCOMPARE(chooser()->pos(), QPoint(91, 294));
        QWidget *onTop = m_page->childAt(chooser()->geometry().center());
        QVERIFY(onTop == chooser() || chooser()->isAncestorOf(onTop));
        QCOMPARE(findings()->count(), 25);
        QCOMPARE(findings()->item(0)->text(), u"肝增大"_s);
        QCOMPARE(findings()->item(24)->text(), u"壶腹部癌"_s);
        QCOMPARE(m_panel->model().chooserOrgan(), 1);
    }

    void findingsAreKeptInTickOrderAndConfirmed()
    {
        rightPress(u"肝脏选择框"_s);
        checkFinding(5, true); // 肝囊肿
        checkFinding(2, true); // 脂肪肝
        QCOMPARE(entry(1), u"eb"_s);
        QVERIFY(isBlue(u"肝脏选择框"_s));
        QVERIFY(!box(u"肝脏选择框"_s)->isChecked());

        click(u"确认并退出按钮"_s);
        QVERIFY(box(u"肝脏选择框"_s)->isChecked());
        QVERIFY(!chooser()->isVisible());

        // Reopened, the chooser shows what the entry holds, whatever the order.
        rightPress(u"肝脏选择框"_s);
        QCOMPARE(checkedRows(), QList<int>({2, 5}));
        checkFinding(5, false);
        QCOMPARE(entry(1), u"b"_s);
        QVERIFY(isBlue(u"肝脏选择框"_s));
        checkFinding(2, false);
        QCOMPARE(entry(1), u""_s);
        QVERIFY(!isBlue(u"肝脏选择框"_s));
    }

    void aClickOnAFindingsTextTicksIt()
    {
        rightPress(u"肝脏选择框"_s);
        QWidget *rows = findings()->viewport();
        const QRect row = findings()->visualItemRect(findings()->item(4)); // 肝囊肿
        const QPoint text(row.left() + 60, row.center().y());
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        QCOMPARE(checkedRows(), QList<int>{5});
        QCOMPARE(entry(1), u"e"_s);
        QVERIFY(isBlue(u"肝脏选择框"_s));

        // The check square still works, and so does the text a second time.
        const QPoint square(row.left() + 8, row.center().y());
        QTest::mouseClick(rows, Qt::LeftButton, {}, square);
        QVERIFY(checkedRows().isEmpty());
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        QTest::mouseClick(rows, Qt::LeftButton, {}, text);
        QVERIFY(checkedRows().isEmpty());
        QCOMPARE(entry(1), u""_s);
        // Only the left button ticks.
        QTest::mouseClick(rows, Qt::RightButton, {}, text);
        QVERIFY(checkedRows().isEmpty());
    }

    void confirmingNothingOnlyHides()
    {
        QTest::mouseClick(box(u"胆囊选择框"_s), Qt::LeftButton);
        rightPress(u"胆囊选择框"_s);
        click(u"确认并退出按钮"_s);
        QVERIFY(!chooser()->isVisible());
        QVERIFY(box(u"胆囊选择框"_s)->isChecked());

        rightPress(u"胰腺选择框"_s);
        click(u"确认并退出按钮"_s);
        QVERIFY(!box(u"胰腺选择框"_s)->isChecked());
    }

    void clearAllItemsKeepsTheChooserAndTheTick()
    {
        QTest::mouseClick(box(u"脾脏选择框"_s), Qt::LeftButton);
        rightPress(u"脾脏选择框"_s);
        checkFinding(1, true);
        checkFinding(4, true);
        click(u"清空所有项按钮"_s);
        QCOMPARE(entry(4), u""_s);
        QVERIFY(checkedRows().isEmpty());
        QVERIFY(!isBlue(u"脾脏选择框"_s));
        QVERIFY(chooser()->isVisible());
        QVERIFY(box(u"脾脏选择框"_s)->isChecked());
    }

    void confirmedPregnancyStageUnticksTheOthers_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("otherOrgan");
        QTest::newRow("uterus") << u"子宫选择框"_s << 13;
        QTest::newRow("mid-late pregnancy") << u"中晚孕选择框"_s << 22;
    }
    void confirmedPregnancyStageUnticksTheOthers()
    {
        QFETCH(QString, other);
        QFETCH(int, otherOrgan);
        rightPress(other);
        checkFinding(1, true);
        click(u"确认并退出按钮"_s);
        QVERIFY(box(other)->isChecked());
        QVERIFY(isBlue(other));

        rightPress(u"早孕选择框"_s);
        checkFinding(2, true);
        click(u"确认并退出按钮"_s);
        QVERIFY(box(u"早孕选择框"_s)->isChecked());
        QVERIFY(isBlue(u"早孕选择框"_s));
        QVERIFY(!box(other)->isChecked());
        QVERIFY(!isBlue(other));
        QCOMPARE(entry(otherOrgan), u""_s);
        const auto ticked = control(u"器官高级选择夹"_s)->findChildren<QCheckBox *>();
        QCOMPARE(std::count_if(ticked.begin(), ticked.end(), [](QCheckBox *b) { return b->isChecked(); }), 1);
    }

    void tickingEarlyEarlyPregnancyResetsTheOtherStages()
    {
        for (const QString &name : {u"子宫选择框"_s, u"右附件选择框"_s}) {
            rightPress(name);
            checkFinding(1, true);
            click(u"确认并退出按钮"_s);
        }
        QVERIFY(isBlue(u"子宫选择框"_s));
        QTest::mouseClick(box(u"早早孕选择框"_s), Qt::LeftButton);
        QVERIFY(box(u"早早孕选择框"_s)->isChecked());
        for (const QString &name : {u"子宫选择框"_s, u"早孕选择框"_s, u"早中孕选择框"_s, u"中晚孕选择框"_s}) {
            QVERIFY2(!box(name)->isChecked(), qPrintable(name));
            QVERIFY2(!isBlue(name), qPrintable(name));
        }
        QCOMPARE(entry(13), u""_s);
        QVERIFY(isBlue(u"右附件选择框"_s));
        QVERIFY(box(u"右附件选择框"_s)->isChecked());
    }

    void exclusiveClickHidesTheChooserOfAnUntickedOrgan()
    {
        QTest::mouseClick(box(u"右附件选择框"_s), Qt::LeftButton);
        rightPress(u"右附件选择框"_s);
        checkFinding(3, true);
        QTest::mouseClick(box(u"排卵选择框"_s), Qt::LeftButton);
        QVERIFY(!chooser()->isVisible());
        QVERIFY(!box(u"右附件选择框"_s)->isChecked());
        QCOMPARE(entry(14), u""_s);
        QVERIFY(!isBlue(u"右附件选择框"_s));

        // Confirming an adnexa finding leaves ovulation monitoring alone.
        rightPress(u"左附件选择框"_s);
        checkFinding(1, true);
        click(u"确认并退出按钮"_s);
        QVERIFY(box(u"排卵选择框"_s)->isChecked());
        QVERIFY(box(u"左附件选择框"_s)->isChecked());
    }

    void untickingTheChoosersOrganEmptiesItsList()
    {
        rightPress(u"胃选择框"_s);
        checkFinding(2, true);
        click(u"确认并退出按钮"_s);
        rightPress(u"胃选择框"_s);
        QTest::mouseClick(box(u"胃选择框"_s), Qt::LeftButton); // untick
        QVERIFY(chooser()->isVisible());
        QCOMPARE(entry(7), u""_s);
        QVERIFY(checkedRows().isEmpty());
        QVERIFY(!isBlue(u"胃选择框"_s));
        click(u"确认并退出按钮"_s);
        QVERIFY(!chooser()->isVisible());
        QVERIFY(!box(u"胃选择框"_s)->isChecked());
    }

    void secondRightPressIsIgnored()
    {
        rightPress(u"肝脏选择框"_s);
        rightPress(u"胆囊选择框"_s);
        QCOMPARE(m_panel->model().chooserOrgan(), 1);
        QCOMPARE(findings()->count(), 25);
        QCOMPARE(chooser()->pos(), QPoint(91, 294));
    }

    void superficialMassHasTwentySevenFindings()
    {
        control<QTabWidget>(u"器官高级选择夹"_s)->setCurrentIndex(1);
        rightPress(u"体表选择框"_s);
        QCOMPARE(findings()->count(), 27);
        QCOMPARE(findings()->item(26)->text(), u"股疝"_s);
        checkFinding(27, true);
        QCOMPARE(entry(32), u"0"_s);
    }

    void organsWithoutChecklistOpenNoChooser()
    {
        for (const QString &name : {u"排卵选择框"_s, u"胸水选择框"_s, u"腹水选择框"_s}) {
            rightPress(name);
            QVERIFY2(!chooser()->isVisible(), qPrintable(name));
        }
        QCOMPARE(m_panel->model().chooserOrgan(), 0);
    }

    void effusionsAreBlueWhileTicked()
    {
        QTest::mouseClick(box(u"胸水选择框"_s), Qt::LeftButton);
        QVERIFY(isBlue(u"胸水选择框"_s));
        QTest::mouseClick(box(u"胸水选择框"_s), Qt::LeftButton);
        QVERIFY(!isBlue(u"胸水选择框"_s));
        QTest::mouseClick(box(u"排卵选择框"_s), Qt::LeftButton);
        QVERIFY(!isBlue(u"排卵选择框"_s));
    }

    void pageButtonsTurnThePagesWhileTheChooserIsClosed()
    {
        auto *tabs = control<QTabWidget>(u"器官高级选择夹"_s);
        click(u"图形按钮1"_s);
        QCOMPARE(tabs->currentIndex(), 1);
        rightPress(u"肠选择框"_s);
        click(u"图形按钮2"_s);
        QCOMPARE(tabs->currentIndex(), 1);
        click(u"确认并退出按钮"_s);
        click(u"图形按钮2"_s);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void clearingTheSelection()
    {
        m_findings->setPlainText(u"所见"_s);
        m_impression->setPlainText(u"提示"_s);
        rightPress(u"肝脏选择框"_s);
        checkFinding(1, true);
        click(u"确认并退出按钮"_s);
        QTest::mouseClick(box(u"右肾选择框"_s), Qt::LeftButton);
        click(u"图形按钮1"_s);
        QTest::mouseClick(box(u"腹水选择框"_s), Qt::LeftButton);
        rightPress(u"精囊选择框"_s);
        checkFinding(2, true);

        click(u"清空选择按钮"_s);
        QVERIFY(!chooser()->isVisible());
        for (QCheckBox *organ : control(u"器官高级选择夹"_s)->findChildren<QCheckBox *>()) {
            QVERIFY2(!organ->isChecked(), qPrintable(organ->objectName()));
            QVERIFY2(!isBlue(organ->objectName()), qPrintable(organ->objectName()));
        }
        for (int organ = 1; organ <= 35; ++organ)
            QCOMPARE(entry(organ), u""_s);
        QCOMPARE(m_panel->model().chooserOrgan(), 24);
        QCOMPARE(m_findings->toPlainText(), u"所见"_s);
        QCOMPARE(m_impression->toPlainText(), u"提示"_s);
    }

    void quickRemark()
    {
        m_remarks->setPlainText(u"已写的备注"_s);
        QTest::mouseClick(box(u"早孕选择框"_s), Qt::LeftButton);
        click(u"快速备注按钮"_s);
        QCOMPARE(boxText(m_remarks), generalRemark);

        QTest::mouseClick(box(u"中晚孕选择框"_s), Qt::LeftButton);
        click(u"快速备注按钮"_s);
        QCOMPARE(boxText(m_remarks), obstetricRemark);

        click(u"清空选择按钮"_s);
        click(u"快速备注按钮"_s);
        QCOMPARE(boxText(m_remarks), generalRemark);

        QTest::mouseClick(box(u"早中孕选择框"_s), Qt::LeftButton);
        click(u"快速备注按钮"_s);
        QCOMPARE(boxText(m_remarks), obstetricRemark);
    }

    void quickDescriptionAppendsInTheCurrentReportType()
    {
        m_findings->setPlainText(u"第一行\n"_s);
        click(u"快速描述按钮"_s);
        QCOMPARE(boxText(m_findings), u"第一行\r\n"_s);

        QTest::mouseClick(box(u"肝脏选择框"_s), Qt::LeftButton);
        click(u"快速描述按钮"_s);
        QCOMPARE(boxText(m_findings), u"第一行\r\n"_s + liverNormal + u"CDFI：上述脏器未探及异常血流信号。"_s);

        m_settings->setReportKind(ReportKind::BMode);
        m_findings->clear();
        click(u"快速描述按钮"_s);
        click(u"快速描述按钮"_s);
        QCOMPARE(boxText(m_findings), liverNormal + liverNormal);
    }

    void lineBreaksSurviveTheBox()
    {
        click(u"图形按钮1"_s);
        QTest::mouseClick(box(u"颈血管选择框"_s), Qt::LeftButton);
        QTest::mouseClick(box(u"左下肢选择框"_s), Qt::LeftButton);
        m_settings->setReportKind(ReportKind::BMode);
        click(u"快速描述按钮"_s);
        const QString text = boxText(m_findings);
        QVERIFY(text.startsWith(u"双侧颈总动脉"_s));
        QVERIFY(text.contains(u"管腔内未见明显异常回声。\r\n\r\n    左侧股总"_s));
        QVERIFY(text.contains(u"在正常范围。\r\n    左侧股总、股深、股浅、腘、胫前、胫后、大隐"_s));
        QCOMPARE(text.count(u'\n'), text.count(u"\r\n"_s));
    }

    void quickConclusionUsesTheHook()
    {
        click(u"快速结论按钮"_s); // no composer yet: nothing happens
        QCOMPARE(boxText(m_impression), u""_s);

        m_impression->setPlainText(u"旧\n"_s);
        OrganSelection seen;
        QString seenText;
        m_panel->setConclusionComposer([&](const OrganSelection &selection, const QString &current) {
            seen = selection;
            seenText = current;
            return current + u"1、脂肪肝。\r\n"_s;
        });
        rightPress(u"肝脏选择框"_s);
        checkFinding(2, true);
        click(u"确认并退出按钮"_s);
        click(u"快速结论按钮"_s);
        QCOMPARE(seenText, u"旧\r\n"_s);
        QVERIFY(seen.isTicked(1));
        QCOMPARE(seen.entry(1), u"b"_s);
        QCOMPARE(boxText(m_impression), u"旧\r\n1、脂肪肝。\r\n"_s);
    }
};

QTEST_MAIN(QuickPanelTest)
#include "tst_quickpanel.moc"
