/*
 * Checks, for each AddressKind, the caption that address::caption gives it and the widths and edit
 * position that address::layoutFor returns for that caption.
 */
#include "AddressKind.h"

#include <QTest>

class AddressKindTest : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        // clang-format off
        QTest::addColumn<AddressKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<int>("departmentWidth");
        // Across these rows labelWidth plus departmentWidth is always 108 (26 + 82, 36 + 72), and
        // the two-character captions get the narrow 26.
        QTest::newRow("0") << AddressKind::Address << "地址" << 26 << 82;
        QTest::newRow("1") << AddressKind::InpatientNumber << "住院号" << 36 << 72;
        QTest::newRow("2") << AddressKind::OutpatientNumber << "门诊号" << 36 << 72;
        QTest::newRow("3 is narrow") << AddressKind::BedNumber << "床号" << 26 << 82;
        QTest::newRow("4") << AddressKind::BodyPart << "部位" << 26 << 82;
        // clang-format on
    }
    void layouts()
    {
        QFETCH(AddressKind, kind);
        QFETCH(QString, caption);
        QFETCH(int, labelWidth);
        QFETCH(int, departmentWidth);
        QCOMPARE(address::caption(kind), caption);
        const address::Layout layout = address::layoutFor(caption);
        QCOMPARE(layout.labelWidth, labelWidth);
        QCOMPARE(layout.departmentWidth, departmentWidth);
        // editLeft is expected to lie 256 past labelWidth: 256 + 26 = 282 and 256 + 36 = 292.
        QCOMPARE(layout.editLeft, labelWidth == 26 ? 282 : 292);
    }
};

// QTEST_APPLESS_MAIN runs the slots with no application object.
QTEST_APPLESS_MAIN(AddressKindTest)
#include "tst_addresskind.moc"
