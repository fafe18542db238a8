#include "FormOnPage.h"
#include "NumLock.h"

#include <QLineEdit>
#include <QTest>

// A click into the age box switches Num Lock on, so the keypad types digits.
class NumLockTest : public QObject
{
    Q_OBJECT

private slots:
    void clickIntoTheAgeBoxSwitchesNumLockOn()
    {
        FormOnPage f;
        ExaminationForm *form = f.form;
        const FormControls fields(form);
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));

        numlock::switchOff();
        QTRY_VERIFY(!numlock::isOn());
        QTest::mouseClick(fields.ageEdit, Qt::LeftButton);
        QTRY_VERIFY(numlock::isOn());
        // Already on: stays on.
        QTest::mouseClick(fields.ageEdit, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(numlock::isOn());
    }
};

QTEST_MAIN(NumLockTest)
#include "xtst_numlock.moc"
