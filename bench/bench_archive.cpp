// Archiving, searching and deleting on the large archive: bench_archive. Uses the
// 300,000-record archive that bench_records generates into bench-data/ beside this
// program (run bench_records first). What it appends is deleted again; the year
// deletion runs on a copy, so the archive stays as it was.
//
// Figures: archiving one examination with its report picture, JPEG encoding
// included (target 50 ms); a search over the whole archive in each scope, to the
// first rows (50 ms) and to the last (300 ms); deleting a year (1 s); the largest
// resident memory (250 MB). A search's rows go into the result list's model, and
// its last row counts once the list could show it. With --searches only the
// searches run, for comparing alternatives back to back.
#include "Archiving.h"
#include "NodeActions.h"
#include "RecordSearch.h"
#include "RecordStore.h"
#include "ReportPicture.h"
#include "SearchResultsModel.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double millisSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The processor time of the whole process: on a shared machine it moves less
// than the time on the clock.
double processorMillis()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

struct Report
{
    bool allWithin = true;

    void add(const char *what, double value, double target, const char *unit = "ms")
    {
        const bool within = value <= target;
        allWithin = allWithin && within;
        std::printf("%-48s %9.1f %s (target %.0f): %s\n", what, value, unit, target, within ? "within" : "OVER");
        std::fflush(stdout);
    }
};

// A report picture of the size the default capture region gives, with some
// structure so that JPEG has work to do.
QImage reportPicture()
{
    const QSize size = ReportPicture().reportSize();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter p(&picture);
    for (int i = 0; i < 40; ++i) {
        p.setPen(QColor::fromHsv(0, 0, 80 + i * 4));
        p.drawEllipse(QPoint(size.width() / 2, size.height() / 2), i * 9, i * 6);
    }
    p.drawText(20, 30, QStringLiteral("LOGIQ 5 Pro  12.3 cm"));
    return picture;
}

ExaminationValues examination(int n)
{
    ExaminationValues v;
    v.name = QStringLiteral("测试%1").arg(n);
    v.sex = n % 2 ? QStringLiteral("男") : QStringLiteral("女");
    v.age = QStringLiteral("45");
    v.ageUnit = QStringLiteral("岁");
    v.addressCaption = QStringLiteral("住院号");
    v.address = QStringLiteral("100234");
    v.department = QStringLiteral("内科");
    v.findings = QString(40, QChar(u'肝')) + QStringLiteral("。");
    v.impression = QStringLiteral("肝脏未见明显异常");
    v.date = QDate(2999, 1, 1 + n % 28);
    v.referringDoctor = QStringLiteral("王医师");
    v.examiningDoctor = QStringLiteral("李医师");
    return v;
}

struct SearchFigures
{
    double first = -1;
    double last = 0;
    double processor = 0;
    int rows = 0;
};

// Every text and the icon of a row, as the list reads them to show it.
void readRow(const QAbstractItemModel &model, int row)
{
    for (int column = 0; column < model.columnCount(); ++column)
        model.index(row, column).data();
    model.index(row, 0).data(Qt::DecorationRole);
}

