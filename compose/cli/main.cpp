// lanxi-compose [--bmode] ORGAN[=CODES]...
//
// Ticks each organ (1 to 34) with the given finding codes, in the order given,
// and prints as one JSON object what the composers write into their empty boxes
// after one press. Colour report unless --bmode.
#include "ComposeRequest.h"
#include "OrganTable.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>

namespace {

QByteArray usage()
{
    return QStringLiteral("usage: lanxi-compose [--bmode] ORGAN[=CODES]...\n"
                          "  ORGAN  organ number 1 to %1; CODES  its finding codes in the order ticked\n")
        .arg(organs::kCount)
        .toUtf8();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(usage().constData(), stdout);
        return 0;
    }

    QString error;
    const std::optional<composerequest::Request> request = composerequest::parse(arguments, error);
    if (!request) {
        std::fprintf(stderr, "lanxi-compose: %s\n%s", error.toUtf8().constData(), usage().constData());
        return 2;
    }

    const QByteArray json = QJsonDocument(composerequest::compose(*request)).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
