// lanxi-compose [--bmode] ORGAN[=CODES]...
//
// Ticks each organ (1 to 34) with the given finding codes, in the order given,
// and prints as one JSON object what the composers write into their empty boxes
// after one press. Colour report unless --bmode.
#include "DescriptionComposer.h"
#include "FindingCodes.h"
#include "OrganSelection.h"
#include "OrganTable.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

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
        {u"description"_s, [](const OrganSelection &s, bool colour) { return composeDescription(s, colour, {}); }},
    };
    return keys;
}

const char kUsage[] = "usage: lanxi-compose [--bmode] ORGAN[=CODES]...\n"
                      "  ORGAN  organ number 1 to 34; CODES  its finding codes in the order ticked\n";

struct Request
{
    OrganSelection selection;
    bool colourReport = true;
};

// Whether code is one of the organ's findings.
bool isFindingOf(int organ, QChar code)
{
    const int count = int(organs::checklist(organ).size());
    for (int index = 1; index <= count; ++index)
        if (findingcodes::code(index) == code)
            return true;
    return false;
}

// The request, or an error message.
std::optional<Request> parse(const QStringList &arguments, QString &error)
{
    Request request;
    for (const QString &argument : arguments) {
        if (argument == u"--bmode"_s) {
            request.colourReport = false;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString number = argument.left(equals);
        const QString codes = equals < 0 ? QString() : argument.mid(equals + 1);
        bool isNumber = false;
        const int organ = number.toInt(&isNumber);
        if (!isNumber || organ < 1 || organ > organs::kCount || number.front() == u'+' || number.front() == u'-') {
            error = u"not an organ number from 1 to 34: \"%1\""_s.arg(argument);
            return std::nullopt;
        }
        if (request.selection.isTicked(organ)) {
            error = u"organ %1 given twice"_s.arg(organ);
            return std::nullopt;
        }
        for (qsizetype i = 0; i < codes.size(); ++i) {
            if (!isFindingOf(organ, codes[i])) {
                error = u"\"%1\" is not a finding code of organ %2"_s.arg(codes[i]).arg(organ);
                return std::nullopt;
            }
            if (codes.indexOf(codes[i]) != i) {
                error = u"finding code \"%1\" of organ %2 given twice"_s.arg(codes[i]).arg(organ);
                return std::nullopt;
            }
        }
        request.selection.setTicked(organ, true);
        request.selection.setEntry(organ, codes);
    }
    return request;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.contains(u"--help"_s) || arguments.contains(u"-h"_s)) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    QString error;
    const std::optional<Request> request = parse(arguments, error);
    if (!request) {
        std::fprintf(stderr, "lanxi-compose: %s\n%s", error.toUtf8().constData(), kUsage);
        return 2;
    }

    QJsonObject output;
    for (const OutputKey &key : outputKeys())
        output.insert(key.name, key.compose(request->selection, request->colourReport));
    const QByteArray json = QJsonDocument(output).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
