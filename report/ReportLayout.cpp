#include "ReportLayout.h"

#include "GbkText.h"
#include "ReportData.h"
#include "ReportTypeface.h"
#include "WrapReportText.h"

namespace {

const QString kDisclaimer = QStringLiteral("(仅供疾病诊断参考，不作证明用）");

// Which of the two address layouts the caption takes: 0 for 4 bytes, 1 for 6
// bytes; -1 leaves the address and the department out.
int addressLayout(const QString &caption)
{
    switch (gbk::byteLength(caption)) {
    case 4: return 0;
    case 6: return 1;
    default: return -1;
    }
}

double emHeight(const TextStyle &style, const ReportDesign &design)
{
    return reporttypeface::emBox(style.bold).height * style.points * design.unitsPerPoint;
}

// Lays the items out page by page. Fixed items go on the first page; a text written
// as lines goes down from its place, and what runs past the bottom continues on the
// next free line of the pages after the first.
class PageFiller
{
public:
    explicit PageFiller(const ReportDesign &design)
        : m_design(design)
    {
        m_pages.append(ReportPage());
    }

    void text(double x, double y, const TextStyle &style, const QString &text)
    {
        if (!text.isEmpty())
            m_pages.first().texts.append({QPointF(x, y), style, text});
    }

    void rules(double y, const QList<RuleSpan> &spans)
    {
        for (const RuleSpan &span : spans)
            m_pages.first().rules.append({y, span});
    }

    void flow(const TextFlow &flow, const QString &text)
    {
        QStringList lines = reportLines(text, flow.width);
        // Trailing empty lines show nothing and must not start a page.
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const double step = lineStep(flow.style, m_design);
        const double height = emHeight(flow.style, m_design);
        int page = 0;
        double y = flow.y;
        for (const QString &line : std::as_const(lines)) {
            if (m_design.pageBottom > 0 && y + height > m_design.pageBottom) {
                if (page == 0) {
                    continueAfterFirstPage(step);
                } else {
                    m_pages.append(ReportPage());
                    m_nextFreeY = 0;
                }
                page = int(m_pages.size()) - 1;
                y = m_nextFreeY;
            }
            m_pages[page].texts.append({QPointF(flow.x, y), flow.style, line});
            y += step;
            if (page > 0)
                m_nextFreeY = y;
        }
    }

    QList<ReportPage> pages() const { return m_pages; }

private:
    // The first line that leaves the first page: on a page of its own, or after a
    // blank line below what an earlier text left on the last page.
    void continueAfterFirstPage(double step)
    {
        if (m_pages.size() == 1) {
            m_pages.append(ReportPage());
            m_nextFreeY = 0;
            return;
        }
        m_nextFreeY += step;
        if (m_nextFreeY + step > m_design.pageBottom) {
            m_pages.append(ReportPage());
            m_nextFreeY = 0;
        }
    }

    const ReportDesign &m_design;
    QList<ReportPage> m_pages;
    double m_nextFreeY = 0;
};

} // namespace

double lineStep(const TextStyle &style, const ReportDesign &design)
{
    return emHeight(style, design) + design.lineGap;
}

ReportText placeTitle(const QString &title, const ReportDesign &design)
{
    const int length = gbk::byteLength(title);
    const bool large = length <= design.titleMaxLargeBytes;
    const double factor = large ? design.largeFactor : design.smallFactor;
    const double x = int(design.titleCentre - length * factor / 4);
    return {QPointF(x, design.titleY), large ? design.titleLarge : design.titleSmall, title};
}

ReportLayout ReportLayout::of(const ReportData &data, const ReportDesign &design)
{
    const ReportDesign &d = design;
    PageFiller page(d);
    const int address = addressLayout(data.addressCaption);

    const ReportText title = placeTitle(data.title, d);
    page.text(title.at.x(), title.at.y(), title.style, title.text);

    page.text(d.nameLabelX, d.labelRowY, d.labelStyle, QStringLiteral("姓名"));
    page.text(d.sexLabelX, d.labelRowY, d.labelStyle, QStringLiteral("性别"));
    page.text(d.ageLabelX, d.labelRowY, d.labelStyle, QStringLiteral("年龄"));
    page.text(d.captionX, d.labelRowY, d.labelStyle, data.addressCaption);
    if (address >= 0)
        page.text(d.departmentLabelX[address], d.labelRowY, d.labelStyle, QStringLiteral("科室"));
    page.text(d.findings.x, d.findingsLabelY, d.sectionStyle, QStringLiteral("超声所见："));
    page.text(d.impression.x, d.impressionLabelY, d.sectionStyle, QStringLiteral("超声提示："));
    page.text(d.remarks.x, d.remarksLabelY, d.sectionStyle, QStringLiteral("备注："));
    page.text(d.dateLabelX, d.footerLabelY, d.sectionStyle, QStringLiteral("检查日期"));
    page.text(d.referringLabelX, d.footerLabelY, d.sectionStyle, QStringLiteral("送检医师"));
    page.text(d.examiningLabelX, d.footerLabelY, d.sectionStyle, QStringLiteral("检查医师"));

    page.text(d.nameX, d.valueRowY, d.valueStyle, data.name);
    page.text(d.sexX, d.valueRowY, d.valueStyle, data.sex);
    page.text(d.ageX, d.valueRowY, d.valueStyle, data.age);
    if (address >= 0) {
        page.text(d.addressX[address], d.valueRowY, d.valueStyle, data.address);
        page.text(d.addressX[address] + d.departmentOffset, d.valueRowY, d.valueStyle, data.department);
    }
    page.flow(d.findings, data.findings);
    page.flow(d.impression, data.impression);
    page.text(d.dateX, d.footerValueY, d.valueStyle, data.dateText());
    page.text(d.referringX, d.footerValueY, d.valueStyle, data.referringDoctor);
    const double examiningY = data.source == ReportData::Source::Archive ? d.footerValueY : d.examiningTodayY;
    page.text(d.examiningX, examiningY, d.valueStyle, data.examiningDoctor);
    page.text(d.disclaimerX, d.disclaimerY, d.disclaimerStyle, kDisclaimer);
    page.flow(d.remarks, data.remarks);

    page.rules(d.valueRuleY, d.valueRules);
    if (address >= 0)
        page.rules(d.valueRuleY, d.addressRules[address]);
    page.rules(d.footerRuleY, d.footerRules);

    ReportLayout layout;
    layout.pages = page.pages();
    layout.ruleWidth = d.ruleWidth;
    layout.pictureBox = d.pictureBox;
    if (!data.logo.isNull())
        layout.logoBox = d.logoBox;
    return layout;
}
