// The record store with a large archive: 300,000 examinations over ten years
// (2,500 a month) with texts of realistic length and a small picture each.
// Measures opening the database with loading the record tree, reading one whole
// record as the record display does, NextSerial, SubtreeEnd, deleting a month in
// the middle, and the resident memory after loading.
//
// The archive is generated once into bench-data/ beside this program and copied
// for every run, so that the deletion starts from the same table each time.
#include "BenchMemory.h"
#include "RecordStore.h"
#include "RecordTreeModel.h"
#include "RecordTreePanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFirstYear = 2015;
constexpr int kYears = 10;
constexpr int kPerMonth = 2500;
constexpr int kPictureBytes = 3000;

class TextMaker
{
public:
    QString pick(const QStringList &from) { return from.at(int(m_random.bounded(quint32(from.size())))); }
    int between(int low, int high) { return low + int(m_random.bounded(quint32(high - low + 1))); }

    QString name()
    {
        static const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "周", "吴", "欧阳", "司马"};
        static const QStringList given{"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛"};
        QString out = pick(surnames) + pick(given);
        if (between(0, 1))
            out += pick(given);
        return out;
    }

    QString sentences(int minChars, int maxChars)
    {
        static const QStringList pool{
            "肝脏大小形态正常，包膜光滑，实质回声均匀，肝内管道结构清晰。",
            "胆囊大小正常，壁光滑，腔内未见明显异常回声。",
            "胰腺大小形态正常，实质回声均匀，主胰管未见扩张。",
            "脾脏大小形态正常，实质回声均匀。",
            "双肾大小形态正常，皮髓质分界清晰，集合系统未见分离。",
            "膀胱充盈良好，壁光滑，腔内未见明显异常回声。",
            "子宫前位，大小约mm×mm×mm，肌层回声均匀，内膜厚约mm。",
            "甲状腺左叶内见一低回声结节，大小约mm×mm，边界清，形态规则。",
            "CDFI：病灶内及周边未见明显血流信号。",
            "门静脉内径约mm，血流通畅。",
        };
        QString out;
        const int target = between(minChars, maxChars);
        while (out.size() < target)
            out += pick(pool);
        return out;
    }

    StoredRecord examination(const QDate &date)
    {
        StoredRecord r;
        r.name = name();
        r.caption = QString::number(date.day()) + QStringLiteral("—") + r.name;
        r.sex = between(1, 2);
        r.icon = r.sex == 1 ? 0 : 2;
        r.selectedIcon = r.icon + 1;
        r.ageUnit = between(0, 20) == 0 ? 1 : 0;
        r.age = QString::number(between(1, 90));
        r.addressKind = between(0, 4);
        r.address = r.addressKind == 0 ? pick({"城关镇幸福路", "东城区解放北路", "新华街道光明社区"}) + QString::number(between(1, 300)) + "号"
                                       : QString::number(between(100000, 999999));
        r.department = pick({"内科", "外科", "妇产科", "儿科", "急诊科", "体检中心", "泌尿外科"});
        r.findings = sentences(150, 500);
        r.impression = sentences(20, 80);
        r.remarks = between(0, 4) == 0 ? QStringLiteral("建议复查") : QString();
        r.referringDoctor = name();
        r.examiningDoctor = name();
        r.time = QDateTime(date, QTime(between(8, 17), between(0, 59)));
        r.picture = QByteArray(kPictureBytes, char(between(0, 255)));
        return r;
    }

private:
    QRandomGenerator m_random{20240601};
};

bool generate(const QString &path)
{
    const QString building = path + QStringLiteral(".building");
    if (!RecordStore::createRecordStore(building))
        return false;
    RecordStore store;
    if (store.open(building) != RecordStore::OpenResult::Opened)
        return false;
    TextMaker make;
    for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const bool ok = store.batch([&] {
                for (int n = 0; n < kPerMonth; ++n) {
                    const QDate date(year, month, 1 + n * 28 / kPerMonth);
                    if (store.appendExamination(make.examination(date)).isEmpty())
                        return false;
                }
                return true;
            });
            if (!ok)
                return false;
        }
        std::printf("generated %d\n", year);
        std::fflush(stdout);
    }
    store.close();
    return QFile::rename(building, path);
}

double millisSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Mean, 99th percentile and maximum of repeated calls. On a shared machine the
// maximum of thousands of sub-millisecond calls measures the scheduler; the
// percentile is the figure held against the targets of single calls.
struct Spread
{
    double mean = 0;
    double p99 = 0;
    double max = 0;
};

