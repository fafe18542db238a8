#pragma once

#include <QString>

class OrganSelection;

// "快速描述": the findings text ("超声所见") for the ticked organs, in anatomical
// order, with the Doppler remarks the report type asks for. Returns the new text
// of the findings box: currentText with the composed text appended directly after
// it, or currentText unchanged when nothing is ticked.
QString composeDescription(const OrganSelection &selection, bool colourReport, const QString &currentText);
