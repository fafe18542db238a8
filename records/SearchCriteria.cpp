#include "SearchCriteria.h"

#include "GbkText.h"

#include <algorithm>

namespace search {

namespace {

// The fields 11 to 24 as the keyword of the scope "关键字" reads them: numbers in
// decimal, the date in the form of kDateTextFormat (day 0 of the stored dates is
// Julian day 2415018.5). The numbers go to lanxi_contains as they are stored, which
// reads them as CAST(… AS TEXT) would. The date is left out for a key that holds a
// character no date text has: building it for every record cost more than the
// match itself. The long texts come first, the likeliest to end the test early.
QString allFieldsAsText(const QString &key)
{
    QStringList columns;
    for (const QString &name :
         {field::findings, field::impression, field::caption, field::name, field::sex, field::ageUnit, field::age, field::addressKind,
          field::address, field::department, field::remarks, field::referringDoctor, field::examiningDoctor})
        columns << sql::quoted(name);
    const bool mayBeDate = std::all_of(key.cbegin(), key.cend(),
                                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u' ' || c == u':'; });
    if (mayBeDate)
        columns << QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', %1 + 2415018.5)").arg(sql::quoted(field::time));
    return columns.join(u',');
}

// The sex a keyword of exactly "男" or "女" stands for in the scope "关键字", 0 for none.
int sexOf(const QString &word)
{
    return word == QStringLiteral("男") ? 1 : word == QStringLiteral("女") ? 2 : 0;
}

} // namespace

QString captionOf(Scope scope)
{
    switch (scope) {
    case Scope::All: return QStringLiteral("关键字");
    case Scope::Impression: return QStringLiteral("诊断");
    case Scope::Findings: return QStringLiteral("描述");
    }
    return {};
}

Scope nextScope(Scope scope, bool up)
{
    // Up: 关键字 → 描述 → 诊断 → 关键字; down the other way round.
    switch (scope) {
    case Scope::All: return up ? Scope::Findings : Scope::Impression;
    case Scope::Findings: return up ? Scope::Impression : Scope::All;
    case Scope::Impression: return up ? Scope::All : Scope::Findings;
    }
    return Scope::All;
}

Criteria Criteria::withoutSpaces() const
{
    return {gbk::removeSpaces(name),    gbk::removeSpaces(referringDoctor), gbk::removeSpaces(examiningDoctor),
            gbk::removeSpaces(keyword), gbk::removeSpaces(excluded),        scope};
}

Verdict check(const Criteria &c)
{
    if (c.name.isEmpty() && c.referringDoctor.isEmpty() && c.examiningDoctor.isEmpty() && c.keyword.isEmpty() && c.excluded.isEmpty())
        return Verdict::Empty;
    if (!c.excluded.isEmpty()
        && (c.keyword.contains(c.excluded)
            || (c.scope == Scope::All
                && (c.name.contains(c.excluded) || c.referringDoctor.contains(c.excluded) || c.examiningDoctor.contains(c.excluded)))))
        return Verdict::Overlap;
    return Verdict::Ready;
}

RecordCondition conditionFor(const Criteria &c)
{
    QStringList parts;
    QVariantList values;
    const std::pair<const QString &, const QString &> names[] = {
        {c.name, field::name}, {c.referringDoctor, field::referringDoctor}, {c.examiningDoctor, field::examiningDoctor}};
    for (const auto &[text, fieldName] : names) {
        if (text.isEmpty())
            continue;
        // instr compares characters exactly: case counts here.
        parts << QStringLiteral("instr(%1, ?) > 0").arg(sql::quoted(fieldName));
        values << text;
    }

    if (!c.keyword.isEmpty() || !c.excluded.isEmpty()) {
        auto has = [&](const QString &key) {
            const QString fields = c.scope == Scope::All        ? allFieldsAsText(key)
                                   : c.scope == Scope::Findings ? sql::quoted(field::findings)
                                                                : sql::quoted(field::impression);
            return QStringLiteral("lanxi_contains(?, %1)").arg(fields);
        };
        QStringList general;
        QVariantList generalValues;
        if (!c.keyword.isEmpty()) {
            general << has(c.keyword);
            generalValues << c.keyword;
        }
        if (!c.excluded.isEmpty()) {
            general << QStringLiteral("NOT ") + has(c.excluded);
            generalValues << c.excluded;
        }
        QString rule = u'(' + general.join(QStringLiteral(" AND ")) + u')';
        const int keywordSex = c.scope == Scope::All ? sexOf(c.keyword) : 0;
        const int excludedSex = c.scope == Scope::All ? sexOf(c.excluded) : 0;
        if (keywordSex || excludedSex) {
            // A keyword "男" or "女" finds the patients of that sex whatever their
            // texts hold; an excluded "男" or "女" leaves them out.
            QString cases = QStringLiteral("CASE");
            QVariantList caseValues;
            const QString sex = sql::quoted(field::sex);
            if (keywordSex) {
                cases += QStringLiteral(" WHEN %1 = ? THEN %2")
                             .arg(sex, c.excluded.isEmpty() ? QStringLiteral("1") : QStringLiteral("NOT ") + has(c.excluded));
                caseValues << keywordSex;
                if (!c.excluded.isEmpty())
                    caseValues << c.excluded;
            }
            if (excludedSex) {
                cases += QStringLiteral(" WHEN %1 = ? THEN 0").arg(sex);
                caseValues << excludedSex;
            }
            rule = cases + QStringLiteral(" ELSE ") + rule + QStringLiteral(" END");
            generalValues = caseValues + generalValues;
        }
        parts << rule;
        values << generalValues;
    }
    if (parts.isEmpty())
        return {QStringLiteral("1"), {}};
    return {parts.join(QStringLiteral(" AND ")), values};
}

} // namespace search
