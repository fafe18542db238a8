#pragma once

#include <QString>

class OrganSelection;

// "快速备注": the standard disclaimer for the remarks box. A mid or mid-late
// pregnancy gets the obstetric one, everything else the general one.
QString quickRemark(const OrganSelection &selection);
