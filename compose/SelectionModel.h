#pragma once

#include "OrganSelection.h"

#include <QPoint>

// The organ selection as the doctor edits it: the ticks and entries, the disease
// chooser (which organ it shows and whether it is open) and the rules by which
// ticking one organ unticks another. The widgets only mirror this state.
class SelectionModel
{
public:
    const OrganSelection &selection() const { return m_selection; }

    bool chooserVisible() const { return m_chooserVisible; }
    int chooserOrgan() const { return m_chooserOrgan; }

    // Right button on an organ box: shows that organ's checklist. Refused (false)
    // while the chooser is open and for organs without a checklist.
    bool openChooser(int organ);

    // The doctor ticked or unticked the index-th finding (1-based) of the chooser.
    void setFindingChecked(int index, bool checked);
    // Whether the index-th finding of the chooser's list is ticked.
    bool isFindingChecked(int index) const;

    // "清空所有项": the chooser organ loses every finding; its tick stays.
    void clearChooserFindings();
    // "确认并退出": an organ with findings gets ticked; the chooser closes.
    void confirmChooser();

    // The doctor clicked organ box n, which is now ticked or unticked.
    void boxClicked(int organ, bool ticked);

    // The page buttons of the organ tab work only while the chooser is closed.
    bool canSwitchPage() const { return !m_chooserVisible; }

    // "清空选择" and "新建": nothing ticked, every entry empty, chooser closed.
    // The chooser organ is kept.
    void clear();

    // Blue marks an organ with findings chosen; the two effusion organs, which
    // have no checklist, are blue while ticked.
    bool captionIsBlue(int organ) const;

    // The chooser's left-top corner on the diagnosis page for an organ box at
    // boxPlace (within its tab page), given where the group box and the tab sit.
    static QPoint chooserPlace(QPoint groupBoxPlace, QPoint tabPlace, QPoint boxPlace);
    static constexpr int kChooserWidth = 216;
    static constexpr int kChooserHeight = 240;

private:
    void untickAndEmpty(int organ);

    OrganSelection m_selection;
    int m_chooserOrgan = 0;
    bool m_chooserVisible = false;
};
