/*
 * Tests composeConclusion by turning a short text form of ticked organs and their finding codes
 * into an OrganSelection, then comparing the composed conclusion with the exact expected text. The
 * compose and pairedOrgans slots share one column layout through addColumns and one comparison
 * through check, so each _data slot must call addColumns before it adds rows. The rows fix several
 * behaviours: the fixed order of normal organ names, numbered finding lines ending in \r\n, how
 * unseen phrases are joined, how paired organs and their sides are handled, and where pregnancy,
 * effusion, mass and ovulation text goes. The last slot checks that composing again appends to the
 * current text instead of replacing it.
 */
#include "ConclusionComposer.h"
#include "OrganSelection.h"

#include <QtTest>

namespace {

// A selection written as space-separated organs: "1" ticked without findings,
// "1:be" ticked with findings b and e, "!1:be" not ticked but with that entry.
OrganSelection selectionOf(const QString &description)
{
    OrganSelection selection;
    // SkipEmptyParts makes an empty description give an untouched default selection, and it lets
    // repeated spaces pass without creating empty organs.
    const QStringList organs = description.split(u' ', Qt::SkipEmptyParts);
    // The loop takes organ by value because a leading '!' is stripped from this copy in place.
    for (QString organ : organs) {
        const bool ticked = !organ.startsWith(u'!');
        if (!ticked)
            organ.remove(0, 1);
        // section(':', 0, 0) gives the text before the first colon, or the whole word when there
        // is no colon. For "!1:be", the '!' is removed first, so number becomes "1".
        const QString number = organ.section(u':', 0, 0);
        // toInt returns 0 for text that is not a number, so a malformed word ends up addressing
        // organ 0.
        selection.setTicked(number.toInt(), ticked);
        // section(':', 1) gives everything after the first colon, or empty when there is none. So
        // "1" is ticked with an empty entry and "1:be" gets the entry "be".
        selection.setEntry(number.toInt(), organ.section(u':', 1));
    }
    return selection;
}

} // namespace

// Data-driven QtTest case: each slot named X runs once for every row added by the slot named
// X_data.
class ConclusionComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void compose_data();
    void compose();
    void pairedOrgans_data();
    void pairedOrgans();
    void pressingAgainAppendsAnotherConclusion();

private:
    // Both helpers are static because they touch only QtTest's per-row data, not members of the
    // test object.
    static void addColumns();
    static void check();
};

void ConclusionComposerTest::addColumns()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
}

// QFETCH looks columns up by name in the current row, so this works only inside a test slot whose
// _data slot called addColumns.
void ConclusionComposerTest::check()
{
    QFETCH(QString, selection);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    // current is passed as the text already in the box, and the composer's output must equal
    // expected exactly.
    QCOMPARE(composeConclusion(selectionOf(selection), current), expected);
}

