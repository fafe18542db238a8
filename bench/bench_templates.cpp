// The personal template window on a doctor's large template file: 2,000 templates
// in 40 organs, texts of realistic length. Measures opening the window (reading the
// file, building the tree and the boxes, showing it), and a rename and a move as
// the doctor does them in the tree (file, tree and pages), each many times.
#include "Dialogs.h"
#include "TemplateFile.h"
#include "TemplateWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Forty organs of fifty templates each give the 2,000 templates the limits below are set for.
constexpr int kOrgans = 40;
constexpr int kTemplatesPerOrgan = 50;
constexpr int kRounds = 20;
// These limits judge the medians only; the worst times are printed but never decide PASS or FAIL.
constexpr double kOpenLimitMs = 150;
constexpr double kChangeLimitMs = 50;

struct Times
{
    double median = 0;
    double worst = 0;
};

// The list is taken by value, so sorting leaves the caller's list alone; the median is the element
// at size / 2, so for the 40 rename times it is the 21st smallest. It needs at least one value.
Times summary(QList<double> millis)
{
    std::sort(millis.begin(), millis.end());
    return {millis.at(millis.size() / 2), millis.last()};
}

double millisSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Each text joins two of the four findings with a newline, picked by (organ + t) % 4 and t % 4, so
// neighbouring templates differ: organ 1, template 2 takes finding 3, then finding 2. It returns
// false at the first save that does not report Done.
bool writeLargeFile(const QString &path)
{
    const QStringList findings{
        "肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm。",
        "胆囊大小正常，壁光滑，腔内见一强回声团，大小约mmXmm，后方伴声影，随体位改变而移动。",
        "甲状腺左叶内见一低回声结节，大小约mmXmm，边界清，形态规则，内部回声均匀，CDFI：周边见少许血流信号。",
        "子宫前位，大小约mmXmmXmm，肌层回声均匀，内膜厚约mm，双侧附件区未见明显异常回声。",
    };
    TemplateFile file(path);
    for (int organ = 0; organ < kOrgans; ++organ) {
        for (int t = 0; t < kTemplatesPerOrgan; ++t) {
            const QString text = findings.at((organ + t) % findings.size()) + "\n" + findings.at(t % findings.size());
            if (file.save(QStringLiteral("器官%1").arg(organ), QStringLiteral("疾病名称%1-%2").arg(organ).arg(t),
                          {text, QStringLiteral("结论%1。").arg(t)})
                != TemplateChange::Done)
                return false;
        }
    }
    return true;
}

// Finds the tree's context-menu action by its visible caption; a missing caption stops the run
// with qFatal, so nothing is timed against the wrong item.
QAction *treeAction(TemplateWindow &window, const QString &caption)
{
    for (QAction *action : window.findChild<QMenu *>(QStringLiteral("树形框右键"))->actions()) {
        if (action->text() == caption)
            return action;
    }
    qFatal("no menu item %s", qPrintable(caption));
}

