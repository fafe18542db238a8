#include "FormOnPage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

// The sex box as the doctor meets it: real mouse clicks through the X server,
// where the box takes the focus and the press together.
class SexClickTest : public QObject
{
    Q_OBJECT

private:
    static void xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start("xdotool", arguments);
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 0);
    }

    // Clicks with the real mouse at the middle of the control, `clicks` times in a row.
    static void click(QWidget *control, int clicks = 1)
    {
        const QPoint at = control->mapToGlobal(control->rect().center());
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", QString::number(clicks), "--delay",
                 "60", "1"});
    }

    // What the box shows once the X server's events have all arrived.
    static QString settled(QLineEdit *box)
    {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
        return box->text();
    }

private slots:
    void firstClickIntoAnEmptyBoxGivesMale()
    {
        FormOnPage f;
        ExaminationForm *form = f.form;
        const FormControls fields(form);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        fields.nameEdit->setFocus();

        click(fields.sexEdit);
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("男"));
        QVERIFY(fields.sexEdit->hasFocus());
        click(fields.sexEdit);
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("女"));
        click(fields.sexEdit);
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("男"));

        // A double click always ends with "女".
        fields.sexEdit->clear();
        fields.nameEdit->setFocus();
        click(fields.sexEdit, 2);
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("女"));

        // Reaching the empty box by the keyboard fills "男" as before.
        fields.sexEdit->clear();
        fields.nameEdit->setFocus();
        xdotool({"key", "Tab"});
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("男"));
        QVERIFY(fields.sexEdit->hasFocus());

        // A click on the label toggles without the focus.
        fields.sexEdit->clear();
        fields.nameEdit->setFocus();
        click(fields.sexLabel);
        QCOMPARE(settled(fields.sexEdit), QStringLiteral("男"));
    }
};

QTEST_MAIN(SexClickTest)
#include "xtst_sexclick.moc"
