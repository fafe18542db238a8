/*
 * Tests TemplateFile, which reads a text file of organ sections (bracketed header lines) holding
 * template lines of the form name=findings★◎◆impression, and which saves, renames, moves and
 * removes entries in that file. Each test writes bytes into its own TestFolder and builds a
 * TemplateFile on that path. It then calls one operation and checks the returned TemplateChange
 * together with the raw bytes read back from disk, which are mostly GBK-encoded. The data-driven
 * tests share kFile and its three per-organ slices, so an expected file is built by reordering or
 * splicing those slices. The helpers turn organ lists into string lists that QCOMPARE can print.
 */
#include "DefaultTemplates.h"
#include "GbkText.h"
#include "TemplateFile.h"
#include "TestFolder.h"

#include <QTest>

using Place = TemplateFile::Place;
// Registering these types lets them be used as QTest data columns and read back with QFETCH in the
// renames and moves tests.
Q_DECLARE_METATYPE(TemplateChange)
Q_DECLARE_METATYPE(TemplateItem)
Q_DECLARE_METATYPE(TemplateFile::Place)

namespace {

// Three organs, a template name that recurs under other organs, and an organ
// header written inside a template's text.
const QString kFile = QStringLiteral("[肝脏]\r\n"
                                     "正常=肝好★◎◆肝未见异常\r\n"
                                     "肝囊肿=见[胆囊]样回声★◎◆肝囊肿\r\n"
                                     "[胆囊]\r\n"
                                     "正常=★◎◆\r\n"
                                     "胆囊结石=石★◎◆胆囊结石\r\n"
                                     "[胰腺]\r\n"
                                     "正常=胰好★◎◆胰腺未见异常\r\n");

// These three sections copied verbatim make up kFile exactly, in this order. An expected file can
// therefore be written as a reordering of them, or as one of them with a line added or removed.
const QString kLiver = QStringLiteral("[肝脏]\r\n正常=肝好★◎◆肝未见异常\r\n肝囊肿=见[胆囊]样回声★◎◆肝囊肿\r\n");
const QString kGallbladder = QStringLiteral("[胆囊]\r\n正常=★◎◆\r\n胆囊结石=石★◎◆胆囊结石\r\n");
const QString kPancreas = QStringLiteral("[胰腺]\r\n正常=胰好★◎◆胰腺未见异常\r\n");

// An item with an empty template name stands for the organ itself. The rename, move and remove
// tests use it that way.
TemplateItem organ(const char *name)
{
    return {QString::fromUtf8(name), {}};
}

// An item naming one template inside one organ. The same template name may also occur under other
// organs.
TemplateItem templ(const char *organ, const char *name)
{
    return {QString::fromUtf8(organ), QString::fromUtf8(name)};
}

QStringList organNames(const QList<TemplateOrgan> &organs)
{
    // Gives the organ names in the order the file lists them, for comparison with QStringList
    // literals.
    QStringList names;
    for (const TemplateOrgan &o : organs)
        names.append(o.name);
    return names;
}

// Each organ with its templates, in order.
QStringList outline(const QList<TemplateOrgan> &organs)
{
    QStringList lines;
    for (const TemplateOrgan &o : organs)
        lines.append(o.name + u':' + o.templates.join(u','));
    return lines;
}

} // namespace

