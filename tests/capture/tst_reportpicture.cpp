/*
 * Checks how ReportPicture turns dropped grabs into one report picture. Each drop fills the latest
 * slot and pushes the old latest into the earlier slot; the layout code records which side the
 * latest picture takes. The composition shows one picture centred, or two side by side with a
 * white gap of five columns. The helpers paint grabs in a single colour and read back the colours
 * at chosen columns of the middle row as one string of words, so most cases need only one
 * comparison. fittedRect and composePicture are also tested on their own, along with bytes that do
 * not decode, removing pictures, and changing the canvas sizes.
 */
#include "FitPicture.h"
#include "PictureBytes.h"
#include "ReportPicture.h"

#include <QTest>

namespace {

// A grab of the whole video label, in the colour given.
QByteArray grab(QColor colour)
{
    // The size of the preview frame, so a single grab fills the report by height: 458 / 343 * 358
    // gives 478 columns.
    return pictureBytes(QSize(458, 343), colour);
}

// Reference colours. White is the background wherever no picture is painted.
const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);
const QColor kGreen(Qt::green);
const QColor kWhite(Qt::white);

// Across the middle row of the default 918 x 358 report picture: the single
// picture stands at 220 ... 697; two pictures at 0 ... 456 and 462 ... 917.
constexpr int kMiddleRow = 179;

// The colour at a few places of the report picture, as a short word for messages.
QString colours(const QImage &image, std::initializer_list<int> columns)
{
    // One word per column, in the order given, joined with spaces so that tests can pick words out
    // with QString::section.
    QStringList names;
    for (int x : columns) {
        const QRgb pixel = image.pixel(x, kMiddleRow);
        // The three picture colours are tried first, then white with 0 as the last argument. A
        // pixel that matches none is named by its hex name, so a failing comparison shows the
        // colour actually found.
        names.append(nearColour(pixel, kRed)        ? "red"
                     : nearColour(pixel, kBlue)     ? "blue"
                     : nearColour(pixel, kGreen)    ? "green"
                     : nearColour(pixel, kWhite, 0) ? "white"
                                                    : QColor(pixel).name());
    }
    return names.join(' ');
}

// Columns 0 and 456 are the edges of the left half, 457 and 461 the edges of the gap, and 462 and
// 917 the edges of the right half.
QString sideBySide(const ReportPicture &report)
{
    return colours(report.composition(), {0, 456, 457, 461, 462, 917});
}

// Columns 220 and 697 are the first and last columns of the centred single picture; 219 and 698
// lie just outside it.
QString alone(const ReportPicture &report)
{
    return colours(report.composition(), {219, 220, 697, 698});
}

} // namespace

class ReportPictureTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row fits a picture into a canvas, keeping the picture's shape, and expects the centred
    // rectangle in canvas coordinates.
    void fittedRect_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("fitted");
        // 458 / 343 * 358 = 478.03: centred at (918 - 478) / 2.
        QTest::newRow("grab in the report picture") << QSize(458, 343) << QSize(918, 358) << QRect(220, 0, 478, 358);
        // Relatively wider than the half: 343 / 458 * 457 = 342.25, centred at (358 - 342) / 2.
        QTest::newRow("grab in one half") << QSize(458, 343) << QSize(457, 358) << QRect(0, 8, 457, 342);
        // The same shape at twice the size fills the canvas exactly.
        QTest::newRow("same shape") << QSize(236, 92) << QSize(472, 184) << QRect(0, 0, 472, 184);
        // The picture is limited by height: 100 / 400 * 184 = 46 wide, centred at (472 - 46) / 2 =
        // 213.
        QTest::newRow("tall picture") << QSize(100, 400) << QSize(472, 184) << QRect(213, 0, 46, 184);
        // 457 / 1000 rounds down to a height of 0. The rectangle is still centred, at (358 - 0) /
        // 2 = 179, and is not raised to one row.
        QTest::newRow("thin line") << QSize(1000, 1) << QSize(457, 358) << QRect(0, 179, 457, 0);
        // clang-format on
    }

    void fittedRect()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, canvas);
        QFETCH(QRect, fitted);
        // The leading :: calls the free function rather than this slot of the same name.
        QCOMPARE(::fittedRect(picture, canvas), fitted);
    }

    void composeLeavesAGapOfFivePixels()
    {
        // The image is left uninitialised, so every white pixel the checks find must have been
        // painted by composePicture itself.
        QImage report(918, 358, QImage::Format_RGB32);
        // With a half of 457, the right half starts at 918 - 457 + 1 = 462, which leaves columns
        // 457 ... 461 white.
        composePicture(report, QSize(457, 358), filledPicture(QSize(458, 343), kRed), filledPicture(QSize(458, 343), kBlue));
        QCOMPARE(colours(report, {0, 456, 457, 461, 462, 917}), QStringLiteral("red red white white blue blue"));
        // Fitted into the half: rows 8 ... 349.
        QCOMPARE(QColor(report.pixel(100, 7)), kWhite);
        QCOMPARE(QColor(report.pixel(100, 8)), kRed);
        QCOMPARE(QColor(report.pixel(600, 349)), kBlue);
        QCOMPARE(QColor(report.pixel(600, 350)), kWhite);
    }

    void startsEmpty()
    {
        const ReportPicture report;
        QVERIFY(report.showsNothing());
        QCOMPARE(report.reportSize(), QSize(918, 358));
        QCOMPARE(report.halfSize(), QSize(457, 358));
        QCOMPARE(report.composition().size(), QSize(918, 358));
        // Column 459 lies in the gap, which stays white in every layout.
        QCOMPARE(QColor(report.composition().pixel(459, kMiddleRow)), kWhite);
        // The layout code starts at OnePicture before anything is dropped.
        QCOMPARE(report.pictures().layout, int(DiagnosisPicture::OnePicture));
    }

    void firstDropShowsThePictureAlone()
    {
        ReportPicture report;
        const QByteArray red = grab(kRed);
        // A first drop always goes into the latest slot and is shown alone, whatever its column.
        QVERIFY(report.dropPicture(red, 400));
        QCOMPARE(report.pictures().latest, red);
        QVERIFY(report.pictures().earlier.isEmpty());
        QCOMPARE(report.pictures().layout, int(DiagnosisPicture::OnePicture));
        QCOMPARE(alone(report), QStringLiteral("white red red white"));

        // The canvas shows the grab itself reduced to its height, 245 wide, in the middle.
        const QImage shown = report.shown();
        // The canvas seen on screen is 472 x 184, a reduced copy of the 918 x 358 composition.
        QCOMPARE(shown.size(), QSize(472, 184));
        // Copying from row 92 - 179 = -87 moves the canvas's middle row 92 onto kMiddleRow, so
        // colours() can read it. The grab scaled to 184 rows is 458 * 184 / 343 = 245 wide,
        // centred at columns 113 ... 357.
        QCOMPARE(colours(shown.copy(0, 92 - kMiddleRow, 472, 358), {112, 113, 357, 358}), QStringLiteral("white red red white"));
        // The grab reaches both the top and the bottom row of the canvas.
        QCOMPARE(QColor(shown.pixel(200, 0)), kRed);
        QCOMPARE(QColor(shown.pixel(200, 183)), kRed);
    }

    // x is a canvas column from 0 to 471. Column 236 still counts as the left half and 237 is the
    // first column of the right.
    void secondDropGoesToItsHalf_data()
    {
        // clang-format off
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("shown");
        // Dropped on the right, the latest (blue) goes right, so the earlier (red) picture goes
        // left.
        QTest::newRow("right half") << 300 << int(DiagnosisPicture::EarlierLeft)
                                    << "red red white white blue blue";
        QTest::newRow("left half") << 100 << int(DiagnosisPicture::LatestLeft) << "blue blue white white red red";
        QTest::newRow("middle column counts as left") << 236 << int(DiagnosisPicture::LatestLeft)
                                                      << "blue blue white white red red";
        QTest::newRow("first column right of the middle") << 237 << int(DiagnosisPicture::EarlierLeft)
                                                          << "red red white white blue blue";
        // clang-format on
    }

    void secondDropGoesToItsHalf()
    {
        QFETCH(int, x);
        QFETCH(int, layout);
        QFETCH(QString, shown);
        ReportPicture report;
        // The first drop's column does not matter, since a lone picture is always centred.
        report.dropPicture(grab(kRed), 50);
        QVERIFY(report.dropPicture(grab(kBlue), x));
        QCOMPARE(report.pictures().earlier, grab(kRed));
        QCOMPARE(report.pictures().latest, grab(kBlue));
        QCOMPARE(report.pictures().layout, layout);
        QCOMPARE(sideBySide(report), shown);
        // The canvas shows the whole composition reduced to its width.
        QCOMPARE(report.shown().size(), QSize(472, 184));
        // Reduced to the canvas width, 358 * 472 / 918 gives 184 rows. Columns 10 and 460 fall
        // inside the two pictures and must match the composition's first and last words.
        QCOMPARE(colours(report.shown().copy(0, 92 - kMiddleRow, 472, 358), {10, 460}),
                 shown.section(' ', 0, 0) + ' ' + shown.section(' ', 5, 5));
    }

    void thirdDropPushesTheOldestOut()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 300);
        // The old latest (blue) becomes the earlier picture and red is dropped. Green goes left
        // because it lands at column 100.
        report.dropPicture(grab(kGreen), 100);
        QCOMPARE(report.pictures().earlier, grab(kBlue));
        QCOMPARE(report.pictures().latest, grab(kGreen));
        QCOMPARE(sideBySide(report), QStringLiteral("green green white white blue blue"));
    }

    void doubleClickRemovesThePictureUnderIt_data()
    {
        // clang-format off
        QTest::addColumn<int>("secondDropX");
        QTest::addColumn<int>("clickX");
        QTest::addColumn<QByteArray>("remaining");
        QTest::addColumn<QString>("shown");
        // Red dropped first; blue second, right (red | blue) or left (blue | red).
        QTest::newRow("left of red | blue") << 300 << 100 << grab(kBlue) << "white blue blue white";
        QTest::newRow("right of red | blue") << 300 << 400 << grab(kRed) << "white red red white";
        QTest::newRow("left of blue | red") << 100 << 100 << grab(kRed) << "white red red white";
        QTest::newRow("right of blue | red") << 100 << 400 << grab(kBlue) << "white blue blue white";
        // clang-format on
    }

    void doubleClickRemovesThePictureUnderIt()
    {
        QFETCH(int, secondDropX);
        QFETCH(int, clickX);
        QFETCH(QByteArray, remaining);
        QFETCH(QString, shown);
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), secondDropX);
        // Takes canvas columns, like dropPicture.
        report.removePictureAt(clickX);
        QVERIFY(report.pictures().earlier.isEmpty());
        QCOMPARE(report.pictures().latest, remaining);
        QCOMPARE(alone(report), shown);
        QVERIFY(!report.showsNothing());

        // The next drop pairs the new picture with the one that stayed.
        report.dropPicture(grab(kGreen), 400);
        // The picture that stayed moves into the earlier slot when the next drop arrives.
        QCOMPARE(report.pictures().earlier, remaining);
    }

    void doubleClickOnOnePictureEmptiesIt()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        // Removing the only picture empties the latest slot and the display.
        report.removePictureAt(400);
        QVERIFY(report.pictures().latest.isEmpty());
        QVERIFY(report.showsNothing());
        QCOMPARE(alone(report), QStringLiteral("white white white white"));
    }

    void doubleClickOnTheMiddleColumnOnlyClearsTheCanvases()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 300);
        // The middle column belongs to neither picture: the display is cleared but both slots keep
        // their bytes.
        report.removePictureAt(236);
        QVERIFY(report.showsNothing());
        QCOMPARE(sideBySide(report), QStringLiteral("white white white white white white"));
        QCOMPARE(report.pictures().earlier, grab(kRed));
        QCOMPARE(report.pictures().latest, grab(kBlue));

        // The display comes back with the next drop.
        report.dropPicture(grab(kGreen), 300);
        QCOMPARE(sideBySide(report), QStringLiteral("blue blue white white green green"));
    }

    void whatIsNoPictureChangesNothing_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        // Three inputs that must not decode: nothing, plain text, and the first 3000 bytes of a
        // real JPEG.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        QTest::newRow("truncated JPEG") << pictureBytes(QSize(458, 343), kGreen, "JPG").left(3000);
        // clang-format on
    }

    void whatIsNoPictureChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        ReportPicture fresh;
        QVERIFY(!fresh.dropPicture(bytes, 100));
        QVERIFY(fresh.showsNothing());
        QVERIFY(fresh.pictures().latest.isEmpty());

        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 300);
        // Neither dropping nor setting a single picture may change the slots, the layout code or
        // the composition when the bytes do not decode.
        QVERIFY(!report.dropPicture(bytes, 100));
        QVERIFY(!report.setSinglePicture(bytes));
        QCOMPARE(report.pictures().earlier, grab(kRed));
        QCOMPARE(report.pictures().latest, grab(kBlue));
        QCOMPARE(report.pictures().layout, int(DiagnosisPicture::EarlierLeft));
        QCOMPARE(sideBySide(report), QStringLiteral("red red white white blue blue"));
    }

    void singlePictureKeepsTheLayoutCode()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 100);
        // Empties the earlier slot. The layout code stays LatestLeft, set by the left-side second
        // drop.
        QVERIFY(report.setSinglePicture(grab(kGreen)));
        QVERIFY(report.pictures().earlier.isEmpty());
        QCOMPARE(report.pictures().latest, grab(kGreen));
        QCOMPARE(report.pictures().layout, int(DiagnosisPicture::LatestLeft));
        QCOMPARE(alone(report), QStringLiteral("white green green white"));
    }

    void clearEmptiesBothSlots()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 300);
        report.clearPicture();
        QVERIFY(report.pictures().earlier.isEmpty());
        QVERIFY(report.pictures().latest.isEmpty());
        QVERIFY(report.showsNothing());
        QCOMPARE(sideBySide(report), QStringLiteral("white white white white white white"));
    }

    void forgettingTheEarlierPictureKeepsTheDisplay()
    {
        ReportPicture report;
        report.dropPicture(grab(kRed), 50);
        report.dropPicture(grab(kBlue), 300);
        // Only the slot is emptied; the two pictures stay drawn until the next drop.
        report.forgetEarlier();
        QVERIFY(report.pictures().earlier.isEmpty());
        QCOMPARE(sideBySide(report), QStringLiteral("red red white white blue blue"));
        report.dropPicture(grab(kGreen), 300);
        // After forgetEarlier, the next drop pairs blue with green; red no longer takes part.
        QCOMPARE(sideBySide(report), QStringLiteral("blue blue white white green green"));
    }

    void compositionFollowsTheCanvasSizes()
    {
        // A 640 x 480 card frame with the whole label as region.
        ReportPicture report;
        // The first size is the whole composition and the second is each half. The composition
        // takes the new size even before anything is dropped.
        report.setCanvasSizes(QSize(1285, 501), QSize(639, 501));
        QCOMPARE(report.composition().size(), QSize(1285, 501));
        report.dropPicture(pictureBytes(QSize(640, 480), kRed), 50);
        report.dropPicture(pictureBytes(QSize(640, 480), kBlue), 300);
        const QImage composition = report.composition();
        QCOMPARE(composition.size(), QSize(1285, 501));
        // Right half from 1285 - 639 + 1 = 647.
        QCOMPARE(QColor(composition.pixel(638, 250)), kRed);
        QCOMPARE(QColor(composition.pixel(646, 250)), kWhite);
        QCOMPARE(QColor(composition.pixel(647, 250)), kBlue);

        // A composition handed out stays as it was while the next one is made.
        report.dropPicture(pictureBytes(QSize(640, 480), kGreen), 300);
        // The image taken out earlier still shows blue, so the report must not paint into an image
        // it has already handed out.
        QCOMPARE(QColor(composition.pixel(647, 250)), kBlue);
        QCOMPARE(QColor(report.composition().pixel(647, 250)), kGreen);
    }
};

// The tests use images only and no widgets, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(ReportPictureTest)
#include "tst_reportpicture.moc"
