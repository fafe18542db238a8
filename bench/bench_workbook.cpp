// "导出全员" of a ten-year archive of 300,000 records: the time to a finished
// workbook, the memory the export adds, and the longest time the window's thread
// waited meanwhile while it kept reading the store as the record tree does.
//
// bench_workbook [archive]. The archive is the one bench_records generates (texts
// of realistic length and a picture per examination), by default from bench-data/
// beside this program: its file is copied once, the original never touched.
// Without one, an archive of the same shape is generated, without pictures.
#include "BenchMemory.h"
#include "LargeArchive.h"
#include "RecordStore.h"
#include "WorkbookExportJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRecords = 300000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Ten years of examinations, 2,500 a month, with the texts the export writes.
bool generate(const QString &path)
{
    if (!fixture::writeLargeArchive(path, kRecords))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const char *fill = "UPDATE records SET "
                       "时间 = 32874.0 + (node_id * 3652 / 300002) + (node_id % 600) / 1440.0, "
                       "姓名 = substr('王李张刘陈杨黄赵周吴', 1 + node_id % 10, 1) || substr('伟芳娜敏静丽强磊军洋', 1 + node_id % 7, 1), "
                       "性别 = 1 + node_id % 2, 年龄 = CAST(1 + node_id % 90 AS TEXT), 年龄单位 = (node_id % 20 = 0), "
                       "地址标识 = node_id % 5, 地址 = '城关镇幸福路' || (node_id % 300) || '号', "
                       "诊断 = '肝脏大小形态正常，包膜光滑，实质回声均匀。胆囊壁光滑，腔内未见明显异常回声。' || node_id, "
                       "送检科室 = substr('内科外科儿科妇科', 1 + 2 * (node_id % 4), 2), 送检医师 = '李医生', 检查医师 = '王医生' "
                       "WHERE 图片索引 = 2";
    const bool ok = sqlite3_exec(db, fill, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The floor: the same rows of the same file written by libxlsxwriter alone, read
// through SQLite's C API in one statement, with the cells' texts made by
// snprintf; no Qt, no thread, no progress, no temporary file beside the target.
// What the library itself costs for the workbook, compressing included.
double floorSeconds(const QString &archivePath, const QString &target)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_open_v2(archivePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db,
                              "SELECT 时间, 姓名, 性别, 年龄单位, 年龄, 地址标识, 地址, 诊断, 送检科室, 送检医师, 检查医师 "
                              "FROM records WHERE 图片索引 BETWEEN 0 AND 3 ORDER BY node_id",
                              -1, &s, nullptr)
               != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(target.toUtf8().constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "sheet1");
    lxw_format *format = workbook_add_format(book);
    format_set_font_name(format, "宋体");
    format_set_font_size(format, 10);
    format_set_text_wrap(format);
    auto text = [&](int column) {
        const unsigned char *t = sqlite3_column_text(s, column);
        return t ? reinterpret_cast<const char *>(t) : "";
    };
    lxw_row_t row = 1;
    char date[64];
    char age[64];
    while (sqlite3_step(s) == SQLITE_ROW) {
        const double days = sqlite3_column_double(s, 0);
        const int minutes = int((days - int(days)) * 1440);
        std::snprintf(date, sizeof date, "%d年%d月%d日%d时%d分", 1900 + int(days) / 365, 1 + int(days) % 12, 1 + int(days) % 28,
                      minutes / 60, minutes % 60);
        std::snprintf(age, sizeof age, "%s%s", text(4), sqlite3_column_int(s, 3) ? "月" : "岁");
        const int kind = sqlite3_column_int(s, 5);
        const char *cells[13] = {date,    text(1), sqlite3_column_int(s, 2) == 1 ? "男" : "女", age, "", "", "", "", "", text(7), text(8),
                                 text(9), text(10)};
        cells[4 + std::clamp(kind, 0, 4)] = text(6);
        for (lxw_col_t column = 0; column < 13; ++column)
            worksheet_write_string(sheet, row, column, cells[column], format);
        ++row;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    const bool written = workbook_close(book) == LXW_NO_ERROR;
    return written ? double(clock.elapsed()) / 1000 : -1;
}

QString archive(const QString &generated)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/workbook-300000.edb");
    if (QFileInfo::exists(path))
        return path;
    if (QFileInfo::exists(generated)) {
        std::printf("copying %s\n", qPrintable(generated));
        std::fflush(stdout);
        return QFile::copy(generated, path + ".copy") && QFile::rename(path + ".copy", path) ? path : QString();
    }
    std::printf("generating an archive without pictures\n");
    std::fflush(stdout);
    return generate(path + ".building") && QFile::rename(path + ".building", path) ? path : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString path = archive(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                          : QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/records-300000.edb"));
    RecordStore store;
    if (path.isEmpty() || store.open(path) != RecordStore::OpenResult::Opened) {
        std::printf("no archive\n");
        return 1;
    }
    QTemporaryDir desktop;
    const QString target = desktop.filePath(QStringLiteral("全员.xlsx"));

    WorkbookExportJob job(store);
    workbookexport::Outcome outcome;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    // When it came: time into the export, and rows written by then.
    qint64 longestWaitAt = 0;
    int longestWaitRows = 0;
    long peakKilobytes = 0;
    int reads = 0;
    // The window's thread: a tick every 5 ms reads a caption as the tree does when
    // it paints; the longest gap beyond the tick is the longest the thread waited.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 wait = sinceTick.restart() - 5;
        if (wait > longestWait) {
            longestWait = wait;
            longestWaitAt = clock.elapsed();
            longestWaitRows = job.written();
        }
        store.look(int(reads++ * 7919 % store.recordCount()));
        peakKilobytes = std::max(peakKilobytes, residentKilobytes());
    });
    QObject::connect(&job, &WorkbookExportJob::finished, [&](const workbookexport::Outcome &o) {
        outcome = o;
        app.quit();
    });

    const long before = residentKilobytes();
    const double cpuBefore = cpuSeconds();
    clock.start();
    sinceTick.start();
    tick.start();
    job.start({QDate(1900, 1, 1), QDate(2099, 12, 31), std::nullopt, {}}, target);
    app.exec();
    const double seconds = double(clock.elapsed()) / 1000;
    const double cpu = cpuSeconds() - cpuBefore;
    const double growth = double(peakKilobytes - before) / 1024;

    if (outcome.result != workbookexport::Outcome::Result::Written) {
        std::printf("export failed: %s\n", qPrintable(outcome.reason));
        return 1;
    }
    std::printf("archive: %d records, %d examinations\n", store.recordCount(), outcome.rows);
    std::printf("导出全员 to a finished file: %.2f s (processor time %.2f s)\n", seconds, cpu);
    std::printf("workbook: %.1f MB\n", double(QFileInfo(target).size()) / 1e6);
    std::printf("memory growth: %.1f MB\n", growth);
    std::printf("window thread: %d store reads meanwhile, longest wait %lld ms, %.2f s into the export with %d rows written\n", reads,
                longestWait, double(longestWaitAt) / 1000, longestWaitRows);
    store.close();
    const double floor = floorSeconds(path, desktop.filePath(QStringLiteral("floor.xlsx")));
    std::printf("floor, the same rows through libxlsxwriter and SQLite's C API alone: %.2f s (ratio %.2f)\n", floor,
                floor > 0 ? seconds / floor : 0);
    std::printf("summary: %d rows in %.2f s (target 5; the library alone %.2f s), memory +%.1f MB (target 60), window waited at "
                "most %lld ms (target 20)\n",
                outcome.rows, seconds, floor, growth, longestWait);
    return 0;
}
