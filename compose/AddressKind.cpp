#include "AddressKind.h"

#include "GbkText.h"

namespace address {

const QStringList &captions()
{
    static const QStringList list{QStringLiteral("地址"), QStringLiteral("住院号"), QStringLiteral("门诊号"),
                                  QStringLiteral("床号"), QStringLiteral("部位")};
    return list;
}

QString captionForStored(const QString &stored)
{
    static const QStringList values{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3"), QStringLiteral("4")};
    const qsizetype kind = values.indexOf(stored);
    return kind < 0 ? QString() : captions().at(kind);
}

Layout layoutFor(const QString &caption)
{
    static constexpr Layout narrow{26, 282, 378, 404, 82};
    static constexpr Layout wide{36, 292, 388, 414, 72};
    return gbk::byteLength(caption) == 4 ? narrow : wide;
}

} // namespace address
