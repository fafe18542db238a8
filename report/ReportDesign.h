#pragma once

#include "shared/SettingValues.h"

#include <QList>
#include <QRectF>

struct TextStyle
{
    double points = 0;
    bool bold = false;

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// A span of a horizontal rule: from x to x.
struct RuleSpan
{
    double from = 0;
    double to = 0;

    friend bool operator==(const RuleSpan &, const RuleSpan &) = default;
};

// A text written as lines from (x, y): wrapped at `width` GBK bytes.
struct TextFlow
{
    double x = 0;
    double y = 0;
    int width = 0;
    TextStyle style;
};

// Where every item of the report stands and how it is written, in the units of
// one output: hundredths of a millimetre from the page's origin on paper, pixels
// on the exported report picture. Text positions are the top-left corner of the
// text. Items that depend on the address caption have two places: [0] for a
// caption of 4 GBK bytes ("地址", "床号", "部位"), [1] for one of 6 ("住院号",
// "门诊号").
struct ReportDesign
{
    double unitsPerPoint = 0; // the units one typographic point spans
    double lineGap = 0;       // added to the font's height between lines: two device pixels

    // The title is centred near titleCentre by its length: up to titleMaxLargeBytes
    // bytes it is written large, at x = titleCentre - length x largeFactor / 4.
    double titleCentre = 0;
    double titleY = 0;
    int titleMaxLargeBytes = 26;
    TextStyle titleLarge;
    TextStyle titleSmall;
    double largeFactor = 0;
    double smallFactor = 0;

    // The row of particulars: labels, then values.
    TextStyle labelStyle;
    double labelRowY = 0;
    double nameLabelX = 0, sexLabelX = 0, ageLabelX = 0, captionX = 0;
    double departmentLabelX[2] = {};
    TextStyle valueStyle;
    double valueRowY = 0;
    double nameX = 0, sexX = 0, ageX = 0;
    double addressX[2] = {};
    double departmentOffset = 0; // from the address's x

    // The report's sections and the footer.
    TextStyle sectionStyle;
    double findingsLabelY = 0, impressionLabelY = 0, remarksLabelY = 0;
    TextFlow findings, impression, remarks;
    double footerLabelY = 0;
    double dateLabelX = 0, referringLabelX = 0, examiningLabelX = 0;
    double footerValueY = 0;
    double examiningTodayY = 0; // today's examining doctor; an archived one stands at footerValueY
    double dateX = 0, referringX = 0, examiningX = 0;
    TextStyle disclaimerStyle;
    double disclaimerX = 0, disclaimerY = 0;

    // Rules under the values.
    double ruleWidth = 0;
    double valueRuleY = 0;
    QList<RuleSpan> valueRules;
    QList<RuleSpan> addressRules[2];
    double footerRuleY = 0;
    QList<RuleSpan> footerRules;

    QRectF pictureBox;
    QRectF logoBox;

    // Lines running past this y continue on a new page; 0: a single page, whatever
    // does not fit is cut off.
    double pageBottom = 0;

    // The printed page on the paper.
    static ReportDesign printed(Paper paper);
    // The report picture exported to the desktop, 570 x 770 pixels.
    static ReportDesign picture();
};

// The paper's size and the origin of the page's coordinates, in millimetres from
// the paper's top-left corner.
struct PaperGeometry
{
    double widthMm = 0;
    double heightMm = 0;
    double originXMm = 0;
    double originYMm = 0;

    static PaperGeometry of(Paper paper);
};

// The exported report picture's size in pixels.
inline constexpr int kReportPictureWidth = 570;
inline constexpr int kReportPictureHeight = 770;
