/*
 * Gathers one quick conclusion and renders it. Numbered diagnosis lines are appended as they come,
 * while normal organ names and unseen-organ flags accumulate separately. closeNormalSentence turns
 * those names and flags into one closing sentence, and appendTo then puts the numbered lines and
 * that sentence, with any pregnancy line, after the existing text. closeNormalSentence has to run
 * before appendTo, because appendTo uses m_normal exactly as it stands.
 */
#include "ConclusionDraft.h"

namespace {

// How an organ that was not shown is named: on its own, or after other organs.
struct UnseenPhrase
{
    const char16_t *alone;
    const char16_t *afterOthers;
};

// Indexed by ConclusionDraft::Unseen.
constexpr UnseenPhrase kUnseenPhrases[] = {
    {u"餐后胆囊未显示", u"，餐后胆囊未显示"},
    {u"胰腺因胃肠气干扰未显示", u"，胰腺因胃肠气干扰未显示"},
    {u"脾因肺下界掩盖未显示", u"，脾因肺下界掩盖未显示"},
    {u"膀胱无尿未显示", u"，膀胱无尿未显示"},
    {u"前列腺未显示", u"，前列腺未显示"},
    {u"右下腹未见典型阑尾肿大声像", u"，右下腹未见典型阑尾肿大声像"},
    {u"肠区扫查未见明显异常声像", u"，肠区扫查未发现明显异常声像"},
};
// Keeps the table the same length as the enum, so indexing by an Unseen value cannot run past its
// end.
static_assert(std::size(kUnseenPhrases) == ConclusionDraft::kUnseenCount);

} // namespace

void ConclusionDraft::addItem(const QString &text)
{
    ++m_itemCount;
    // Numbering starts at 1 and each line ends in CRLF; the second item reads "2、" followed by its
    // text.
    m_items += QString::number(m_itemCount) + QStringLiteral("、") + text + QStringLiteral("\r\n");
}

void ConclusionDraft::closeNormalSentence()
{
    if (!m_normal.isEmpty())
        m_normal += QStringLiteral("未见明显异常声像");
    // Phrases follow enum order. The first phrase opens the sentence when no organ was normal;
    // every later one uses its comma-led form.
    for (size_t i = 0; i < m_unseen.size(); ++i) {
        if (!m_unseen[i])
            continue;
        if (m_normal.isEmpty())
            m_normal = QString::fromUtf16(kUnseenPhrases[i].alone);
        else
            m_normal += QStringView(kUnseenPhrases[i].afterOthers);
    }
    // The "。" is added only when something was written, so a draft with nothing normal or unseen
    // keeps an empty sentence.
    if (!m_normal.isEmpty())
        m_normal += QChar(u'。');
}

QString ConclusionDraft::appendTo(const QString &currentText) const
{
    QString lastLine = m_normal;
    if (m_fetal)
        lastLine = m_pregnancyLine + (m_normal.isEmpty() ? QString() : QStringLiteral("母体") + m_normal);
    else if (!m_pregnancyLine.isEmpty())
        lastLine = m_pregnancyLine + m_normal;

    QString text = currentText + m_items;
    // The closing line is numbered only after numbered items: two items give "3、" before it.
    // Without items it stands unnumbered, and with neither the current text comes back unchanged.
    if (m_itemCount > 0 && !lastLine.isEmpty())
        text += QString::number(m_itemCount + 1) + QChar(u'、');
    return text + lastLine;
}
