#pragma once

#include <QString>

class OrganSelection;

// The quick conclusion ("快速结论"): the impression composed from the organ
// selection, appended directly to the current text of the impression box. Organs
// with findings become numbered lines; organs without findings are gathered into
// one closing sentence, after an early pregnancy statement or as the mother's
// ("母体") after a fetal one. Returns the current text unchanged when nothing is
// ticked.
QString composeConclusion(const OrganSelection &selection, const QString &currentText);