// Every slot builds its own TestFolder and TemplateFile, so no file or parsed state carries over
// from one test to the next.
class TemplateFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheDefaultFile()
    {
        TestFolder folder;
        TemplateFile file(folder.write("个人模板.txt", defaultTemplateFile()));
        const QList<TemplateOrgan> organs = file.organs();
        QCOMPARE(organNames(organs), (QStringList{"肝脏", "胆囊", "胰腺"}));
        QCOMPARE(organs[0].templates.size(), 2);
        QCOMPARE(organs[1].templates, (QStringList{"正常", "胆囊结石"}));
        QCOMPARE(organs[2].templates.size(), 3);
        // A template with no text on either side of the separator reads back equal to a default
        // TemplateTexts.
        QCOMPARE(file.read("胆囊", "正常"), TemplateTexts{});
        QCOMPARE(file.read("胆囊", "胆囊结石"), (TemplateTexts{"胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。", "胆囊结石。"}));
    }

    // The value column is whatever follows "正常=" on the one line. Findings is the text before the
    // first ★◎◆ and impression is the text between the first and the second.
    void readsStoredValues_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("findings");
        QTest::addColumn<QString>("impression");
        QTest::newRow("both") << "所见★◎◆提示" << "所见" << "提示";
        QTest::newRow("no separator") << "只有所见" << "只有所见" << "";
        // With two separators, 一 and 二 are read and 三 is ignored.
        QTest::newRow("further pieces ignored") << "一★◎◆二★◎◆三" << "一" << "二";
        QTest::newRow("impression only") << "★◎◆提示" << "" << "提示";
        // A stored \v stands for a line break inside the one-line value and reads back as \n.
        QTest::newRow("stored line breaks") << "第一行\v第二行★◎◆甲\v乙" << "第一行\n第二行" << "甲\n乙";
        // With an empty value the test looks up the absent template 缺, so this row checks a
        // missing template rather than an empty one.
        QTest::newRow("missing") << "" << "" << "";
        // clang-format on
    }

    void readsStoredValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, findings);
        QFETCH(QString, impression);
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode("[肝脏]\r\n正常=" + value + "\r\n")));
        // The name switch is what makes the "missing" row read a name that the file lacks.
        QCOMPARE(file.read("肝脏", value.isEmpty() ? "缺" : "正常"), (TemplateTexts{findings, impression}));
    }

    // Every row starts from kFile. The after column is the whole expected file, and a refused save
    // expects kFile unchanged, byte for byte.
    void saves_data()
    {
        // clang-format off
        QTest::addColumn<QString>("organ");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("findings");
        QTest::addColumn<QString>("impression");
        QTest::addColumn<TemplateChange>("change");
        QTest::addColumn<QString>("after");
        // A new organ is appended as a fresh section at the very end of the file.
        QTest::newRow("new organ at the end")
            << "脾脏" << "正常" << "脾好" << "脾未见异常" << TemplateChange::Done
            << kFile + "[脾脏]\r\n正常=脾好★◎◆脾未见异常\r\n";
        // A new template goes after the last line of its own organ's section, before the next
        // header.
        QTest::newRow("new template at its organ's end")
            << "胆囊" << "胆囊息肉" << "息肉" << "胆囊息肉" << TemplateChange::Done
            << kLiver + kGallbladder + "胆囊息肉=息肉★◎◆胆囊息肉\r\n" + kPancreas;
        // The existing 正常 line is replaced where it stands; an empty impression leaves nothing
        // after the separator.
        QTest::newRow("existing one overwritten in place, letters compared without case")
            << "胰腺" << "正常" << "新" << "" << TemplateChange::Done << kLiver + kGallbladder + "[胰腺]\r\n正常=新★◎◆\r\n";
        QTest::newRow("trailing spaces, half and full width, go")
            << "胰腺" << "正常" << "胰 好 \u3000 " << "提示  " << TemplateChange::Done
            << kLiver + kGallbladder + "[胰腺]\r\n正常=胰 好★◎◆提示\r\n";
        QTest::newRow("line breaks kept on the one line")
            << "胰腺" << "正常" << "一\r\n二\n三\r四\u2029五" << "甲\n" << TemplateChange::Done
            << kLiver + kGallbladder + "[胰腺]\r\n正常=一\v二\v三\v四\v五★◎◆甲\v\r\n";
        QTest::newRow("control characters dropped, tabs kept")
            << "胰腺" << "正常" << "a\u0001\u000Bb\tc" << "" << TemplateChange::Done
            << kLiver + kGallbladder + "[胰腺]\r\n正常=ab\tc★◎◆\r\n";
        // Each refusal returns its own TemplateChange and leaves the file untouched. The cases are
        // an empty organ name, an empty template name, '=', '[' in an organ name and a leading
        // ';'.
        QTest::newRow("empty organ") << "" << "正常" << "x" << "" << TemplateChange::EmptyOrganName << kFile;
        QTest::newRow("empty template") << "胆囊" << "" << "x" << "" << TemplateChange::EmptyTemplateName << kFile;
        QTest::newRow("equals sign") << "胆囊" << "a=b" << "x" << "" << TemplateChange::ForbiddenName << kFile;
        QTest::newRow("bracket in an organ") << "[胆囊" << "a" << "x" << "" << TemplateChange::ForbiddenName << kFile;
        QTest::newRow("comment") << "胆囊" << ";a" << "x" << "" << TemplateChange::ForbiddenName << kFile;
        // clang-format on
    }

    void saves()
    {
        QFETCH(QString, organ);
        QFETCH(QString, name);
        QFETCH(QString, findings);
        QFETCH(QString, impression);
        QFETCH(TemplateChange, change);
        QFETCH(QString, after);
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile)));
        // save takes a braced TemplateTexts, findings first and impression second.
        QCOMPARE(file.save(organ, name, {findings, impression}), change);
        QCOMPARE(folder.read("t.txt"), gbk::encode(after));
    }

    void lineBreaksComeBack()
    {
        TestFolder folder;
        // folder.file only builds a path and does not create the file, so this save creates the
        // file. The trailing and doubled \n must survive the \v round trip, and the new organ is
        // the only one in the file.
        TemplateFile file(folder.file("t.txt"));
        QCOMPARE(file.save("肝脏", "多行", {"第一行\n第二行\n", "甲\n\n乙"}), TemplateChange::Done);
        QCOMPARE(file.read("肝脏", "多行"), (TemplateTexts{"第一行\n第二行\n", "甲\n\n乙"}));
        QCOMPARE(file.organs().size(), 1);
    }

    void renames_data()
    {
        // clang-format off
        QTest::addColumn<TemplateItem>("item");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<TemplateChange>("change");
        QTest::addColumn<QString>("after");
        // Only the header line changes. The "[胆囊]" written inside 肝囊肿's text stays, so matching is
        // done on whole header lines and not on substrings.
        QTest::newRow("organ: its header only, not the text that names it")
            << organ("胆囊") << "胆" << TemplateChange::Done
            << kLiver + "[胆]\r\n正常=★◎◆\r\n胆囊结石=石★◎◆胆囊结石\r\n" + kPancreas;
        // Only the 肝脏 section's 正常 line is renamed; the 正常 lines of 胆囊 and 胰腺 keep their names.
        QTest::newRow("template: its line only, not the same-named ones of other organs")
            << templ("肝脏", "正常") << "肝正常" << TemplateChange::Done
            << "[肝脏]\r\n肝正常=肝好★◎◆肝未见异常\r\n肝囊肿=见[胆囊]样回声★◎◆肝囊肿\r\n" + kGallbladder + kPancreas;
        // Renaming to the current name is Unchanged and writes nothing.
        QTest::newRow("unchanged") << templ("肝脏", "正常") << "正常" << TemplateChange::Unchanged << kFile;
        QTest::newRow("empty organ") << organ("肝脏") << "" << TemplateChange::EmptyOrganName << kFile;
        QTest::newRow("empty template") << templ("肝脏", "正常") << "" << TemplateChange::EmptyTemplateName << kFile;
        // A name already used by a sibling is refused, with separate results for organs and for
        // templates.
        QTest::newRow("a sibling's organ name") << organ("肝脏") << "胰腺" << TemplateChange::OrganNameTaken << kFile;
        QTest::newRow("a sibling's template name")
            << templ("肝脏", "正常") << "肝囊肿" << TemplateChange::TemplateNameTaken << kFile;
        QTest::newRow("equals sign") << templ("肝脏", "正常") << "a=b" << TemplateChange::ForbiddenName << kFile;
        QTest::newRow("opening bracket") << templ("肝脏", "正常") << "a[b" << TemplateChange::ForbiddenName << kFile;
        QTest::newRow("closing bracket") << organ("肝脏") << "a]" << TemplateChange::ForbiddenName << kFile;
        QTest::newRow("line break") << organ("肝脏") << "a\nb" << TemplateChange::ForbiddenName << kFile;
        // An item that is no longer in the file is reported as Unchanged, not as an error.
        QTest::newRow("gone meanwhile") << templ("肝脏", "脂肪肝") << "x" << TemplateChange::Unchanged << kFile;
        // clang-format on
    }

    void renames()
    {
        QFETCH(TemplateItem, item);
        QFETCH(QString, newName);
        QFETCH(TemplateChange, change);
        QFETCH(QString, after);
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile)));
        QCOMPARE(file.rename(item, newName), change);
        QCOMPARE(folder.read("t.txt"), gbk::encode(after));
    }

    void renameChangesLetterCase()
    {
        TestFolder folder;
        // Plain ASCII here, so the bytes are the same in GBK and in UTF-8.
        TemplateFile file(folder.write("t.txt", "[liver]\r\nnormal=a\r\n"));
        // A rename that only changes letter case is Done, for a template and for an organ alike.
        // It counts neither as Unchanged nor as a clash with the item's own name.
        QCOMPARE(file.rename({"liver", "normal"}, "Normal"), TemplateChange::Done);
        QCOMPARE(file.rename({"liver", {}}, "LIVER"), TemplateChange::Done);
        QCOMPARE(folder.read("t.txt"), QByteArray("[LIVER]\r\nNormal=a\r\n"));
    }

    void moves_data()
    {
        // clang-format off
        QTest::addColumn<TemplateItem>("picked");
        QTest::addColumn<TemplateItem>("target");
        QTest::addColumn<TemplateFile::Place>("place");
        QTest::addColumn<TemplateChange>("change");
        QTest::addColumn<QString>("after");
        // A template moved into another organ lands at its place among the target's lines and
        // leaves its old section, which keeps its header.
        QTest::newRow("template into another organ")
            << templ("胆囊", "胆囊结石") << templ("肝脏", "正常") << Place::Before << TemplateChange::Done
            << "[肝脏]\r\n胆囊结石=石★◎◆胆囊结石\r\n正常=肝好★◎◆肝未见异常\r\n肝囊肿=见[胆囊]样回声★◎◆肝囊肿\r\n"
               "[胆囊]\r\n正常=★◎◆\r\n" + kPancreas;
        QTest::newRow("template after its next neighbour")
            << templ("肝脏", "正常") << templ("肝脏", "肝囊肿") << Place::After << TemplateChange::Done
            << "[肝脏]\r\n肝囊肿=见[胆囊]样回声★◎◆肝囊肿\r\n正常=肝好★◎◆肝未见异常\r\n" + kGallbladder + kPancreas;
        // Organ moves carry the whole section, header and template lines together.
        QTest::newRow("last organ first") << organ("胰腺") << organ("肝脏") << Place::Before << TemplateChange::Done
                                          << kPancreas + kLiver + kGallbladder;
        QTest::newRow("first organ after the last") << organ("肝脏") << organ("胰腺") << Place::After
                                                    << TemplateChange::Done << kGallbladder + kPancreas + kLiver;
        // The header written inside 肝囊肿's text is text, not a section.
        QTest::newRow("organ named inside a text") << organ("胆囊") << organ("肝脏") << Place::Before
                                                   << TemplateChange::Done << kGallbladder + kLiver + kPancreas;
        // Any move that would leave the item where it already is gives Unchanged: before its next
        // neighbour, after its previous one, or onto itself.
        QTest::newRow("template before its next neighbour")
            << templ("肝脏", "正常") << templ("肝脏", "肝囊肿") << Place::Before << TemplateChange::Unchanged << kFile;
        QTest::newRow("template after its previous neighbour")
            << templ("肝脏", "肝囊肿") << templ("肝脏", "正常") << Place::After << TemplateChange::Unchanged << kFile;
        QTest::newRow("template onto itself")
            << templ("肝脏", "正常") << templ("肝脏", "正常") << Place::Before << TemplateChange::Unchanged << kFile;
        QTest::newRow("organ after its previous neighbour")
            << organ("胆囊") << organ("肝脏") << Place::After << TemplateChange::Unchanged << kFile;
        QTest::newRow("organ before its next neighbour")
            << organ("胆囊") << organ("胰腺") << Place::Before << TemplateChange::Unchanged << kFile;
        QTest::newRow("organ onto itself") << organ("胆囊") << organ("胆囊") << Place::After << TemplateChange::Unchanged
                                           << kFile;
        // Templates move only among templates and organs only among organs. Each kind of mismatch
        // has its own result.
        QTest::newRow("template onto an organ") << templ("肝脏", "正常") << organ("胰腺") << Place::Before
                                                << TemplateChange::TemplateOntoOrgan << kFile;
        QTest::newRow("organ onto a template") << organ("肝脏") << templ("胰腺", "正常") << Place::After
                                               << TemplateChange::OrganOntoTemplate << kFile;
        // 胆囊 already has a template named 正常, so moving 肝脏's 正常 into it is refused.
        QTest::newRow("template into an organ that has its name")
            << templ("肝脏", "正常") << templ("胆囊", "胆囊结石") << Place::After << TemplateChange::TemplateNameTakenByMove
            << kFile;
        QTest::newRow("picked-up template gone meanwhile")
            << templ("肝脏", "脂肪肝") << templ("胆囊", "胆囊结石") << Place::After << TemplateChange::Unchanged << kFile;
        // clang-format on
    }

    void moves()
    {
        QFETCH(TemplateItem, picked);
        QFETCH(TemplateItem, target);
        QFETCH(TemplateFile::Place, place);
        QFETCH(TemplateChange, change);
        QFETCH(QString, after);
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile)));
        QCOMPARE(file.move(picked, target, place), change);
        QCOMPARE(folder.read("t.txt"), gbk::encode(after));
    }

    void deletes()
    {
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile)));
        // remove reports success as a bool rather than as a TemplateChange.
        QVERIFY(file.remove(templ("胆囊", "正常")));
        QVERIFY(file.remove(templ("胆囊", "胆囊结石")));
        // An organ whose last template went stays, empty.
        QCOMPARE(folder.read("t.txt"), gbk::encode(kLiver + "[胆囊]\r\n" + kPancreas));
        // The emptied organ stays second in the list, with no templates.
        QCOMPARE(file.organs().at(1).templates, QStringList{});
        // Removing an organ drops its header and every template line under it.
        QVERIFY(file.remove(organ("肝脏")));
        QCOMPARE(folder.read("t.txt"), gbk::encode("[胆囊]\r\n" + kPancreas));
    }

    // A change hands back the organs as the file then holds them, from the one
    // reading it changed: a later organ of a repeated name comes forward.
    void changesTellWhatTheFileThenHolds()
    {
        TestFolder folder;
        // A second [肝脏] section is appended, and organs() lists 肝脏 only once, for the first
        // section.
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile + "[肝脏]\r\n另=x\r\n")));
        QList<TemplateOrgan> after;
        // The optional last argument receives the organ list parsed from the file just written.
        // Once the first 肝脏 is renamed, the second one appears as an organ of its own at the end.
        QCOMPARE(file.rename(organ("肝脏"), "肝", &after), TemplateChange::Done);
        QCOMPARE(outline(after), (QStringList{"肝:正常,肝囊肿", "胆囊:正常,胆囊结石", "胰腺:正常", "肝脏:另"}));
        QCOMPARE(outline(after), outline(file.organs()));
        QCOMPARE(file.move(templ("胆囊", "胆囊结石"), templ("胰腺", "正常"), Place::After, &after), TemplateChange::Done);
        QCOMPARE(outline(after), outline(file.organs()));
        // organ("肝脏") now means the former second section, and moving it before 肝 puts it first.
        QCOMPARE(file.move(organ("肝脏"), organ("肝"), Place::Before, &after), TemplateChange::Done);
        QCOMPARE(outline(after), (QStringList{"肝脏:另", "肝:正常,肝囊肿", "胆囊:正常", "胰腺:正常,胆囊结石"}));
        QCOMPARE(file.save("胆囊", "新", {"a", "b"}, &after), TemplateChange::Done);
        QCOMPARE(outline(after), outline(file.organs()));
        QVERIFY(file.remove(organ("肝"), &after));
        QCOMPARE(outline(after), (QStringList{"肝脏:另", "胆囊:正常,新", "胰腺:正常,胆囊结石"}));
        // A refusal leaves what it was given alone.
        QCOMPARE(file.rename(organ("胆囊"), "胰腺", &after), TemplateChange::OrganNameTaken);
        QCOMPARE(after.size(), 3);
    }

    void showsAnItemFromOneReading()
    {
        TestFolder folder;
        TemplateFile file(folder.write("t.txt", gbk::encode(kFile)));
        // shown gives the templates of the item's organ and, for a template, its texts. Both come
        // from a single read of the file.
        const TemplateShown stone = file.shown(templ("胆囊", "胆囊结石"));
        QCOMPARE(stone.templates, (QStringList{"正常", "胆囊结石"}));
        QCOMPARE(stone.texts, (TemplateTexts{"石", "胆囊结石"}));
        const TemplateShown liver = file.shown(organ("肝脏"));
        QCOMPARE(liver.templates, (QStringList{"正常", "肝囊肿"}));
        QCOMPARE(liver.texts, TemplateTexts{});
        // An organ the file does not hold gives no templates.
        QCOMPARE(file.shown(templ("脾脏", "正常")).templates, QStringList{});
    }

    // Whatever the file holds, the window can list what is readable, and a change
    // leaves every line it does not concern as it was.
    void oddFiles()
    {
        TestFolder folder;
        // Reading a missing file yields nothing and does not create it. The first save then
        // creates it, encoded as GBK.
        TemplateFile missing(folder.file("missing.txt"));
        QVERIFY(missing.organs().isEmpty());
        QCOMPARE(missing.read("肝脏", "正常"), TemplateTexts{});
        QVERIFY(!QFile::exists(folder.file("missing.txt")));
        QCOMPARE(missing.save("肝脏", "正常", {"a", "b"}), TemplateChange::Done);
        QCOMPARE(folder.read("missing.txt"), gbk::encode("[肝脏]\r\n正常=a★◎◆b\r\n"));

        TemplateFile empty(folder.write("empty.txt", {}));
        QVERIFY(empty.organs().isEmpty());

        // Repeated organs and templates are listed once; the later ones stay in the
        // file and come forward when the first goes.
        const QByteArray repeated = gbk::encode("[肝脏]\r\n正常=一\r\n正常=二\r\n[胆囊]\r\n[肝脏]\r\n另=三\r\n") + "x=\xFF\x80\r\n";
        // The file repeats 正常 inside 肝脏 and repeats the 肝脏 section. Its last line is made of raw
        // bytes appended after encoding.
        TemplateFile twice(folder.write("twice.txt", repeated));
        // Only the first occurrence of each organ and of each template name is listed.
        QCOMPARE(organNames(twice.organs()), (QStringList{"肝脏", "胆囊"}));
        QCOMPARE(twice.organs().at(0).templates, QStringList{"正常"});
        QCOMPARE(twice.read("肝脏", "正常").findings, QStringLiteral("一"));
        // Only the 胆囊 section moves. The second 肝脏 section and the raw last line come back
        // unchanged, byte for byte.
        QCOMPARE(twice.move(organ("胆囊"), organ("肝脏"), Place::Before), TemplateChange::Done);
        QCOMPARE(folder.read("twice.txt"), gbk::encode("[胆囊]\r\n[肝脏]\r\n正常=一\r\n正常=二\r\n[肝脏]\r\n另=三\r\n") + "x=\xFF\x80\r\n");
        // Removing 肝脏 removes the first section only. The second one then comes forward as organ
        // 1, after 胆囊, with 另 and x as its templates.
        QVERIFY(twice.remove(organ("肝脏")));
        QCOMPARE(twice.organs().at(1).templates, (QStringList{"另", "x"}));
    }

    void utf8FileStaysUtf8()
    {
        TestFolder folder;
        const QByteArray utf8 = QStringLiteral("[肝脏]\r\n正常=肝好★◎◆肝未见异常\r\n[胆囊]\r\n结石=石★◎◆结石\r\n").toUtf8();
        TemplateFile file(folder.write("t.txt", utf8));
        QCOMPARE(organNames(file.organs()), (QStringList{"肝脏", "胆囊"}));
        QCOMPARE(file.read("肝脏", "正常"), (TemplateTexts{"肝好", "肝未见异常"}));
        // A UTF-8 file is read correctly and rewritten in UTF-8, not converted to GBK.
        QCOMPARE(file.rename(templ("胆囊", "结石"), "胆结石"), TemplateChange::Done);
        QCOMPARE(folder.read("t.txt"), QStringLiteral("[肝脏]\r\n正常=肝好★◎◆肝未见异常\r\n[胆囊]\r\n胆结石=石★◎◆结石\r\n").toUtf8());
    }

    void longLinesAndManyTemplates()
    {
        TestFolder folder;
        // One template holds 100000 characters on each side of the separator. Forty organs of
        // fifty templates follow it, 41 organs in all.
        const QString longText(100000, QChar(u'回'));
        QString text = "[肝脏]\r\n长=" + longText + "★◎◆" + longText + "\r\n";
        for (int organ = 0; organ < 40; ++organ) {
            text += QStringLiteral("[器官%1]\r\n").arg(organ);
            for (int t = 0; t < 50; ++t)
                text += QStringLiteral("疾病%1=描述%1★◎◆结论%1\r\n").arg(t);
        }
        TemplateFile file(folder.write("t.txt", gbk::encode(text)));
        const QList<TemplateOrgan> organs = file.organs();
        QCOMPARE(organs.size(), 41);
        QCOMPARE(organs.last().templates.size(), 50);
        QCOMPARE(file.read("肝脏", "长"), (TemplateTexts{longText, longText}));
        // The expected text is derived by deleting 疾病0 from 器官39 and inserting it right after the
        // long line. Everything else must come back byte for byte.
        QCOMPARE(file.move(templ("器官39", "疾病0"), templ("肝脏", "长"), Place::After), TemplateChange::Done);
        text.replace("[器官39]\r\n疾病0=描述0★◎◆结论0\r\n", "[器官39]\r\n");
        text.replace("★◎◆" + longText + "\r\n", "★◎◆" + longText + "\r\n疾病0=描述0★◎◆结论0\r\n");
        QCOMPARE(folder.read("t.txt"), gbk::encode(text));
    }
};

// The tests run without an application object, so every TemplateFile call here works without one.
QTEST_APPLESS_MAIN(TemplateFileTest)
#include "tst_templatefile.moc"