void ConclusionComposerTest::compose_data()
{
    addColumns();
    // The order of the << operands must match the column order set by addColumns: selection,
    // current, expected.
    auto row = [](const char *name, const QString &selection, const QString &current, const QString &expected) {
        QTest::newRow(name) << selection << current << expected;
    };

    // With nothing ticked, the box text comes back unchanged.
    row("nothing ticked keeps the text", "", "已写的提示", "已写的提示");
    // An entry on an organ that is not ticked adds nothing.
    row("unticked organ with an entry is ignored", "!1:b", "已写", "已写");
    // A normal sentence is appended straight after existing text, with no separator.
    row("liver normal", "1", "已写", "已写肝未见明显异常声像。");
    // A finding becomes a numbered line ending in \r\n. The normal sentence then takes the next
    // number, but gets no trailing line break.
    row("finding and a normal organ", "1:b 2", "", "1、脂肪肝。\r\n2、胆未见明显异常声像。");
    // The normal names come out in a fixed order, heart first, whatever order they were ticked in.
    // The next row lists every organ with a normal name to pin down the whole order.
    row("normal organs one after another", "12 1 2 3 4", "", "心脏肝胆胰脾未见明显异常声像。");
    row("every normal name in order", "26 25 24 15 14 13 10 9 6 5 4 3 2 1 7 18 17 11 28 27 29 12", "",
        "心脏双侧颈动脉双眼甲状腺双侧乳房胃肝胆胰脾双肾双输尿管膀胱前列腺双侧精囊双侧睾丸子宫双侧附件未见明显异常声像。");
    // When the only organ has a finding, the output is one numbered line with no normal line after
    // it.
    row("heart template", "12:a", "", "1、心。\r\n");

    // Unseen phrases stand alone as a sentence, but follow a normal sentence after a comma. A "not
    // found" code instead becomes a numbered finding.
    row("gallbladder not shown alone", "2:n", "", "餐后胆囊未显示。");
    row("gallbladder not shown after a normal organ", "2:n 3", "", "胰未见明显异常声像，餐后胆囊未显示。");
    row("gallbladder not found", "2:o", "", "1、胆囊未探及。\r\n");
    row("pancreas not shown", "3:j", "", "胰腺因胃肠气干扰未显示。");
    row("spleen not shown", "4:l", "", "脾因肺下界掩盖未显示。");
    row("spleen not found", "4:m", "", "1、脾未探及。\r\n");
    row("bladder not shown", "9:j", "", "膀胱无尿未显示。");
    row("prostate not shown", "10:i", "", "前列腺未显示。");
    row("intestine normal alone", "23", "", "肠区扫查未见明显异常声像。");
    // The intestine phrase has different wording when it follows a normal sentence than when it
    // stands alone.
    row("intestine normal after liver", "23 1", "", "肝未见明显异常声像，肠区扫查未发现明显异常声像。");
    row("appendix normal alone", "8", "", "右下腹未见典型阑尾肿大声像。");
    row("appendix with findings", "8:b", "", "1、阑尾区腊肠样肿物——考虑化脓性阑尾炎。\r\n");
    row("intestine with findings", "23:a", "", "1、考虑空肠梗阻可能。\r\n");
    // The unseen phrases are joined by commas in a fixed order that does not follow the tick
    // order.
    row("every unseen phrase alone", "2:n 3:j 4:l 9:j 10:i 8 23", "",
        "餐后胆囊未显示，胰腺因胃肠气干扰未显示，脾因肺下界掩盖未显示，膀胱无尿未显示，"
        "前列腺未显示，右下腹未见典型阑尾肿大声像，肠区扫查未发现明显异常声像。");
    row("every unseen phrase after a normal organ", "23 8 10:i 9:j 4:l 3:j 2:n 1", "",
        "肝未见明显异常声像，餐后胆囊未显示，胰腺因胃肠气干扰未显示，脾因肺下界掩盖未显示，"
        "膀胱无尿未显示，前列腺未显示，右下腹未见典型阑尾肿大声像，肠区扫查未发现明显异常声像。");

    // A finding on one carotid side leaves the other side as a numbered normal line. In the next
    // row, that normal side is listed after the heart.
    row("carotid right finding", "29:a", "", "1、右颈动脉内中膜增厚。\r\n2、左侧颈动脉未见明显异常声像。");
    row("carotid normal side follows the heart", "29:h 12", "", "1、左颈动脉内中膜增厚。\r\n2、心脏右侧颈动脉未见明显异常声像。");
    // When findings cover both carotid sides, no normal carotid line is left.
    row("carotid both sides", "29:ah", "", "1、双侧颈动脉内中膜增厚。\r\n");
    row("carotid normal", "29", "", "双侧颈动脉未见明显异常声像。");
    row("vesicles normal", "24", "", "双侧精囊未见明显异常声像。");
    row("vesicles right finding", "24:a", "", "1、右侧精囊急性精囊炎。\r\n2、左侧精囊未见明显异常声像。");

    row("uterus normal", "13", "", "子宫未见明显异常声像。");
    // Pouch fluid gets its own numbered line. On its own it does not count as a uterus finding, so
    // the uterus is still reported normal.
    row("uterus with only pouch fluid", "13:v", "", "1、子宫直肠窝积液。\r\n2、子宫未见明显异常声像。");
    row("uterus finding and pouch fluid", "13:hv", "", "1、子宫浆膜下肌瘤。\r\n2、子宫直肠窝积液。\r\n");
    // The pouch-fluid line comes after the adnexa finding line.
    row("pouch line follows the adnexa", "13:v 14:a", "",
        "1、右附件囊性回声（卵泡囊肿可能）。\r\n2、子宫直肠窝积液。\r\n3、子宫未见明显异常声像。");
    // Code w on the uterus suppresses any adnexa output, whether the adnexa are normal or have
    // findings.
    row("uterus and adnexa unclear", "13:w 16", "", "1、膀胱不充盈，子宫附件图象模糊难辨。\r\n");
    row("unclear uterus hides the adnexa", "13:w 14:a 15", "", "1、膀胱不充盈，子宫附件图象模糊难辨。\r\n");

    // A pregnancy stage is its own sentence. A following normal sentence gets a prefix in the
    // mid-late and early-mid rows only. Any finding turns the stage into a numbered line.
    row("mid-late alone", "22", "", "单活胎头位中晚孕。");
    row("mid-late with a normal liver", "22 1", "", "单活胎头位中晚孕。母体肝未见明显异常声像。");
    row("mid-late with fatty liver", "22 1:b", "", "1、脂肪肝。\r\n2、单活胎头位中晚孕。");
    row("mid-late with findings", "22:a", "", "1、单活胎头位晚孕，脐带绕颈圈。\r\n");
    row("early-mid alone", "21", "", "单活胎头位中孕（相当于孕周天）。");
    row("early-mid with a normal liver", "21 1", "", "单活胎头位中孕（相当于孕周天）。母体肝未见明显异常声像。");
    row("early with a normal adnexa", "20 14", "", "宫内早孕。右附件未见明显异常声像。");
    row("early alone", "20", "", "宫内早孕。");
    row("early with only pouch fluid", "20:i", "", "1、子宫直肠窝积液。\r\n2、宫内早孕。");
    row("early with findings and pouch fluid", "20:ai", "", "1、双子宫伴宫内早孕。\r\n2、子宫直肠窝积液。\r\n");
    row("early line after an item", "20 1:b", "", "1、脂肪肝。\r\n2、宫内早孕。");
    row("early-early with only pouch fluid", "19:k", "", "1、子宫直肠窝积液。\r\n2、宫内早早孕。");
    row("early-early with a normal liver", "19 1", "", "宫内早早孕。肝未见明显异常声像。");
    // When two stages are ticked, only the earlier stage is kept, and the other stage's finding is
    // dropped.
    row("first pregnancy stage only", "20:a 19", "", "宫内早早孕。");

    row("pleural effusion", "33", "", "1、胸腔积液。\r\n");
    // Effusion lines come chest first, before the abdominal line, the normal line and the mass
    // line.
    row("both effusions", "34 33", "", "1、胸腔积液。\r\n2、腹腔积液。\r\n");
    row("effusion before the normal line", "34 1", "", "1、腹腔积液。\r\n2、肝未见明显异常声像。");

    // The mass's normal sentence follows the normal sentence as a separate sentence, not inside
    // the list of names.
    row("mass normal after the normal sentence", "32 1", "", "肝未见明显异常声像。体表肿胀处扫查未见明显异常声像。");
    row("mass normal alone", "32", "", "体表肿胀处扫查未见明显异常声像。");
    row("mass with findings", "32:a", "", "1、皮下椭圆形结节（考虑淋巴结反应性增生）。\r\n");
    row("effusion line before the mass", "32:a 33", "", "1、胸腔积液。\r\n2、皮下椭圆形结节（考虑淋巴结反应性增生）。\r\n");

    // Both normal legs merge into one sentence. A single normal leg comes after the mass sentence.
    row("legs normal alone", "30 31", "", "双下肢血管扫查未见明显异常声像。");
    row("legs after liver and mass", "30 32 1", "", "肝未见明显异常声像。体表肿胀处扫查未见明显异常声像。右下肢血管扫查未见明显异常声像。");

    // The ovulation sentence is appended after box text, after a normal sentence, or after a final
    // numbered line.
    row("ovulation alone", "16", "已写", "已写侧卵巢见优势/成熟卵泡。");
    row("ovulation after the normal sentence", "16 1", "", "肝未见明显异常声像。侧卵巢见优势/成熟卵泡。");
    row("ovulation after a last line break", "16 33", "", "1、胸腔积液。\r\n侧卵巢见优势/成熟卵泡。");
}

