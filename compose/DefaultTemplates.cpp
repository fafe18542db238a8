/*
 * Builds the starter template file from the kTemplates rows. Each organ gets a bracketed header
 * line, followed by one line per template: name, '=', the findings text, a fixed three-symbol
 * separator and the impression. Every line ends in CR LF, and the whole text is encoded to GBK.
 */
#include "DefaultTemplates.h"

#include "GbkText.h"

namespace {

struct DefaultTemplate
{
    const char16_t *organ;
    const char16_t *name;
    const char16_t *findings;
    const char16_t *impression;
};

const DefaultTemplate kTemplates[] = {
    {u"肝脏", u"正常",
     u"肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。CDFI：上述脏器未探及异常血流信号。",
     u"肝未见明显异常声像。"},
    {u"肝脏", u"肝囊肿", u"肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号。", u"肝囊肿。"},
    {u"胆囊", u"正常", u"", u""},
    {u"胆囊", u"胆囊结石", u"胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。", u"胆囊结石。"},
    {u"胰腺", u"正常", u"胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。", u"胰腺未见明显异常声像。"},
    {u"胰腺", u"胰腺未显示", u"胰腺因胃肠气干扰未显示。", u"胰腺因胃肠气干扰未显示。"},
    {u"胰腺", u"水肿型胰腺炎", u"胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声。",
     u"水肿型胰腺炎。"},
};

} // namespace

QByteArray defaultTemplateFile()
{
    QString text;
    QString organ;
    for (const DefaultTemplate &t : kTemplates) {
        // A header is written only when the organ differs from the previous row, so rows of one
        // organ must stay adjacent or that organ gets a second header.
        if (organ != QString::fromUtf16(t.organ)) {
            organ = QString::fromUtf16(t.organ);
            text += u'[' + organ + QStringLiteral("]\r\n");
        }
        text += QString::fromUtf16(t.name) + u'=' + QString::fromUtf16(t.findings) + QStringLiteral("★◎◆")
                + QString::fromUtf16(t.impression) + QStringLiteral("\r\n");
    }
    return gbk::encode(text);
}