template <typename Work>
Spread measure(int runs, Work &&work)
{
    std::vector<double> samples;
    Spread s;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work(i);
        samples.push_back(millisSince(clock));
        s.mean += samples.back() / runs;
    }
    std::sort(samples.begin(), samples.end());
    s.p99 = samples[size_t(runs - 1) * 99 / 100];
    s.max = samples.back();
    return s;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString dataFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(dataFolder);
    const QString archive = dataFolder + QStringLiteral("/records-300k.edb");
    if (!QFile::exists(archive)) {
        std::printf("generating the archive once into %s\n", qPrintable(archive));
        std::fflush(stdout);
        QElapsedTimer clock;
        clock.start();
        if (!generate(archive)) {
            std::fprintf(stderr, "generating the archive failed\n");
            return 1;
        }
        std::printf("generated in %.1f s\n", millisSince(clock) / 1000);
    }
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("超声.edb"));
    if (!QFile::copy(archive, path)) {
        std::fprintf(stderr, "cannot copy the archive\n");
        return 1;
    }
    std::printf("archive %.0f MB, in the file cache\n", double(QFileInfo(path).size()) / 1048576);

    RecordStore store;
    RecordTreePanel panel(nullptr);
    panel.setStore(store);
    panel.show();

    // Opening with the exclusive lock and loading the tree, until the tree is painted.
    const Spread open = measure(5, [&](int) {
        store.close();
        if (store.open(path) != RecordStore::OpenResult::Opened) {
            std::fprintf(stderr, "cannot open the archive\n");
            std::exit(1);
        }
        panel.loadTree();
        panel.tree()->repaint();
        QCoreApplication::processEvents();
    });
    const int records = store.recordCount();
    const double residentMb = double(residentKilobytes()) / 1024;
    std::printf("records %d, years shown %d\n", records, panel.model()->rowCount());
    std::printf("open and load the tree: mean %.1f ms, max %.1f ms\n", open.mean, open.max);
    std::printf("memory after loading: %.1f MB resident\n", residentMb);

    QRandomGenerator random(7);
    QList<int> examinations;
    for (int i = 0; i < 2000; ++i) {
        int position = int(random.bounded(quint32(records)));
        while (store.look(position).icon >= 4)
            ++position;
        examinations.append(position);
    }
    qint64 bytes = 0;
    const Spread read = measure(int(examinations.size()), [&](int i) { bytes += store.read(examinations.at(i))->findings.size(); });
    std::printf("read one whole record: mean %.3f ms, 99%% %.3f ms, max %.3f ms\n", read.mean, read.p99, read.max);

    int serial = 0;
    const Spread nextSerial = measure(10000, [&](int) { serial = store.nextSerial(); });
    std::printf("NextSerial (%d): mean %.4f ms, 99%% %.4f ms, max %.4f ms\n", serial, nextSerial.mean,
                nextSerial.p99, nextSerial.max);

    const int lastYear = panel.model()->positionOf(panel.model()->index(kYears - 1, 0));
    int end = 0;
    const Spread subtreeEndYear = measure(1000, [&](int i) { end = store.subtreeEnd(i % 2 ? 0 : lastYear); });
    const Spread subtreeEndAny = measure(10000, [&](int i) { end += store.subtreeEnd(examinations.at(i % 2000) - 1); });
    const double subtreeEnd = std::max(subtreeEndYear.p99, subtreeEndAny.p99);
    std::printf("SubtreeEnd of a year: mean %.4f ms, 99%% %.4f ms, max %.4f ms; of other nodes: mean %.4f ms, "
                "99%% %.4f ms, max %.4f ms\n",
                subtreeEndYear.mean, subtreeEndYear.p99, subtreeEndYear.max, subtreeEndAny.mean, subtreeEndAny.p99,
                subtreeEndAny.max);

    // June of the fifth year, with the year and the month expanded in the tree.
    RecordTreeModel &model = *panel.model();
    const QModelIndex year = model.index(kYears / 2 - 1, 0);
    const QModelIndex june = model.index(5, 0, year);
    panel.tree()->expand(year);
    panel.tree()->expand(june);
    const int month = model.positionOf(june);
    const int removed = store.subtreeEnd(month) - month + 1;
    QElapsedTimer clock;
    clock.start();
    const bool deleted = store.deleteSubtree(month);
    QCoreApplication::processEvents();
    const double deleteMs = millisSince(clock);
    std::printf("delete a month in the middle (%d records): %.1f ms%s\n", removed, deleteMs, deleted ? "" : " FAILED");

    const bool within = open.max <= 500 && read.p99 <= 5 && deleted && deleteMs <= 300 && nextSerial.p99 <= 1
        && subtreeEnd <= 1 && residentMb <= 200;
    std::printf("records %d: open+load max %.0f ms (500), read 99%% %.2f ms (5), delete month %.0f ms (300), "
                "NextSerial 99%% %.3f ms (1), SubtreeEnd 99%% %.3f ms (1), memory %.0f MB (200): %s\n",
                records, open.max, read.p99, deleteMs, nextSerial.p99, subtreeEnd, residentMb,
                within ? "within targets" : "OUT OF TARGET");
    return bytes > 0 && end != 0 ? 0 : 1;
}