void ConclusionComposerTest::compose()
{
    check();
}

void ConclusionComposerTest::pairedOrgans_data()
{
    addColumns();
    auto row = [](const char *name, const QString &selection, const QString &expected) {
        // Paired-organ rows always start from an empty box, so QString() fills the current column.
        QTest::newRow(name) << selection << QString() << expected;
    };

    // Both sides normal gives one both-sides sentence. A finding on one side gives a numbered line
    // plus the other side's normal line. Different findings share one numbered line.
    row("eyes normal", "27 28", "双眼未见明显异常声像。");
    row("eyes right finding, left normal", "27:a 28", "1、右眼白内障。\r\n2、左眼未见明显异常声像。");
    row("eyes right normal, left finding", "27 28:d", "1、左眼玻璃体出血。\r\n2、右眼未见明显异常声像。");
    row("eyes different findings", "27:a 28:d", "1、右眼白内障。左眼玻璃体出血。\r\n");
    // Equal codes on both sides merge into a both-sides phrase. The same codes in another order do
    // not merge, so the comparison depends on the order of the codes.
    row("eyes equal findings", "27:ad 28:ad", "1、双眼白内障伴玻璃体出血。\r\n");
    row("eyes same findings in another order", "27:ad 28:da", "1、右眼白内障伴玻璃体出血。左眼白内障伴玻璃体出血。\r\n");
    row("right eye finding alone", "27:a", "1、右眼白内障。\r\n");
    row("right eye normal alone", "27", "右眼未见明显异常声像。");
    row("left eye finding alone", "28:a", "1、左眼白内障。\r\n");
    row("left eye normal alone", "28", "左眼未见明显异常声像。");

    row("breasts normal", "17 18", "双侧乳房未见明显异常声像。");
    row("breasts right finding", "17:a 18", "1、右乳腺小叶增生。\r\n2、左侧乳房未见明显异常声像。");
    row("breasts left finding", "17 18:f", "1、左乳腺炎。\r\n2、右侧乳房未见明显异常声像。");
    row("breasts different findings", "17:a 18:f", "1、右乳腺小叶增生。左乳腺炎。\r\n");
    row("breasts equal findings", "17:f 18:f", "1、双乳腺炎。\r\n");
    row("right breast normal alone", "17", "右乳房未见明显异常声像。");
    row("left breast normal alone", "18", "左乳房未见明显异常声像。");
    row("left breast finding alone", "18:a", "1、左乳腺小叶增生。\r\n");

    row("kidneys normal", "5 6", "双肾双输尿管未见明显异常声像。");
    // The kidney's normal sentence also carries the ureter. A cyst leaves both ureters normal,
    // while a ureter stone takes that side's ureter out of the normal line.
    row("kidneys right cyst", "5:h 6", "1、右肾囊肿。\r\n2、左肾双输尿管未见明显异常声像。");
    row("kidneys right ureter stone", "5:ad 6", "1、右输尿管段结石伴右肾轻度积液。\r\n2、左肾左输尿管未见明显异常声像。");
    row("kidneys left not found", "5 6:x", "1、左肾未探及。\r\n2、右肾右输尿管未见明显异常声像。");
    row("kidneys equal cysts", "5:h 6:h", "1、双肾囊肿。\r\n2、双输尿管未见明显异常声像。");
    row("kidneys equal ureter stones", "5:ad 6:ad", "1、双输尿管段结石伴双肾轻度积液。\r\n");
    // Different kidney findings: the right cyst keeps the right ureter normal, but the left ureter
    // stone does not.
    row("kidneys different findings", "5:h 6:a", "1、右肾囊肿。左输尿管段结石。\r\n2、右输尿管未见明显异常声像。");
    row("right kidney finding alone", "5:ad", "1、右输尿管段结石伴右肾轻度积液。\r\n");
    row("left kidney cyst alone", "6:h", "1、左肾囊肿。\r\n2、左输尿管未见明显异常声像。");
    row("right kidney normal alone", "5", "右肾右输尿管未见明显异常声像。");
    row("left kidney normal alone", "6", "左肾左输尿管未见明显异常声像。");

    row("testes normal", "25 26", "双侧睾丸未见明显异常声像。");
    row("testes right finding", "25:a 26", "1、右睾丸炎。\r\n2、左睾丸未见明显异常声像。");
    row("testes left finding", "25 26:e", "1、左精索静脉曲张。\r\n2、右睾丸未见明显异常声像。");
    row("testes different findings", "25:a 26:b", "1、右睾丸炎。左睾丸鞘膜积液。\r\n");
    row("testes equal findings", "25:a 26:a", "1、双睾丸炎。\r\n");
    row("left testis normal alone", "26", "左睾丸未见明显异常声像。");

    row("adnexa normal", "14 15", "双侧附件未见明显异常声像。");
    row("adnexa right finding", "14:a 15", "1、右附件囊性回声（卵泡囊肿可能）。\r\n2、左附件未见明显异常声像。");
    // Codes c and d on either adnexa are reported for both sides, with no normal line for the
    // other side. Code c on the right alone is reported on the right side only when the left has a
    // different finding.
    row("adnexa right both-ovary finding", "14:c 15", "1、双附件多囊卵巢。\r\n");
    row("adnexa left finding", "14 15:e", "1、左附件囊性占位（巧克力囊肿可能）。\r\n2、右附件未见明显异常声像。");
    row("adnexa left both-ovary finding", "14 15:d", "1、双附件黄素囊肿。\r\n");
    row("adnexa different findings", "14:a 15:e", "1、右附件囊性回声（卵泡囊肿可能）。左附件囊性占位（巧克力囊肿可能）。\r\n");
    row("adnexa equal findings", "14:e 15:e", "1、双附件囊性占位（巧克力囊肿可能）。\r\n");
    row("adnexa left both-ovary finding covers the right", "14:c 15:ca", "1、双附件囊性回声（卵泡囊肿可能）伴多囊卵巢。\r\n");
    row("adnexa left both-ovary finding speaks for both", "14:ca 15:c", "1、双附件多囊卵巢。\r\n");
    row("adnexa right both-ovary finding only", "14:c 15:a", "1、右附件多囊卵巢。左附件囊性回声（卵泡囊肿可能）。\r\n");
    row("right adnexa finding alone", "14:a", "1、右附件囊性回声（卵泡囊肿可能）。\r\n");
    row("right adnexa both-ovary finding alone", "14:c", "1、双附件多囊卵巢。\r\n");
    row("left adnexa finding alone", "15:a", "1、左附件囊性回声（卵泡囊肿可能）。\r\n");
    row("right adnexa normal alone", "14", "右附件未见明显异常声像。");
    row("left adnexa normal alone", "15", "左附件未见明显异常声像。");

    row("legs right finding", "30:a 31", "1、右下肢动脉硬化闭塞症。\r\n2、左下肢血管扫查未见明显异常声像。");
    row("legs left finding", "30 31:k", "1、左下肢深静脉血栓形成。\r\n2、右下肢血管扫查未见明显异常声像。");
    // Legs never merge equal findings into a both-sides phrase, unlike the other paired organs.
    row("legs equal findings stay apart", "30:a 31:a", "1、右下肢动脉硬化闭塞症。左下肢动脉硬化闭塞症。\r\n");
    row("right leg normal alone", "30", "右下肢血管扫查未见明显异常声像。");
    row("left leg normal alone", "31", "左下肢血管扫查未见明显异常声像。");
    row("left leg finding alone", "31:a", "1、左下肢动脉硬化闭塞症。\r\n");
}

void ConclusionComposerTest::pairedOrgans()
{
    check();
}

void ConclusionComposerTest::pressingAgainAppendsAnotherConclusion()
{
    // The first result is fed back as the box text, and the second call must append a full copy of
    // the conclusion.
    const OrganSelection selection = selectionOf("1:b 2");
    const QString once = composeConclusion(selection, QString());
    QCOMPARE(composeConclusion(selection, once),
             QStringLiteral("1、脂肪肝。\r\n2、胆未见明显异常声像。1、脂肪肝。\r\n2、胆未见明显异常声像。"));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs every private slot.
QTEST_GUILESS_MAIN(ConclusionComposerTest)
#include "tst_conclusioncomposer.moc"