SearchFigures timeSearch(RecordStore &store, const search::Criteria &criteria)
{
    search::RecordSearch search(store);
    SearchResultsModel model;
    model.setStore(store);
    QObject::connect(&search, &search::RecordSearch::found, &model, &SearchResultsModel::append);
    SearchFigures f;
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&search, &search::RecordSearch::found, [&] {
        if (f.first < 0) {
            readRow(model, 0);
            f.first = millisSince(clock);
        }
    });
    QObject::connect(&search, &search::RecordSearch::finished, &loop, &QEventLoop::quit);
    const double processorBefore = processorMillis();
    clock.start();
    search.start(criteria);
    loop.exec();
    f.rows = model.rowCount();
    if (f.rows > 0)
        readRow(model, f.rows - 1);
    f.last = millisSince(clock);
    f.processor = processorMillis() - processorBefore;
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    const QString path = folder + QStringLiteral("/records-300000.edb");
    if (!QFile::exists(path))
        fail("no archive: run bench_records once to generate bench-data/records-300000.edb");
    std::printf("archive of 300,000 records, %.0f MB; the machine may be shared, figures are noisy\n",
                double(QFileInfo(path).size()) / 1048576);
    const bool searchesOnly = app.arguments().contains(QStringLiteral("--searches"));
    Report report;
    RecordStore store;
    if (store.open(path) != RecordStore::OpenResult::Opened)
        fail("cannot open the archive");

    // Archiving: each one encodes the picture and appends in one transaction.
    if (!searchesOnly) {
        const QImage picture = reportPicture();
        const int first = store.recordCount();
        std::vector<double> times;
        for (int n = 0; n < 20; ++n) {
            QElapsedTimer clock;
            clock.start();
            if (archiving::archive(store, examination(n), picture) < 0)
                fail("archiving failed");
            times.push_back(millisSince(clock));
        }
        std::sort(times.begin(), times.end());
        std::printf("report picture %dx%d, %lld bytes as JPEG\n", picture.width(), picture.height(),
                    qlonglong(store.read(store.recordCount() - 1)->picture.size()));
        report.add("archive one examination, median of 20", times[times.size() / 2], 50);
        report.add("archive one examination, slowest of 20", times.back(), 50);
        if (!store.deleteSubtree(first))
            fail("cannot delete what was appended");
    }

    // Searching the whole archive, once per scope and once by name.
    struct Case
    {
        const char *what;
        search::Criteria criteria;
    };
    const Case cases[] = {
        {"search 关键字 \"囊肿\"", {{}, {}, {}, QStringLiteral("囊肿"), {}, search::Scope::All}},
        {"search 描述 \"结节\"", {{}, {}, {}, QStringLiteral("结节"), {}, search::Scope::Findings}},
        {"search 诊断 \"CDFI\" without \"血流\"", {{}, {}, {}, QStringLiteral("cdfi"), QStringLiteral("血流"), search::Scope::Impression}},
        {"search 关键字 \"女\"", {{}, {}, {}, QStringLiteral("女"), {}, search::Scope::All}},
        {"search name \"欧阳\"", {QStringLiteral("欧阳"), {}, {}, {}, {}, search::Scope::All}},
        {"search examining doctor \"司马伟\"", {{}, {}, QStringLiteral("司马伟"), {}, {}, search::Scope::All}},
    };
    for (const Case &c : cases) {
        const SearchFigures f = timeSearch(store, c.criteria);
        std::printf("%s: %d rows\n", c.what, f.rows);
        report.add("  first rows", f.first, 50);
        report.add("  last row", f.last, 300);
        std::printf("  processor time to the last row %17.1f ms\n", f.processor);
    }
    store.close();

    // Deleting a year in the middle, on a copy.
    if (!searchesOnly) {
        const QString copy = folder + QStringLiteral("/bench-archive-copy.edb");
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            fail("cannot copy the archive");
        if (store.open(copy) != RecordStore::OpenResult::Opened)
            fail("cannot open the copy");
        const int year = store.shape().childAt(TreeShape::kRoot, store.shape().childCount(TreeShape::kRoot) / 2);
        const int examinations = nodeactions::count(store, year);
        QElapsedTimer clock;
        clock.start();
        nodeactions::deleteNode(store, year);
        const double took = millisSince(clock);
        std::printf("deleted a year of %d examinations\n", examinations);
        report.add("delete a year", took, 1000);
        store.close();
        QFile::remove(copy);
    }

    report.add("largest resident memory", double(peakKilobytes()) / 1024, 250, "MB");
    std::printf("summary: %s\n", report.allWithin ? "every figure within its target" : "some figures OVER their targets");
    return 0;
}
