#include "Dialogs.h"
#include "FormOnPage.h"
#include "GbkText.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The form beside a stand-in for the page's archive button.
struct Form : FormOnPage
{
    explicit Form(const QByteArray &settings = {})
        : FormOnPage(settings)
    {
        archive = new QPushButton(QStringLiteral("记录成功！"), &page);
        form->setArchiveButton(archive);
    }

    QPushButton *archive;
};

// Chinese is typed through the input method: each character arrives committed.
static void type(QLineEdit *edit, const QString &text)
{
    for (QChar c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(edit, &event);
    }
}

// The actions of a pop-up menu that a right button shows, by caption.
static QStringList visibleActions(QMenu *menu)
{
    QStringList captions;
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            captions.append(action->text());
    menu->hide();
    return captions;
}

static QAction *action(QMenu *menu, const QString &caption, int nth = 0)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == caption && nth-- == 0)
            return a;
        if (a->menu())
            if (QAction *inner = action(a->menu(), caption))
                return inner;
    }
    return nullptr;
}

class ExaminationFormTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { dialogs::setScripted(true); }

    void sexToggles()
    {
        Form f;
        f.form->sexEdit->setFocus();
        QTRY_COMPARE(f.form->sexEdit->text(), QStringLiteral("男"));
        QTest::mouseClick(f.form->sexLabel, Qt::LeftButton);
        QCOMPARE(f.form->sexEdit->text(), QStringLiteral("女"));
        QTest::mouseClick(f.form->sexLabel, Qt::LeftButton);
        QCOMPARE(f.form->sexEdit->text(), QStringLiteral("男"));
        // A double-click always ends with "女".
        QTest::mouseDClick(f.form->sexEdit, Qt::LeftButton);
        QCOMPARE(f.form->sexEdit->text(), QStringLiteral("女"));
        f.form->sexEdit->setText(QStringLiteral("未知"));
        QTest::mouseClick(f.form->sexEdit, Qt::LeftButton);
        QCOMPARE(f.form->sexEdit->text(), QStringLiteral("男"));
        QCOMPARE(f.archive->text(), QStringLiteral("记录备案"));
    }

    void ageUnitMenu()
    {
        Form f;
        QTest::mousePress(f.form->ageUnitLabel, Qt::RightButton);
        QTRY_VERIFY(f.form->ageUnitMenu->isVisible());
        QCOMPARE(visibleActions(f.form->ageUnitMenu), (QStringList{"岁", "月", "天"}));
        action(f.form->ageUnitMenu, "月")->trigger();
        QCOMPARE(f.form->ageUnitLabel->text(), QStringLiteral("月"));
    }

    void addressKindMovesTheBandAndIsStored()
    {
        Form f;
        QTest::mousePress(f.form->addressLabel, Qt::RightButton);
        QTRY_VERIFY(f.form->addressKindMenu->isVisible());
        QCOMPARE(visibleActions(f.form->addressKindMenu), (QStringList{"地址", "住院号", "门诊号", "床号", "部位"}));
        f.form->addressEdit->setText(QStringLiteral("12床"));
        action(f.form->addressKindMenu, "住院号")->trigger();
        QCOMPARE(f.form->addressLabel->text(), QStringLiteral("住院号"));
        QCOMPARE(f.form->addressLabel->width(), 36);
        QCOMPARE(f.form->addressEdit->geometry(), QRect(292, 15, 90, 22));
        QCOMPARE(f.form->departmentLabel->x(), 388);
        QCOMPARE(f.form->departmentCombo->geometry(), QRect(414, 15, 72, 22));
        QCOMPARE(f.stored("dz", "dzh"), QStringLiteral("1"));
        action(f.form->addressKindMenu, "床号")->trigger();
        QCOMPARE(f.form->addressEdit->geometry(), QRect(282, 15, 90, 22));
        QCOMPARE(f.form->departmentCombo->geometry(), QRect(404, 15, 82, 22));
        QCOMPARE(f.stored("dz", "dzh"), QStringLiteral("3"));
        QCOMPARE(f.form->addressEdit->text(), QStringLiteral("12床"));
    }

    void typingADepartmentFillsItsDoctors()
    {
        Form f(gbk::encode("[sjks]\r\n内科=王五§§李四§\r\n外科=\r\n"));
        QComboBox *referring = f.form->referringDoctorCombo;
        referring->setEditText(QStringLiteral("赵六"));
        type(f.form->departmentCombo->lineEdit(), QStringLiteral("内"));
        QCOMPARE(referring->count(), 0);
        QCOMPARE(referring->currentText(), QString());
        type(f.form->departmentCombo->lineEdit(), QStringLiteral("科"));
        QCOMPARE(referring->count(), 3);
        QCOMPARE(referring->itemText(0), QStringLiteral("王五"));
        QCOMPARE(referring->itemText(2), QStringLiteral("李四"));
        QCOMPARE(referring->currentIndex(), -1);
        QCOMPARE(referring->currentText(), QString());
        QCOMPARE(f.hint, QStringLiteral("当前用16开纸打印报告，若需A4纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));
        QCOMPARE(f.archive->text(), QStringLiteral("记录备案"));
    }

    void choosingADepartmentFromTheList()
    {
        Form f(gbk::encode("[sjks]\r\n内科=王五§\r\n外科=张三§\r\n[set]\r\nbgdzz=1\r\n"));
        QComboBox *department = f.form->departmentCombo;
        department->setCurrentIndex(0);
        department->showPopup();
        department->hidePopup();
        f.form->referringDoctorCombo->setEditText(QStringLiteral("王五"));
        department->setCurrentIndex(1);
        emit department->activated(1);
        QCOMPARE(f.form->referringDoctorCombo->count(), 1);
        QCOMPARE(f.form->referringDoctorCombo->itemText(0), QStringLiteral("张三"));
        QCOMPARE(f.form->referringDoctorCombo->currentText(), QString());
        QCOMPARE(f.hint, QStringLiteral("当前用A4纸打印报告，若需16开纸打印请右击<打印报告>按钮或到设置标签页进行设置。"));
    }

    void withoutDepartmentsTypingLeavesTheDoctorsAlone()
    {
        Form f;
        f.form->referringDoctorCombo->addItem(QStringLiteral("王五"));
        type(f.form->departmentCombo->lineEdit(), QStringLiteral("内科"));
        QCOMPARE(f.form->referringDoctorCombo->count(), 1);
    }

    void aClickIntoTheNameMarksTheExaminationChanged()
    {
        Form f;
        QTest::mouseClick(f.form->nameEdit, Qt::LeftButton);
        QCOMPARE(f.archive->text(), QStringLiteral("记录备案"));
        QVERIFY(f.hint.startsWith(QStringLiteral("当前用16开纸打印报告")));
        f.archive->setText(QStringLiteral("记录失败！"));
        f.form->findingsEdit->setFocus();
        QTRY_COMPARE(f.archive->text(), QStringLiteral("记录备案"));
    }

    void reportMenuOffersClearingOnlyForItsOwnBox_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("visible");
        const QStringList sizeOnly{"字体大小"};
        const QStringList withClear{"字体大小", "清空"};
        QTest::newRow("empty findings") << 0 << "" << sizeOnly;
        QTest::newRow("findings") << 0 << "肝大" << withClear;
        QTest::newRow("spaces only") << 1 << "  　 " << sizeOnly;
        QTest::newRow("impression") << 1 << "脂肪肝" << withClear;
        QTest::newRow("remarks") << 2 << "x" << withClear;
    }
    void reportMenuOffersClearingOnlyForItsOwnBox()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QStringList, visible);
        Form f;
        const QList<QPlainTextEdit *> boxes{f.form->findingsEdit, f.form->impressionEdit, f.form->remarksEdit};
        for (QPlainTextEdit *b : boxes)
            b->setPlainText(QStringLiteral("别的"));
        boxes.at(box)->setPlainText(text);
        // The remarks box opens its menu on release, the others on press.
        if (box == 2)
            QTest::mouseRelease(boxes.at(box)->viewport(), Qt::RightButton);
        else
            QTest::mousePress(boxes.at(box)->viewport(), Qt::RightButton);
        QTRY_VERIFY(f.form->reportMenu->isVisible());
        QCOMPARE(visibleActions(f.form->reportMenu), visible);
        if (visible.contains("清空")) {
            action(f.form->reportMenu, "清空", box)->trigger();
            for (int i = 0; i < 3; ++i)
                QCOMPARE(boxes.at(i)->toPlainText(), i == box ? QString() : QStringLiteral("别的"));
        }
    }

    void fontSizeAppliesToAllThreeBoxesAndIsStored()
    {
        Form f;
        QSignalSpy changed(&f.settings, &Settings::inputFontSizeChanged);
        action(f.form->reportMenu, "四号14磅")->trigger();
        for (QPlainTextEdit *b : {f.form->findingsEdit, f.form->impressionEdit, f.form->remarksEdit})
            QCOMPARE(b->font().pointSize(), 14);
        QCOMPARE(f.stored("set", "ztdx"), QStringLiteral("14"));
        QCOMPARE(f.settings.inputFontSize(), 14);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Settings(f.folder.file("set.dll")).inputFontSize(), 14);
    }

    void doubleClickOnALabelEmptiesItsBox()
    {
        Form f;
        f.form->findingsEdit->setPlainText("a");
        f.form->impressionEdit->setPlainText("b");
        f.form->remarksEdit->setPlainText("c");
        QTest::mouseDClick(f.form->remarksLabel, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.form->remarksEdit->toPlainText(), QString());
        QCOMPARE(f.form->findingsEdit->toPlainText(), QStringLiteral("a"));
        QCOMPARE(f.form->impressionEdit->toPlainText(), QStringLiteral("b"));
    }

    void clearingThePatientKeepsTheDay()
    {
        Form f(gbk::encode("[jcys]\r\njcysxm=张三§\r\n[sjks]\r\n内科=王五§\r\n"));
        f.form->nameEdit->setText("李");
        f.form->sexEdit->setText("女");
        f.form->ageEdit->setText("30");
        f.form->addressEdit->setText("x");
        f.form->ageUnitLabel->setText("月");
        f.form->departmentCombo->setEditText("内科");
        f.form->referringDoctorCombo->setEditText("王五");
        f.form->examiningDoctorCombo->setEditText("张三");
        f.form->examinationDate->setDate(QDate(2026, 1, 2));
        for (QPlainTextEdit *b : {f.form->findingsEdit, f.form->impressionEdit, f.form->remarksEdit})
            b->setPlainText("t");
        f.form->clearPatient();
        for (QLineEdit *e : {f.form->nameEdit, f.form->sexEdit, f.form->ageEdit, f.form->addressEdit})
            QVERIFY(e->text().isEmpty());
        for (QPlainTextEdit *b : {f.form->findingsEdit, f.form->impressionEdit, f.form->remarksEdit})
            QVERIFY(b->toPlainText().isEmpty());
        QCOMPARE(f.form->ageUnitLabel->text(), QStringLiteral("月"));
        QCOMPARE(f.form->departmentCombo->currentText(), QStringLiteral("内科"));
        QCOMPARE(f.form->referringDoctorCombo->currentText(), QStringLiteral("王五"));
        QCOMPARE(f.form->examiningDoctorCombo->currentText(), QStringLiteral("张三"));
        QCOMPARE(f.form->examinationDate->date(), QDate(2026, 1, 2));
        QTRY_VERIFY(f.form->nameEdit->hasFocus());
    }
};

QTEST_MAIN(ExaminationFormTest)
#include "tst_examinationform.moc"
