#include "AddressKind.h"

#include "platform/GbkText.h"

namespace address {

const QStringList &captions()
{
    static const QStringList list{QStringLiteral("地址"), QStringLiteral("住院号"), QStringLiteral("门诊号"), QStringLiteral("床号"),
                                  QStringLiteral("部位")};
    return list;
}

QString caption(AddressKind kind)
{
    return captions().at(int(kind));
}

Layout layoutFor(const QString &caption)
{
    static constexpr Layout narrow{26, 282, 378, 404, 82};
    static constexpr Layout wide{36, 292, 388, 414, 72};
    return gbk::byteLength(caption) == 4 ? narrow : wide;
}

} // namespace address
