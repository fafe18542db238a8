// Real drags on a real X server: a thumbnail dragged from the picture list onto
// the diagnosis canvas, and a picture file dragged there from another program.
// The mouse is driven by xdotool; the other program is this executable started
// again as a file drag source.
#include "CapturePage.h"
#include "DiagnosisCanvas.h"
#include "PictureBytes.h"
#include "PictureListView.h"
#include "TestHome.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QSocketNotifier>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

const QString kDragSourceOption = QStringLiteral("--file-drag-source");
// Where the other program's window stands on the screen, clear of the page.
const QRect kSourceWindow(1100, 760, 120, 120);

// The capture area on a page at the screen's corner, with a stand-in for the
// form's diagnosis canvas at its place on the page.
struct Page : CapturePage
{
    Page()
    {
        page.setGeometry(0, 0, 1002, 687);
        canvas = new QLabel(&page);
        canvas->setObjectName(QStringLiteral("诊断画板"));
        canvas->setGeometry(493, 71, 472, 184);
        area->attachDiagnosisCanvas(canvas);
        page.show();
    }

    QString list(const QString &name, QColor colour)
    {
        const QImage picture = filledPicture(QSize(458, 343), colour);
        const QString path = folder.write(QStringLiteral("超声检查图片/2024-3-5 %1.bmp").arg(name), pictureBytes(picture, "BMP"));
        area->pictures().append(path, picture);
        return path;
    }

    QPoint thumbnail(int row) const
    {
        PictureListView *view = area->pictureView();
        return view->viewport()->mapToGlobal(view->visualRect(area->pictures().index(row)).center());
    }

    QPoint onCanvas(int x) const { return canvas->mapToGlobal(QPoint(x, 90)); }

    const DiagnosisPicture &pictures() const { return area->diagnosisCanvas()->reportPicture().pictures(); }

    QLabel *canvas;
};

// Presses the left button at `from`, moves in steps to `to` and releases there,
// paced so that the drag has begun before the mouse travels. Runs on its own,
// while the test keeps the event loop (and the drag's own loop) turning.
void startDrag(QProcess &xdotool, QPoint from, QPoint to)
{
    QStringList arguments{"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.3", "mousedown", "1", "sleep",
                          "0.3"};
    const QPoint start = from + QPoint(20, 20);
    for (const QPoint at : {start, (start + to) / 2, to - QPoint(3, 0), to}) {
        arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
                  << "0.3";
    }
    arguments << "mouseup"
              << "1";
    xdotool.start(QStringLiteral("xdotool"), arguments);
}

// Waits for the process to end while the window keeps handling what it sends.
bool hasEnded(QProcess &process)
{
    return QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 10000);
}

// The other program: a window that starts a drag of the files named on its
// command line when the mouse is pressed and moved in it, offering to copy or
// move them as a file manager does. It prints "ready" once shown and the action
// the drop took, and stays until its input is closed: the target fetches the
// dropped data from it after the drag has ended on its side.
class FileDragSource : public QWidget
{
public:
    explicit FileDragSource(const QStringList &files)
        : m_files(files)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(kSourceWindow);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_dragging)
            return;
        m_dragging = true;
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString &file : m_files)
            urls.append(QUrl::fromLocalFile(file));
        mime->setUrls(urls);
        drag->setMimeData(mime);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        std::printf("%s\n", action == Qt::CopyAction ? "copy" : action == Qt::MoveAction ? "move" : "ignore");
        std::fflush(stdout);
    }

private:
    QStringList m_files;
    bool m_dragging = false;
};

int runFileDragSource(int argc, char **argv)
{
    QApplication app(argc, argv);
    FileDragSource source(QApplication::arguments().mid(2));
    source.show();
    if (!QTest::qWaitForWindowExposed(&source))
        return 1;
    QSocketNotifier inputClosed(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&inputClosed, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

class PictureDragTest : public QObject
{
    Q_OBJECT

private slots:
    void thumbnailDraggedOntoTheCanvas()
    {
        Page p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        const QString red = p.list("9-7-30", Qt::red);
        p.list("9-7-31", Qt::blue);
        QSignalSpy dropped(p.area->diagnosisCanvas(), &DiagnosisCanvas::pictureDropped);

        QProcess xdotool;
        startDrag(xdotool, p.thumbnail(0), p.onCanvas(100));
        QVERIFY(dropped.wait(10000));
        QVERIFY(hasEnded(xdotool));
        QCOMPARE(p.pictures().latest, p.folder.read(QStringLiteral("超声检查图片/2024-3-5 9-7-30.bmp")));
        QCOMPARE(p.canvas->pixmap().toImage().pixelColor(236, 92), QColor(Qt::red));

        // Released beside the canvas, over the video, the drag changes nothing: the
        // next drop, on the canvas's right half, is only the second.
        startDrag(xdotool, p.thumbnail(1), QPoint(200, 200));
        QVERIFY(hasEnded(xdotool));
        startDrag(xdotool, p.thumbnail(1), p.onCanvas(400));
        QVERIFY(dropped.wait(10000));
        QVERIFY(hasEnded(xdotool));
        QCOMPARE(dropped.size(), 2);
        QCOMPARE(p.pictures().earlier, p.folder.read(QStringLiteral("超声检查图片/2024-3-5 9-7-30.bmp")));
        QCOMPARE(p.pictures().layout, int(DiagnosisPicture::EarlierLeft));
        const QImage shown = p.canvas->pixmap().toImage();
        QCOMPARE(shown.pixelColor(10, 92), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(460, 92), QColor(Qt::blue));
        QVERIFY(QFile::exists(red));
    }

    void fileDraggedFromAnotherProgram()
    {
        Page p;
        QVERIFY(QTest::qWaitForWindowExposed(&p.page));
        const QString file = p.folder.write(QStringLiteral("别处/外来 图片.png"), pictureBytes(QSize(640, 480), Qt::green, "PNG"));
        QSignalSpy dropped(p.area->diagnosisCanvas(), &DiagnosisCanvas::pictureDropped);

        QProcess source;
        source.start(QCoreApplication::applicationFilePath(), {kDragSourceOption, file});
        QVERIFY(source.waitForReadyRead(10000));
        QCOMPARE(source.readLine().trimmed(), QByteArray("ready"));

        QProcess xdotool;
        startDrag(xdotool, kSourceWindow.center(), p.onCanvas(300));
        QVERIFY(dropped.wait(10000));
        QVERIFY(hasEnded(xdotool));
        QCOMPARE(p.pictures().latest, p.folder.read(QStringLiteral("别处/外来 图片.png")));
        QCOMPARE(p.canvas->pixmap().toImage().pixelColor(236, 92), QColor(Qt::green));

        // The other program was told the file was copied, so it keeps its file.
        QTRY_VERIFY_WITH_TIMEOUT(source.canReadLine(), 10000);
        QCOMPARE(source.readLine().trimmed(), QByteArray("copy"));
        QVERIFY(QFile::exists(file));
        source.closeWriteChannel();
        QVERIFY(source.waitForFinished(10000));
    }

private:
    TestHome m_home;
};

int main(int argc, char **argv)
{
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kDragSourceOption)
        return runFileDragSource(argc, argv);
    QApplication app(argc, argv);
    PictureDragTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "xtst_picturedrag.moc"
