#pragma once

#include "shared/SettingValues.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The main window's hint line: what it says when the mouse moves over a control.
namespace hints {

// Where a control's hint comes from.
enum class Source {
    Fixed,          // the one text as it stands
    AddressCaption, // the two texts around the current caption of the address label
    Paper,          // the A4 opening, the 16开 opening, then the common rest
    SearchScope,    // one text per keyword scope, "关键字", "诊断", "描述" in turn
    Surface,        // the control's bare surface empties the line
    DiagnosisTab,   // the tab control's surface empties the line while "诊断" shows
};

// One or more controls, by object name, that share their hint.
struct ControlHint
{
    QStringList controls;
    Source source;
    QStringList texts;
};

// What composed hints are built from, read at the moment the mouse moves.
struct HintState
{
    QString addressCaption;
    Paper paper = Paper::Sixteen;
    QString scopeCaption;
    bool diagnosisTabShowing = false;
};

// Every control of the main window with a hint. A control that holds others
// comes before them, so that the controls inside speak their own hints.
const QList<ControlHint> &controlHints();

// The line's new text; nothing when the line keeps what it shows.
std::optional<QString> hintFor(const ControlHint &entry, const HintState &state);

} // namespace hints
