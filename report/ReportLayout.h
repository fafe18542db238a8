#pragma once

#include "ReportDesign.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

struct ReportData;

// One text of the report: its top-left corner, in the design's units.
struct ReportText
{
    QPointF at;
    TextStyle style;
    QString text;
};

struct ReportRule
{
    double y = 0;
    RuleSpan span;
};

struct ReportPage
{
    QList<ReportText> texts;
    QList<ReportRule> rules;
};

// The report laid out on its pages. The first page holds every item at its place;
// lines of the findings, impression or remarks that run past the page's bottom
// continue on further pages, in that order, from the top. The picture and the
// logo stand on the first page.
struct ReportLayout
{
    QList<ReportPage> pages;
    double ruleWidth = 0;
    QRectF pictureBox;
    QRectF logoBox; // empty when no logo is printed

    static ReportLayout of(const ReportData &data, const ReportDesign &design);
};

// The title's place and style by its length in GBK bytes.
ReportText placeTitle(const QString &title, const ReportDesign &design);

// The height of one written line in the style, gap included, in the design's units.
double lineStep(const TextStyle &style, const ReportDesign &design);
