#include "WorkbookCells.h"

namespace workbookcells {

namespace {

enum Column { Date, Name, Sex, Age, Address, Department = 10, ReferringDoctor, ExaminingDoctor };
// The five columns for what the address box held, by the stored kind 0 to 4.
constexpr int kAddressKinds = 5;
constexpr int kDiagnosis = Address + kAddressKinds;

const QStringList kSexes{QStringLiteral("未知"), QStringLiteral("男"), QStringLiteral("女")};
const QStringList kAgeUnits{QStringLiteral("岁"), QStringLiteral("月"), QStringLiteral("天")};

std::optional<QString> listed(const QStringList &texts, int code)
{
    if (code < 0 || code >= texts.size())
        return std::nullopt;
    return texts.at(code);
}

} // namespace

const Row &headings()
{
    static const Row row{QStringLiteral("日期"),    QStringLiteral("姓名"),   QStringLiteral("性别"),     QStringLiteral("年龄"),
                         QStringLiteral("地址"),    QStringLiteral("住院号"), QStringLiteral("门诊号"),   QStringLiteral("床号"),
                         QStringLiteral("部位"),    QStringLiteral("诊断"),   QStringLiteral("送检科室"), QStringLiteral("送检医师"),
                         QStringLiteral("检查医师")};
    return row;
}

QString dateTimeText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    QString text = QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    if (time.second() != 0)
        text += QStringLiteral("%1时%2分%3秒").arg(time.hour()).arg(time.minute()).arg(time.second());
    else if (time.minute() != 0)
        text += QStringLiteral("%1时%2分").arg(time.hour()).arg(time.minute());
    else if (time.hour() != 0)
        text += QStringLiteral("%1时").arg(time.hour());
    return text;
}

Row cells(const ExaminationRow &examination)
{
    Row row;
    row[Date] = dateTimeText(examination.time);
    row[Name] = examination.name;
    row[Sex] = listed(kSexes, examination.sex);
    if (const auto unit = listed(kAgeUnits, examination.ageUnit))
        row[Age] = examination.age + *unit;
    for (int kind = 0; kind < kAddressKinds; ++kind)
        row[Address + kind] = kind == examination.addressKind ? examination.address : QString();
    row[kDiagnosis] = examination.impression;
    row[Department] = examination.department;
    row[ReferringDoctor] = examination.referringDoctor;
    row[ExaminingDoctor] = examination.examiningDoctor;
    return row;
}

} // namespace workbookcells
