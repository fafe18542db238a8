#pragma once

#include "shared/SettingValues.h"

#include <QString>
#include <QStringList>

// The address box of the examination form holds, by the doctor's choice, an
// address or another identifier. Its kind (0 to 4) is stored with every examination
// and in the settings file; its caption decides the layout of the band.
namespace address {

// "地址", "住院号", "门诊号", "床号", "部位" for the kinds 0 to 4, in menu order.
const QStringList &captions();

QString caption(AddressKind kind);

struct Layout
{
    int labelWidth;
    int editLeft;
    int departmentLabelLeft;
    int departmentLeft;
    int departmentWidth;
};

// A caption of 4 GBK bytes takes the narrow layout, any other length the wide one.
Layout layoutFor(const QString &caption);

} // namespace address
