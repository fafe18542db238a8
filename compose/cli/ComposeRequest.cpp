#include "ComposeRequest.h"

#include "ConclusionComposer.h"
#include "DescriptionComposer.h"
#include "FindingCodes.h"
#include "OrganTable.h"

#include <functional>
#include <vector>

namespace composerequest {

namespace {

struct OutputKey
{
    QString name;
    std::function<QString(const OrganSelection &, bool colourReport)> compose;
};

// One entry per composer whose result is printed.
const std::vector<OutputKey> &outputKeys()
{
    static const std::vector<OutputKey> keys = {
        {QStringLiteral("description"), [](const OrganSelection &s, bool colour) { return composeDescription(s, colour, {}); }},
        {QStringLiteral("conclusion"), [](const OrganSelection &s, bool) { return composeConclusion(s, {}); }},
    };
    return keys;
}

// Whether code is one of the organ's findings.
bool isFindingOf(int organ, QChar code)
{
    const int count = int(organs::checklist(organ).size());
    for (int index = 1; index <= count; ++index)
        if (findingcodes::code(index) == code)
            return true;
    return false;
}

} // namespace

std::optional<Request> parse(const QStringList &arguments, QString &error)
{
    Request request;
    for (const QString &argument : arguments) {
        if (argument == QStringLiteral("--bmode")) {
            request.colourReport = false;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString number = argument.left(equals);
        const QString codes = equals < 0 ? QString() : argument.mid(equals + 1);
        bool isNumber = false;
        const int organ = number.toInt(&isNumber);
        if (!isNumber || organ < 1 || organ > organs::kCount || number.front() == u'+' || number.front() == u'-') {
            error = QStringLiteral("not an organ number from 1 to %1: \"%2\"").arg(QString::number(organs::kCount), argument);
            return std::nullopt;
        }
        if (request.selection.isTicked(organ)) {
            error = QStringLiteral("organ %1 given twice").arg(organ);
            return std::nullopt;
        }
        for (qsizetype i = 0; i < codes.size(); ++i) {
            if (!isFindingOf(organ, codes[i])) {
                error = QStringLiteral("\"%1\" is not a finding code of organ %2").arg(codes[i]).arg(organ);
                return std::nullopt;
            }
            if (codes.indexOf(codes[i]) != i) {
                error = QStringLiteral("finding code \"%1\" of organ %2 given twice").arg(codes[i]).arg(organ);
                return std::nullopt;
            }
        }
        request.selection.setTicked(organ, true);
        request.selection.setEntry(organ, codes);
    }
    return request;
}

QJsonObject compose(const Request &request)
{
    QJsonObject output;
    for (const OutputKey &key : outputKeys())
        output.insert(key.name, key.compose(request.selection, request.colourReport));
    return output;
}

} // namespace composerequest