// "重命名", the new name typed into the label and Enter.
void renameInTree(TemplateWindow &window, QTreeWidget *tree, QTreeWidgetItem *item, const QString &name)
{
    // The item is made current before the action fires, as the doctor selects it before using the
    // menu.
    tree->setCurrentItem(item);
    treeAction(window, QStringLiteral("重命名"))->trigger();
    QLineEdit *editor = nullptr;
    // The label editor is taken to be the last visible line edit among the tree's children.
    for (QLineEdit *e : tree->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    if (!editor)
        qFatal("no label editor");
    editor->setText(name);
    // Enter goes straight to the editor, and processEvents lets the commit and whatever it sets
    // off finish inside the timed span.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
}

// A move is two menu steps: "平移此项" on the picked item, then "移动到此项前" on the target.
void moveInTree(TemplateWindow &window, QTreeWidget *tree, QTreeWidgetItem *picked, QTreeWidgetItem *target)
{
    tree->setCurrentItem(picked);
    treeAction(window, QStringLiteral("平移此项"))->trigger();
    tree->setCurrentItem(target);
    treeAction(window, QStringLiteral("移动到此项前"))->trigger();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A refused change would wait for a click; it is counted instead.
    dialogs::setScripted(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("个人模板.txt"));
    if (!writeLargeFile(path)) {
        std::fprintf(stderr, "cannot write the template file\n");
        return 1;
    }
    std::printf("template file: %d organs, %d templates, %lld bytes\n", kOrgans, kOrgans * kTemplatesPerOrgan,
                qint64(QFileInfo(path).size()));

    // Every question to the file reads it whole, and so does every change, once.
    QList<double> reading;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Building the file reads it; checking the organ count makes sure the read really
        // happened.
        const TemplateFile file(path);
        if (file.organs().size() != kOrgans)
            qFatal("organs not read");
        reading.append(millisSince(clock));
    }
    const Times read = summary(reading);
    std::printf("read the file once: median %.1f ms, worst %.1f ms\n", read.median, read.worst);

    QList<double> opening;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // Each round builds and deletes a fresh window, so every opening reads the file and builds
        // the tree from nothing; processEvents lets the showing finish before the clock is read.
        auto *window = new TemplateWindow(path, 10, nullptr);
        window->show();
        QCoreApplication::processEvents();
        opening.append(millisSince(clock));
        delete window;
    }
    const Times open = summary(opening);
    std::printf("open the window: median %.1f ms, worst %.1f ms\n", open.median, open.worst);

    TemplateWindow window(path, 10, nullptr);
    window.show();
    QCoreApplication::processEvents();
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("模板树"));
    QList<double> renaming;
    QList<double> moving;
    for (int round = 0; round < kRounds; ++round) {
        // A template in the middle of the file, then its organ, renamed and back.
        const QString organName = QStringLiteral("器官%1").arg(kOrgans / 2);
        const QString renamedOrgan = QStringLiteral("改名器官");
        // The organ is looked up under the name the previous round left it with, so it alternates
        // between the two names.
        QTreeWidgetItem *organ = tree->findItems(round % 2 ? renamedOrgan : organName, Qt::MatchExactly).value(0);
        if (!organ)
            qFatal("organ not found");
        QElapsedTimer clock;
        clock.start();
        // Even rounds rename the 26th template to "改名"; odd rounds give it back its generated
        // name, for example "疾病名称20-25" with 40 organs.
        renameInTree(window, tree, organ->child(25), round % 2 ? QStringLiteral("疾病名称%1-25").arg(kOrgans / 2) : QStringLiteral("改名"));
        renaming.append(millisSince(clock));
        clock.restart();
        renameInTree(window, tree, organ, round % 2 ? organName : renamedOrgan);
        renaming.append(millisSince(clock));

        // A template from the first organ to the last one's middle and back; the
        // last organ before the first and back.
        QTreeWidgetItem *first = tree->topLevelItem(0);
        QTreeWidgetItem *last = tree->topLevelItem(kOrgans - 1);
        clock.restart();
        // Even rounds send the first organ's first template to the last organ; odd rounds take the
        // child at index 25 there back before the first organ's first child.
        if (round % 2)
            moveInTree(window, tree, last->child(25), first->child(0));
        else
            moveInTree(window, tree, first->child(0), last->child(25));
        moving.append(millisSince(clock));
        clock.restart();
        // Each round adds three move times and two rename times, so the medians come from 60 and
        // 40 values.
        moveInTree(window, tree, tree->topLevelItem(kOrgans - 1), tree->topLevelItem(0));
        moving.append(millisSince(clock));
        clock.restart();
        moveInTree(window, tree, tree->topLevelItem(0), tree->topLevelItem(2));
        moving.append(millisSince(clock));
    }
    // After all rounds the file is read anew; any refusal the scripted dialogs recorded, or a
    // wrong organ or template count, ends the run with exit code 1.
    const TemplateFile file(path);
    const QList<dialogs::ShownMessage> refusals = dialogs::takeMessages();
    for (const dialogs::ShownMessage &refusal : refusals)
        std::fprintf(stderr, "refused: %s\n", qPrintable(refusal.text));
    if (!refusals.isEmpty() || file.organs().size() != kOrgans || file.templatesOf(QStringLiteral("器官0")).size() != kTemplatesPerOrgan) {
        std::fprintf(stderr, "a change was refused, or the file does not hold what it should\n");
        return 1;
    }
    const Times rename = summary(renaming);
    const Times move = summary(moving);
    std::printf("rename in the tree: median %.1f ms, worst %.1f ms\n", rename.median, rename.worst);
    std::printf("move in the tree: median %.1f ms, worst %.1f ms\n", move.median, move.worst);
    // PASS needs all three medians within their limits; the time to read the file alone is only
    // printed.
    const bool pass = open.median <= kOpenLimitMs && rename.median <= kChangeLimitMs && move.median <= kChangeLimitMs;
    std::printf("2000 templates: open %.0f ms (limit %.0f), rename %.1f ms, move %.1f ms (limit %.0f) %s\n", open.median, kOpenLimitMs,
                rename.median, move.median, kChangeLimitMs, pass ? "PASS" : "FAIL");
    return 0;
}
