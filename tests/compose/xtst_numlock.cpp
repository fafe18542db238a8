#include "AppPaths.h"
#include "ExaminationForm.h"
#include "NumLock.h"
#include "TestFolder.h"
#include "Workstation.h"

#include <QLineEdit>
#include <QTest>

// A click into the age box switches Num Lock on, so the keypad types digits.
class NumLockTest : public QObject
{
    Q_OBJECT

private slots:
    void clickIntoTheAgeBoxSwitchesNumLockOn()
    {
        TestFolder folder;
        Workstation workstation(AppPaths::forProgramFolder(folder.path()));
        QWidget page;
        page.resize(1002, 687);
        auto *form = new ExaminationForm(&page, workstation);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        numlock::switchOff();
        QTRY_VERIFY(!numlock::isOn());
        QTest::mouseClick(form->ageEdit, Qt::LeftButton);
        QTRY_VERIFY(numlock::isOn());
        // Already on: stays on.
        QTest::mouseClick(form->ageEdit, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(numlock::isOn());
    }
};

QTEST_MAIN(NumLockTest)
#include "xtst_numlock.moc"
