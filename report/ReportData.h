#pragma once

#include <QDate>
#include <QImage>
#include <QString>

struct ExaminationValues;
struct StoredRecord;

// The values that fill the report page, taken once at the click and then owned
// by whatever prints, previews or exports them: nothing here refers back to a
// window, so a job may run on any thread while the doctor goes on typing.
struct ReportData
{
    // Where the values came from: the examining doctor of an archived report
    // stands level with the other footer values, today's a little higher.
    enum class Source { Examination, Archive };

    QString title;
    QString name;           // blanks removed
    QString sex;            // blanks removed
    QString age;            // with its unit, blanks removed
    QString addressCaption; // "地址", "床号", "部位" (4 bytes) or "住院号", "门诊号" (6 bytes)
    QString address;        // blanks removed
    QString department;     // blanks removed
    QString findings;
    QString impression;
    QString remarks;
    QDate date;
    QString referringDoctor;
    QString examiningDoctor;
    QImage picture; // the report picture at full resolution; null prints nothing in the box
    QImage logo;    // null when the logo is not shown
    Source source = Source::Examination;

    // Today's examination from the form.
    static ReportData fromExamination(const ExaminationValues &values, const QString &title, const QImage &picture, const QImage &logo);
    // An archived examination from its record; the picture is the record's JPEG.
    static ReportData fromRecord(const StoredRecord &record, const QString &title, const QImage &logo);

    // "2024年3月5日"; empty for no date.
    QString dateText() const;
};
