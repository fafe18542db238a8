#pragma once

#include "OrganSelection.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of lanxi-compose: [--bmode] ORGAN[=CODES]..., each organ (1 to 34)
// ticked with its finding codes in the order given.
namespace composerequest {

struct Request
{
    OrganSelection selection;
    bool colourReport = true;
};

// The request, or nothing with the reason in `error`.
std::optional<Request> parse(const QStringList &arguments, QString &error);

// What the composers write into their empty boxes after one press, one member per
// composer.
QJsonObject compose(const Request &request);

} // namespace composerequest
