#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The working state of one quick conclusion: the numbered diagnosis lines, the
// names of the organs found normal, the organs that were not shown, and the
// pregnancy statement that ends the text.
class ConclusionDraft
{
public:
    // Organs that, when not shown, are named by a fixed phrase; in the order of
    // their phrases in the closing sentence.
    enum class Unseen { Gallbladder, Pancreas, Spleen, Bladder, Prostate, Appendix, Intestine };
    static constexpr size_t kUnseenCount = 7;

    // A new numbered line.
    void addItem(const QString &text);
    // Appended to the organs found normal, without a separator.
    void addNormal(QStringView name) { m_normal += name; }
    void markUnseen(Unseen organ) { m_unseen[size_t(organ)] = true; }

    // Fluid in the rectouterine pouch is to be named on its own line.
    bool pouch = false;
    // The ureter of that side is to be named as normal.
    bool rightUreterNormal = false;
    bool leftUreterNormal = false;

    // Pregnancy statements without findings: the early ones lead into the normal
    // organs, the fetal ones introduce them as the mother's ("母体").
    void setEarlyLine(QStringView line)
    {
        m_pregnancyLine = line.toString();
        m_fetal = false;
    }
    void setFetalLine(QStringView line)
    {
        m_pregnancyLine = line.toString();
        m_fetal = true;
    }

    // The normal organs become one sentence, followed by the unseen organs' phrases.
    void closeNormalSentence();

    // The current text followed by the numbered lines and the closing line; the
    // current text alone when nothing was produced.
    QString appendTo(const QString &currentText) const;

private:
    QString m_items;
    int m_itemCount = 0;
    QString m_normal;
    std::array<bool, kUnseenCount> m_unseen{};
    QString m_pregnancyLine;
    bool m_fetal = false;
};
